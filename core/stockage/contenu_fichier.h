#pragma once

#include <filesystem>
#include <string>

namespace rappelune {

// The whole of a file: a side file of the book, or one chosen by the user. A
// file that does not open or read (none there, a folder, no access) throws
// ErreurFichier with its code.
std::string contenu_fichier(const std::filesystem::path& chemin);

} // namespace rappelune
