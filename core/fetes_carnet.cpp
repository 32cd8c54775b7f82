#include "fetes_carnet.h"

#include "listes.h"

#include <set>
#include <string>
#include <utility>

namespace rappelune {

namespace {

using Personne = std::pair<Texte, Texte>;

Personne personne(const TCarnet& carnet, int r)
{
    return {trim(carnet.cellule(r, prenom)), trim(carnet.cellule(r, nom))};
}

bool est_une_fete(const TCarnet& carnet, int r) { return trim(carnet.cellule(r, raison)) == raisons[1]; }

} // namespace

std::vector<FeteAAjouter> fetes_a_ajouter(const TCarnet& carnet, const CalendrierFetes& calendrier)
{
    std::set<Personne> deja_fetees;
    for (int r = 1; r < carnet.RowCount(); ++r)
        if (a_un_nom(carnet, r) && est_une_fete(carnet, r))
            deja_fetees.insert(personne(carnet, r));

    std::vector<FeteAAjouter> a_ajouter;
    std::set<Personne> vues;
    for (int r = 1; r < carnet.RowCount(); ++r) {
        if (!a_un_nom(carnet, r))
            continue;
        Personne p = personne(carnet, r);
        if (deja_fetees.contains(p) || !vues.insert(p).second)
            continue;
        const auto dates = calendrier.fetes(p.first);
        if (!dates.empty())
            a_ajouter.push_back({r, dates.front()});
    }
    return a_ajouter;
}

void ecrire_fete(TCarnet& carnet, int ligne, const FeteAAjouter& fete, std::string_view quand)
{
    // A copy: the target row may have been appended, moving the rows.
    const Ligne source = carnet.ligne(fete.source);
    const unsigned m = static_cast<unsigned>(fete.jour.month());
    carnet.remplir_ligne(ligne, source[prenom], source[nom], source[email], source[tel1], source[tel2],
                         std::to_string(static_cast<unsigned>(fete.jour.day())), static_cast<int>(m), mois[m - 1],
                         source[action], quand, raisons[1]);
}

} // namespace rappelune
