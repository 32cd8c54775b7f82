#pragma once

#include "carnet/carnet.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace rappelune {

// Entries offered for adding to the book in one go (contacts taken in from
// an address book, say): each is checked or not, with the reason why not,
// and the book's limit holds.

struct Proposition {
    enum class Motif {
        aucun,
        deja_dans_le_carnet, // the same occasion is in the book, or earlier in the list
        carnet_plein,        // beyond what the book can still take
    };

    // The cells as the editor writes them.
    Ligne ligne;
    // The source's own text (UTF-8) of the cells that Windows-1252 could not
    // hold as they were; empty for the others.
    std::array<std::string, nb_colonnes> originaux;
    bool cochee = true;
    Motif motif = Motif::aucun;
    // The year its source gives with the date, if any.
    std::optional<std::chrono::year> annee = std::nullopt;

    bool alteree() const;
};

// How many more entries the book can take (its blank row is free room).
int places_libres(const Carnet& carnet);

// Unchecks the entries whose occasion is in the book already or earlier in
// the list, then those beyond the book's free room; every other one is
// checked.
void marquer_propositions(std::vector<Proposition>& propositions, const Carnet& carnet);

// The years the entries offered come with, for ajouter_entrees: those an
// entry may have in `annee_courante` (annee_admise); a source's year in the
// future is a mistake of its own.
Annees annees_de(const std::vector<Proposition>& propositions, std::chrono::year annee_courante);

// Writes entries into the book, after its entries (the blank row of an empty
// book first), unsorted, as far as the book's limit allows; an entry with
// neither first nor last name is left out, as the book would take it for its
// blank row. An entry written takes the year `annees` holds for it, unless
// the book knows one for it already. Returns how many were written.
int ajouter_entrees(Carnet& carnet, const std::vector<Ligne>& entrees, const Annees& annees = {});

} // namespace rappelune
