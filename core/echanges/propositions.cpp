#include "echanges/propositions.h"

#include "carnet/cle_annee.h"
#include "echanges/doublons.h"

#include <algorithm>

namespace rappelune {

bool Proposition::alteree() const
{
    return std::any_of(originaux.begin(), originaux.end(), [](const std::string& o) { return !o.empty(); });
}

int places_libres(const Carnet& carnet)
{
    const int occupees = carnet.ajout_en_nouvelle_ligne() ? carnet.nb_entrees() : carnet.nb_entrees() - 1;
    return std::max(0, Carnet::max_entrees - occupees);
}

void marquer_propositions(std::vector<Proposition>& propositions, const Carnet& carnet)
{
    Doublons doublons(carnet);
    int places = places_libres(carnet);
    for (Proposition& p : propositions) {
        p.cochee = false;
        if (!doublons.ajouter(p.ligne)) {
            p.motif = Proposition::Motif::deja_dans_le_carnet;
        } else if (places == 0) {
            p.motif = Proposition::Motif::carnet_plein;
        } else {
            p.motif = Proposition::Motif::aucun;
            p.cochee = true;
            --places;
        }
    }
}

Annees annees_de(const std::vector<Proposition>& propositions, std::chrono::year annee_courante)
{
    Annees annees;
    for (const Proposition& p : propositions)
        if (p.annee && annee_admise(*p.annee, annee_courante))
            annees.fixer(cle_annee(p.ligne), p.annee);
    return annees;
}

int ajouter_entrees(Carnet& carnet, const std::vector<Ligne>& entrees, const Annees& annees)
{
    int ecrites = 0;
    for (const Ligne& e : entrees) {
        if (carnet.plein())
            break;
        // A row without a name is the blank row, which the next entry takes.
        if (trim(e[prenom]).empty() && trim(e[nom]).empty())
            continue;
        const int r = carnet.ligne_pour_ajout();
        carnet.lignes()[static_cast<std::size_t>(r)] = e;
        if (!annees.vide() && !carnet.annee(r))
            carnet.fixer_annee(r, annees.annee(cle_annee(e)));
        ++ecrites;
    }
    return ecrites;
}

} // namespace rappelune
