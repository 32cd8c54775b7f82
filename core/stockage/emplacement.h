#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace rappelune {

// Where the book lives, apart from the data folder. The data folder keeps
// what stays on this machine (the last check, the sort order, the start
// options, the book's last-seen copy, and the book's location itself); the
// book's folder holds only the book and its years, so that it may be a
// folder that a sync engine shares between machines. By default the two are
// one folder.

// The program's two folders. `carnet` empty stands for the folder that
// dossier_carnet gives (the remembered one, else the data folder).
struct Dossiers {
    Dossiers(std::filesystem::path donnees_machine, std::filesystem::path dossier_du_carnet = {})
        : donnees(std::move(donnees_machine)), carnet(std::move(dossier_du_carnet))
    {
    }
    std::filesystem::path donnees;
    std::filesystem::path carnet;
};

// The one-line file of the data folder that names the book's folder when
// the user chose one; absent while the book is at home.
inline constexpr const char* nom_emplacement = "emplacement.txt";

// The book's folder as emplacement.txt names it; nothing when the file is
// missing, unreadable, empty or names no absolute path.
std::optional<std::filesystem::path> lire_emplacement(const std::filesystem::path& donnees);

// Remembers the book's folder, or forgets it (back home) when it is the data
// folder itself. The path is written as UTF-8 on Windows, as the system's
// bytes elsewhere, so that any folder's name reads back; the line ends with
// CR LF. Throws ErreurFichier.
void ecrire_emplacement(const std::filesystem::path& donnees, const std::filesystem::path& dossier);

// The book's folder for this run: `demande` when given (the command line's
// --dossier), else the remembered one, else the data folder. Made absolute
// and without "." or "..", so that one book gets one lock however it was
// named.
std::filesystem::path dossier_carnet(const std::filesystem::path& donnees, const std::filesystem::path& demande = {});

// The same folder named the same way: what the lock is keyed by.
std::filesystem::path chemin_normal(const std::filesystem::path& dossier);

} // namespace rappelune
