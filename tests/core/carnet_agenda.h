#pragma once

#include "carnet/carnet.h"
#include "carnet/listes.h"

#include <chrono>

namespace rappelune {

// A small book with every kind of entry the calendar treats apart: each
// action and lead, a free reason, a missing last name, 29 February, and
// rows that are left out (no date, no name).
inline Carnet carnet_agenda()
{
    Carnet c;
    auto entree = [&](const char* prenom_, const char* nom_, const char* email_, const char* tel1_,
                      const char* tel2_, const char* jour, int mois_num, int action_, int delai_,
                      const char* raison_) {
        const int r = c.ligne_pour_ajout();
        c.remplir_ligne(r, prenom_, nom_, email_, tel1_, tel2_, jour, mois_num,
                        mois_num ? std::string_view(mois[static_cast<std::size_t>(mois_num - 1)]) : "",
                        actions[static_cast<std::size_t>(action_)], delais[static_cast<std::size_t>(delai_)],
                        raison_);
    };
    entree("Marie", "Durand", "marie@example.org", "01 99 00 12 34", "", "5", 3, 0, 2, "Anniversaire");
    entree("Paul", "Martin", "", "01 99 00 12 35", "06 12 34 56 78", "29", 6, 1, 1, "F\xeate");
    entree("L\xe9" "a", "", "lea@example.org", "", "07 00 00 00 01", "12", 10, 2, 0, "Mariage");
    entree("H\xe9l\xe8ne", "Roux", "", "", "", "29", 2, 3, 4, "Anniversaire");
    // Left out: a day of 0, which the editor lets through.
    entree("Sans", "Jour", "", "", "", "0", 4, 3, 0, "Anniversaire");
    entree("Jean-Luc", "Dupont", "jl@example.org", "", "", "31", 12, 3, 3, "F\xeate");
    // Left out: a date without a name; last, as the next entry would take
    // its row.
    entree("", "", "", "", "", "14", 7, 3, 0, "Anniversaire");
    return c;
}

// The moment of the export the tests use: 16 December 2026, 17:45:07 UTC.
inline std::chrono::sys_seconds horodatage_agenda()
{
    using namespace std::chrono;
    return sys_days{2026y / December / 16} + hours{17} + minutes{45} + seconds{7};
}

} // namespace rappelune
