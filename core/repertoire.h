#pragma once

#include <filesystem>
#include <functional>

namespace rappelune {

// Reads an environment variable; nullptr when it is not set.
using LireEnvironnement = std::function<const char*(const char*)>;

// The per-user data folder, created with its missing parents: on Windows
// %APPDATA%\Rappelune, elsewhere $XDG_DATA_HOME/Rappelune (by default
// ~/.local/share/Rappelune). When there is no such place or it cannot be
// created, the program's own folder.
std::filesystem::path repertoire_donnees(const LireEnvironnement& env,
                                         const std::filesystem::path& dossier_programme);

// The same with the process environment.
std::filesystem::path repertoire_donnees(const std::filesystem::path& dossier_programme);

// Whether the per-user data folder is still to be made: the user's very first
// start, to be asked before repertoire_donnees makes it. False where there is
// no per-user place, or where it cannot be looked at.
bool premier_demarrage(const LireEnvironnement& env);
bool premier_demarrage();

} // namespace rappelune
