#pragma once

#include "carnet/annees.h"
#include "carnet/carnet.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace rappelune {

// "annees.txt", beside the entry file, holds the years of the entries that
// have one, which the record cannot: one line per entry key (cle_annee.h),
// the year in four digits, a tab, the key, the line ended by CR LF; in the
// book's order, Windows-1252 like the book. A book without years has no such
// file, so that its folder stays as the original program knows it.
inline constexpr const char* nom_fichier_annees = "annees.txt";

// The file's text for the book's years: a line for each key of a saved entry
// (its key cell not empty) that has a year, at its first entry; empty when
// none has.
Texte texte_annees(const Carnet& carnet);

// The years a file's text gives, or nothing when it is damaged: a line that
// is not a year from 1900 on in four digits, a tab and four fields whose
// backslashes each start two hexadecimal digits, with no byte below 32 but
// the three tabs between them. A blank line, a line ended by LF alone and a
// last line without its end, as a text editor may leave them, are no damage;
// a later line for a key already read changes nothing.
std::optional<Annees> annees_du_texte(std::string_view texte);

struct LectureAnnees {
    enum class Etat {
        absent,    // no file: no years
        lues,      // read
        illisible, // it could not be read or is damaged: no years
    };
    Etat etat = Etat::absent;
    // For a file that could not be read: the name it was moved aside to, so
    // that the next save cannot replace it; empty when it was not moved.
    std::filesystem::path mis_de_cote;
};

// Puts the years of the file into `annees`. A file that cannot be read or is
// damaged costs the years, never the book: `annees` is left empty and, when
// `mettre_de_cote_si_illisible`, the file is moved aside.
LectureAnnees lire_annees(Annees& annees, const std::filesystem::path& repertoire, bool mettre_de_cote_si_illisible);

// Writes the book's years by the safe save, or removes the file when no
// entry has one any more. Failures are thrown as ErreurFichier. A file that
// cannot be read is left as it is, and no year is saved.
void sauver_annees(const Carnet& carnet, const std::filesystem::path& repertoire);

} // namespace rappelune
