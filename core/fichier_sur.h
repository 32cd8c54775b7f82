#pragma once

#include <filesystem>
#include <string_view>

namespace rappelune {

// Replaces a file's content in one step: the bytes go to a new file beside
// it, are flushed to disk, and only then take the old file's name. On any
// failure the old file is left as it was and ErreurFichier is thrown. The
// new file keeps the old one's permissions; a read-only file is refused.
void ecrire_fichier(const std::filesystem::path& chemin, std::string_view contenu);

} // namespace rappelune
