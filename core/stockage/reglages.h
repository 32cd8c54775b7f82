#pragma once

#include "carnet/temps.h"

#include <filesystem>

namespace rappelune {

// The three one-line settings files of the data folder, each line ended by
// CR LF. Readers are quiet: a missing, unreadable or garbled file gives the
// default. Writers replace the file in one step and throw ErreurFichier.

inline constexpr const char* nom_date_verif = "date_verif.txt";
inline constexpr const char* nom_ordre_tri = "ordre_tri.txt";
inline constexpr const char* nom_demarrage_cache = "st.txt";

// The date of no check at all.
inline constexpr Date date_zero{std::chrono::year{1899}, std::chrono::December, std::chrono::day{30}};

// "dd/mm/yyyy": day from characters 1-2, month from 4-5, year from 7-10, so
// any one-character separator reads.
Date lire_date_verif(const std::filesystem::path& repertoire);
void ecrire_date_verif(const std::filesystem::path& repertoire, Date date, char separateur = '/');

// The sort column 0 to 3; anything else reads as 0.
int lire_ordre_tri(const std::filesystem::path& repertoire);
void ecrire_ordre_tri(const std::filesystem::path& repertoire, int ordre_tri);

// Start hidden: only the presence of the file counts.
bool demarrage_cache(const std::filesystem::path& repertoire);
void creer_demarrage_cache(const std::filesystem::path& repertoire);
// A failure to delete is not reported.
void supprimer_demarrage_cache(const std::filesystem::path& repertoire);

} // namespace rappelune
