#pragma once

#include <filesystem>
#include <functional>

namespace rappelune {

// The current user's folder for the data of programs, as the system names
// it; empty when it names none. On Windows the roaming application-data
// folder, from the shell; elsewhere $XDG_DATA_HOME, by default
// ~/.local/share.
std::filesystem::path dossier_donnees_utilisateur();

// Reads an environment variable; nullptr when it is not set.
using LireEnvironnement = std::function<const char*(const char*)>;

#ifndef _WIN32
// The same from the given environment.
std::filesystem::path dossier_donnees_utilisateur(const LireEnvironnement& env);
#endif

// The per-user data folder: "Rappelune" in the user's data folder, created
// with its missing parents, each private to the user. When there is no such
// place or it cannot be created, the program's own folder.
std::filesystem::path repertoire_donnees(const std::filesystem::path& dossier_utilisateur,
                                         const std::filesystem::path& dossier_programme);

// The data folder as repertoire_donnees found it, without making anything:
// for a reader beside the program (the command line), whose first use must
// not pass for the user's first start. Where the per-user folder does not
// exist, the program's own folder, where a book is either kept or absent.
std::filesystem::path repertoire_donnees_existant(const std::filesystem::path& dossier_utilisateur,
                                                  const std::filesystem::path& dossier_programme);

// Whether the per-user data folder is still to be made in the user's data
// folder: the user's very first start, to be asked before repertoire_donnees
// makes it. False where there is no per-user place, or where it cannot be
// looked at.
bool premier_demarrage(const std::filesystem::path& dossier_utilisateur);

} // namespace rappelune
