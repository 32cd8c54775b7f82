#pragma once

#include "carnet/carnet.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace rappelune {

// What identifies the book's two files on disk without reading them: size
// and modification time of each. Two reads of equal marks saw the same bytes
// unless a program set the time back on purpose.
struct Marque {
    struct Fichier {
        bool present = false;
        std::uintmax_t taille = 0;
        std::int64_t modifie = 0; // in the clock's own units
        bool operator==(const Fichier&) const = default;
    };
    Fichier dates;
    Fichier annees;
    bool operator==(const Marque&) const = default;
};

// The marks of the book in `repertoire` now; a file that cannot be looked at
// counts as missing.
Marque marquer(const std::filesystem::path& repertoire);

// The book on disk read for a merge, while another program may be writing
// it: whole into memory and closed at once, never held open, so that a sync
// engine may replace it between two reads (Windows refuses to replace an
// open file).
struct Releve {
    enum class Etat {
        lu,        // read whole: `carnet` holds it
        a_relire,  // missing, shorter than when it was opened, or not a whole
                   // number of records: being replaced, to read again once
                   // the folder is quiet; never an empty book
        illisible, // it is there but cannot be opened or read
    };
    Etat etat = Etat::a_relire;
    // Its entries in file order (the blank row when none) and its years;
    // a_relire: the whole records that were read, if any, without years.
    Carnet carnet;
    // The marks it had when read.
    Marque marque;
    // Whether "annees.txt" was there but damaged: the book then comes
    // without years.
    bool annees_illisibles = false;
};

// Reads the book in `repertoire` as a merge needs it. Nothing on disk
// changes.
Releve relever(const std::filesystem::path& repertoire);

// The same from the bytes of the two files (the years' file absent when
// nullopt), as they were read: for a conflict copy and the fuzz target.
// Bytes that are not a whole number of records give a_relire.
Releve releve_des_octets(std::string_view dates, std::optional<std::string_view> annees);

} // namespace rappelune
