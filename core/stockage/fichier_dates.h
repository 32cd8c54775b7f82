#pragma once

#include "carnet/carnet.h"
#include "stockage/fichier_annees.h"

#include <filesystem>

namespace rappelune {

inline constexpr const char* nom_fichier_dates = "dates.txt";

// Rewrites the entry file from the book: one record for every row whose key
// is not empty, in table order. The previous file is replaced in one step, so
// a failure (disk full, folder read-only) leaves it whole; the failure is
// thrown as ErreurFichier. A file that exists but cannot be read is never
// replaced: it may be the user's whole book. The entries' years go just
// before, into their own file (fichier_annees.h), by the same safe save.
void sauver(const Carnet& carnet, const std::filesystem::path& repertoire);

struct Lecture {
    enum class Etat {
        absent,    // no entry file: the book stays empty
        lu,        // read; nb_lus records (possibly none)
        illisible, // it exists, or may, but could not be read: the book stays empty
    };
    Etat etat = Etat::absent;
    int nb_lus = 0;
    // For an unreadable file: the name it was moved aside to, so that the
    // next save cannot replace it; empty when it could not be moved.
    std::filesystem::path mis_de_cote;
    // The entries' years, read once the book was.
    LectureAnnees annees = {};
};

// Fills the book from the entry file, then its years from theirs. Bytes
// after the last whole record are ignored.
Lecture lire(Carnet& carnet, const std::filesystem::path& repertoire);

// The same for a reader beside the program (the command line): nothing on
// disk changes, an unreadable file, book or years, stays where it is.
Lecture consulter(Carnet& carnet, const std::filesystem::path& repertoire);

} // namespace rappelune
