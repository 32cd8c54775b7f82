#pragma once

#include "carnet/carnet.h"
#include "stockage/fusion.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace rappelune {

// The folder beside the book where the conflict copies go once merged, so
// that nothing is deleted and no engine spreads them again.
inline constexpr const char* nom_dossier_conflits = "conflits";

// Which of the book's files a name is a sync engine's conflict copy of.
enum class CopieDe {
    aucun, // not a conflict copy: the book itself, a temporary, another file
    dates,
    annees,
};

// Reads a file name (UTF-8) as the engines name their conflict copies of
// "dates.txt" and "annees.txt":
//   dates.sync-conflict-20261218-101010-ABCDEFG.txt
//   dates (conflicted copy 2026-12-18 101010).txt, also with a user name
//     before the date
//   dates (Marie's conflicted copy 2026-12-18).txt, also with " (1)" after
//     and the typographic apostrophe
//   dates (SFConflict marie 2026-12-18-10-10-10).txt
//   dates-PORTABLE-MARIE.txt (a machine name of letters, digits, hyphens)
// The engines' temporaries (".syncthing.*.tmp", "~syncthing~*.tmp",
// ".*.~*"), this program's own (safe-save temporaries, ".illisible" files)
// and the book's files themselves are none.
CopieDe copie_conflit(std::string_view nom);

// What became of one conflict copy.
struct CopieTraitee {
    std::filesystem::path nom; // its name as found
    CopieDe de = CopieDe::dates;
    bool illisible = false; // moved aside without merging
    // What it brought into the book; for a copy of the years, `venues`
    // counts the years it gave.
    BilanFusion bilan;
    // Where it was moved; empty when it could not be (it then stays, and is
    // merged again next time, which brings nothing twice).
    std::filesystem::path deplacee;
};

// Merges each conflict copy in `repertoire` into `carnet`, three ways with
// `base` (the book as this machine last read or wrote it; an empty book when
// unknown), then moves it into the "conflits" folder beside the book,
// keeping its name (a number added when taken). Which book a copy came from
// is not known, so it removes nothing (fusionner_sans_retrait): an entry it
// lacks may be one it never saw. A copy of the years merges its years only. A copy that is not a whole number of
// records, or cannot be read, is moved aside without merging. The caller sorts and saves. `suivie`, an entry row to
// follow, becomes the row it went to (0: gone).
std::vector<CopieTraitee> traiter_copies_conflit(const std::filesystem::path& repertoire, const Carnet& base,
                                                 Carnet& carnet, int* suivie = nullptr);

} // namespace rappelune
