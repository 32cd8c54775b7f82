#pragma once

#include <filesystem>
#include <string_view>

namespace rappelune {

// Replaces a file's content in one step: the bytes go to a new file beside
// it, are flushed to disk, and only then take the old file's name. On any
// failure the old file is left as it was and ErreurFichier is thrown. The
// new file keeps the old one's permissions, owner and group; a read-only
// file is refused, and so is another user's file whose owner the process may
// not keep.
void ecrire_fichier(const std::filesystem::path& chemin, std::string_view contenu);

// The name the new content takes until it replaces the file.
std::filesystem::path chemin_temporaire(const std::filesystem::path& chemin);

// Removes the temporary file of a replacement that was cut short (the program
// killed during a save). Only while no other copy of the program can be
// writing it.
void retirer_temporaire(const std::filesystem::path& chemin);

// Moves a file that could not be read out of the way of the next save, so
// that the user may still get back what it held: it becomes
// "<name>.illisible" (".illisible.1" and on when that is taken). Returns the
// new name, or an empty path when it could not be moved.
std::filesystem::path mettre_de_cote(const std::filesystem::path& chemin);

// Removes a file that has nothing left to hold; none there is no failure, and
// a folder of that name, which no save made, is left alone. A failure is
// thrown as ErreurFichier.
void supprimer_fichier(const std::filesystem::path& chemin);

} // namespace rappelune
