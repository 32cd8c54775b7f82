#pragma once

#include "almanach/fetes.h"
#include "carnet/carnet.h"
#include "echanges/propositions.h"

#include <chrono>
#include <string_view>
#include <vector>

namespace rappelune {

// A feast-day entry the book lacks: the person's details come from one of
// their entries, the day from their first name.
struct FeteAAjouter {
    int source;                  // the book row the person's details are copied from
    std::chrono::month_day jour; // the first name's main feast day
};

// For each person of the book (personne.h) who has
// no entry of reason "Fête" yet and whose first name has a feast day, in book
// order: their first entry as the source, and that day.
std::vector<FeteAAjouter> fetes_a_ajouter(const Carnet& carnet, const CalendrierFetes& calendrier);

// The people whom fetes_a_ajouter leaves out for want of a known feast day:
// those with a first name and no entry of reason "Fête" whose first name has
// no feast day.
struct SansFete {
    std::size_t personnes = 0;
    // Their first names as their first entry writes them, in book order,
    // each once however many people bear it (case and accents ignored).
    std::vector<Texte> prenoms;
};
SansFete sans_fete_connue(const Carnet& carnet, const CalendrierFetes& calendrier);

// The line that names them: "3 personnes sans fête connue : Inaya, Lina, Romy",
// the first `max_prenoms` names then "…" when there are more; empty when
// there is nobody.
Texte texte_sans_fete(const SansFete& sans_fete, std::size_t max_prenoms = 8);

// The feast-day entry: names, e-mail, telephones and action copied from the
// source row, the day and month, the lead `quand`, the reason "Fête".
Ligne ligne_fete(const Carnet& carnet, const FeteAAjouter& fete, std::string_view quand);

// Writes the feast-day entry into row `ligne`. The row may be one just
// appended after the source.
void ecrire_fete(Carnet& carnet, int ligne, const FeteAAjouter& fete, std::string_view quand);

// The feast-day entries the book lacks, offered for adding in one go
// (lead "Le jour même"), marked against the book and its room.
std::vector<Proposition> propositions_fetes(const Carnet& carnet, const CalendrierFetes& calendrier);

} // namespace rappelune
