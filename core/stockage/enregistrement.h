#pragma once

#include "carnet/carnet.h"

#include <array>
#include <cstddef>

namespace rappelune {

// One entry as stored in the entry file: ten length-prefixed fields laid end
// to end, 364 bytes. Each field is a length byte followed by room for its
// capacity; the bytes after the text mean nothing.
struct Enregistrement {
    static constexpr std::size_t taille = 364;
    static constexpr std::array<std::size_t, nb_colonnes> capacites = capacites_colonnes;

    std::array<unsigned char, taille> octets{};

    // Offset of a field's length byte.
    static constexpr std::size_t decalage(int colonne)
    {
        std::size_t d = 0;
        for (int c = 0; c < colonne; ++c)
            d += 1 + capacites[static_cast<std::size_t>(c)];
        return d;
    }

    // A record from a row, each text cut to its field's capacity.
    static Enregistrement depuis_ligne(const Ligne& ligne);
    // A row from a record. A length byte above the capacity reads as the
    // capacity (such a file was not written by this program).
    Ligne vers_ligne() const;
    // The same, straight from the record's bytes where they were read, into
    // a row whose cells are empty.
    static void remplir(const unsigned char* octets, Ligne& ligne);
};

static_assert(Enregistrement::decalage(nb_colonnes) == Enregistrement::taille);

} // namespace rappelune
