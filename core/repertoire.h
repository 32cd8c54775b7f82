#pragma once

#include <filesystem>
#include <functional>

namespace rappelune {

// Reads an environment variable; nullptr when it is not set.
using LireEnvironnement = std::function<const char*(const char*)>;

// The per-user data folder, created with its missing parents, each private to
// the user: on Windows %APPDATA%\Rappelune, elsewhere
// $XDG_DATA_HOME/Rappelune (by default ~/.local/share/Rappelune). When there
// is no such place or it cannot be created, the program's own folder.
std::filesystem::path repertoire_donnees(const LireEnvironnement& env,
                                         const std::filesystem::path& dossier_programme);

// The same with the process environment.
std::filesystem::path repertoire_donnees(const std::filesystem::path& dossier_programme);

} // namespace rappelune
