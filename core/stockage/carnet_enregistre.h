#pragma once

#include "carnet/carnet.h"

#include <filesystem>

namespace rappelune {

struct Lecture;

// What a save found in the entry file that the program had not loaded.
struct Reprise {
    enum class Etat {
        aucune,       // nothing to take in
        ajoutee,      // the stored book was read; its records now come first in the book
        mise_de_cote, // it still could not be read, and was moved aside
    };
    Etat etat = Etat::aucune;
    // ajoutee: the number of records read.
    int nb_lus = 0;
    // mise_de_cote: the name it was moved to.
    std::filesystem::path mis_de_cote;
};

// The entry file as the program knows it: whether it holds the book that the
// program loaded at start or has saved since. Until it does, what it holds
// was never seen by the program (it could not be read at start, or it came
// while the program ran) and no save may replace it unread.
class CarnetEnregistre {
public:
    explicit CarnetEnregistre(std::filesystem::path repertoire);

    // After the start-up load: the file is the program's own once it was read.
    void charge(const Lecture& lecture);
    bool a_jour() const { return a_jour_; }

    // To run before every save; does nothing once the file is the program's
    // own. Until then, a file that reads has its entries put before the
    // book's own (entry row r becomes row r + nb_lus; the blank row of an
    // empty book gives way), with their years where the book has none, for
    // the caller to sort and save. One that does
    // not read is moved aside. One that can be neither read nor moved aside
    // is left as it is, the book too, and ErreurFichier (access denied) is
    // thrown: the save must not go on.
    Reprise reprendre(Carnet& carnet);

private:
    std::filesystem::path repertoire_;
    bool a_jour_ = false;
};

} // namespace rappelune
