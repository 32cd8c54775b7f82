#include "almanach/fetes_carnet.h"

#include "carnet/listes.h"
#include "carnet/personne.h"

#include <algorithm>
#include <set>
#include <string>

namespace rappelune {

namespace {

Texte personne(const Carnet& carnet, int r) { return cle_personne(carnet.ligne(r)); }

bool est_une_fete(const Carnet& carnet, int r) { return trim(carnet.cellule(r, raison)) == raisons[1]; }

// Calls f(r) for the first entry of each person of the
// book who has no feast-day entry yet, in book order.
template <class F>
void pour_chaque_personne_sans_fete(const Carnet& carnet, F&& f)
{
    std::set<Texte> deja_fetees;
    for (int r = 1; r < carnet.RowCount(); ++r)
        if (a_un_nom(carnet, r) && est_une_fete(carnet, r))
            deja_fetees.insert(personne(carnet, r));

    std::set<Texte> vues;
    for (int r = 1; r < carnet.RowCount(); ++r) {
        if (!a_un_nom(carnet, r))
            continue;
        Texte p = personne(carnet, r);
        if (deja_fetees.contains(p) || !vues.insert(p).second)
            continue;
        f(r);
    }
}

} // namespace

std::vector<FeteAAjouter> fetes_a_ajouter(const Carnet& carnet, const CalendrierFetes& calendrier)
{
    std::vector<FeteAAjouter> a_ajouter;
    pour_chaque_personne_sans_fete(carnet, [&](int r) {
        const auto dates = calendrier.fetes(carnet.cellule(r, prenom));
        if (!dates.empty())
            a_ajouter.push_back({r, dates.front()});
    });
    return a_ajouter;
}

SansFete sans_fete_connue(const Carnet& carnet, const CalendrierFetes& calendrier)
{
    SansFete sans_fete;
    std::set<Texte> cles;
    pour_chaque_personne_sans_fete(carnet, [&](int r) {
        const Texte premier = trim(carnet.cellule(r, prenom));
        if (premier.empty() || !calendrier.fetes(premier).empty())
            return;
        ++sans_fete.personnes;
        if (cles.insert(cle_prenom(premier)).second)
            sans_fete.prenoms.push_back(premier);
    });
    return sans_fete;
}

Texte texte_sans_fete(const SansFete& sans_fete, std::size_t max_prenoms)
{
    if (sans_fete.personnes == 0)
        return {};
    Texte ligne =
        std::to_string(sans_fete.personnes)
        + (sans_fete.personnes == 1 ? " personne sans f\xeate connue : " : " personnes sans f\xeate connue : ");
    const std::size_t montres = std::min(sans_fete.prenoms.size(), max_prenoms);
    for (std::size_t k = 0; k < montres; ++k)
        ligne += (k == 0 ? "" : ", ") + sans_fete.prenoms[k];
    if (montres < sans_fete.prenoms.size())
        ligne += '\x85';
    return ligne;
}

Ligne ligne_fete(const Carnet& carnet, const FeteAAjouter& fete, std::string_view quand)
{
    const Ligne& source = carnet.ligne(fete.source);
    const unsigned m = static_cast<unsigned>(fete.jour.month());
    return ligne_saisie(source[prenom], source[nom], source[email], source[tel1], source[tel2],
                        std::to_string(static_cast<unsigned>(fete.jour.day())), static_cast<int>(m), mois[m - 1],
                        source[action], quand, raisons[1]);
}

void ecrire_fete(Carnet& carnet, int ligne, const FeteAAjouter& fete, std::string_view quand)
{
    // Built before the write: the target row may have been appended, moving
    // the rows.
    Ligne l = ligne_fete(carnet, fete, quand);
    carnet.lignes().at(static_cast<std::size_t>(ligne)) = std::move(l);
}

std::vector<Proposition> propositions_fetes(const Carnet& carnet, const CalendrierFetes& calendrier)
{
    std::vector<Proposition> propositions;
    for (const FeteAAjouter& f : fetes_a_ajouter(carnet, calendrier)) {
        Proposition p;
        p.ligne = ligne_fete(carnet, f, delais[0]);
        propositions.push_back(std::move(p));
    }
    marquer_propositions(propositions, carnet);
    return propositions;
}

} // namespace rappelune
