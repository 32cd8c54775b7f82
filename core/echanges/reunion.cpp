#include "echanges/reunion.h"

#include "carnet/cle_annee.h"
#include "echanges/doublons.h"

#include <vector>

namespace rappelune {

namespace {

bool est_entree(const Ligne& ligne) { return !ligne[cle_date].empty(); }

} // namespace

bool reunir_carnets(Carnet& carnet, const Carnet& autre, Reunion& reunion)
{
    reunion = {};
    for (int r = 1; r < carnet.RowCount(); ++r)
        if (est_entree(carnet.ligne(r)))
            ++reunion.de_celui_ci;

    Doublons doublons(carnet);
    std::vector<Ligne> venues;
    for (int r = 1; r < autre.RowCount(); ++r) {
        const Ligne& entree = autre.ligne(r);
        if (!est_entree(entree))
            continue;
        if (doublons.ajouter(entree))
            venues.push_back(entree);
        else
            ++reunion.en_double;
    }
    // The blank row of an empty book gives way to the first entry.
    bool vide = carnet.nb_entrees() == 1 && !est_entree(carnet.ligne(1)) && !a_un_nom(carnet, 1);
    const auto places = static_cast<std::size_t>(Carnet::max_entrees - (vide ? 0 : carnet.nb_entrees()));
    if (venues.size() > places)
        return false;

    for (const Ligne& entree : venues) {
        if (!vide)
            carnet.ajouter_ligne();
        vide = false;
        const int r = carnet.RowCount() - 1;
        carnet.lignes()[static_cast<std::size_t>(r)] = entree;
        if (!carnet.annee(r))
            carnet.fixer_annee(r, autre.annees().annee(cle_annee(entree)));
    }
    reunion.de_l_autre = static_cast<int>(venues.size());
    return true;
}

} // namespace rappelune
