#pragma once

#include <filesystem>

namespace rappelune {

// How a file took another's owner and group.
enum class Proprietaire {
    garde,        // it has them now, or the system knows no owners
    refuse_a_soi, // the process may not set them, and the model is the process's own user's
    refuse,       // the process may not set them, and the model is someone else's
};

// Gives `cible` the owner and group of `modele` where the process may: root
// may, an ordinary user only to itself and its own groups. Run as root in a
// user's folder, what the program writes thus stays that user's.
Proprietaire meme_proprietaire(const std::filesystem::path& cible, const std::filesystem::path& modele);

} // namespace rappelune
