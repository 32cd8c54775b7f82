#pragma once

#include "carnet/carnet.h"
#include "stockage/copies_conflit.h"
#include "stockage/fusion.h"
#include "stockage/releve_carnet.h"

#include <filesystem>
#include <optional>
#include <vector>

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

// What the book on disk did to the book in memory when compared with it.
struct Rapprochement {
    enum class Etat {
        inchange,    // the disk holds the book as last seen (as a set, years
                     // too): nothing to take in
        a_relire,    // the disk book is missing or being written: nothing
                     // taken now, to read again once the folder is quiet
        fusionne,    // it changed behind the program: merged into the book
        mis_de_cote, // a book unreadable since the start still is: moved aside
    };
    Etat etat = Etat::inchange;
    // fusionne: what came in and went; `bilan.suivie` is always the row the
    // followed entry went to (0: gone).
    BilanFusion bilan;
    // mis_de_cote: the name it was moved to.
    std::filesystem::path mis_de_cote;
};

// The entry file as the program knows it, and the book it last read there
// or wrote: the base of the three-way merge (fusion.h) that takes in what
// another program or another machine (through a synced folder) wrote. No
// save replaces what it did not see: before each one the book on disk is
// compared with the base, and merged when it changed.
//
// The base is kept on the machine, in `dossier_base` (base_partage.h), when
// one is given, so that a restart still knows it; with none (the usual book
// in the machine's own data folder) it lives in memory only and nothing new
// is written.
class CarnetEnregistre {
public:
    explicit CarnetEnregistre(std::filesystem::path repertoire, std::filesystem::path dossier_base = {});

    const std::filesystem::path& repertoire() const { return repertoire_; }

    // After the start-up load, with the book as it was read: that is the
    // base (none when it could not be read or was missing: the first merge
    // is then a union). The file is the program's own once it was read.
    // When the base is kept on the machine, the one kept at the last run,
    // if it differs, is the ancestor of the conflict copies found now.
    void charge(const Lecture& lecture, const Carnet& carnet);
    // The same without the book (the base then stays empty).
    void charge(const Lecture& lecture);
    bool a_jour() const { return a_jour_; }

    // Before every save: reads the book on disk and, when it is not the base
    // (as a set), merges it into `carnet` three ways; the caller sorts and
    // saves. A book unread since the start is merged as a union (no base),
    // or moved aside when it still does not read; one that can be neither
    // read nor moved aside is left, the book too, and ErreurFichier (access
    // denied) is thrown: the save must not go on. A book being written
    // (a_relire) brings the entries it has beyond the base and removes none;
    // a missing one brings nothing. Nothing is read when the book's marks
    // are those it had when last found to be the base.
    Rapprochement avant_sauver(Carnet& carnet, int suivie = 0);
    // After a save that went through: the saved book is the base.
    void sauve(const Carnet& carnet);

    // A change seen in the folder, or the minute's check: reads the book on
    // disk again unless its marks (releve_carnet.h) are the last seen.
    // Unchanged from the base: nothing. Missing or partial: nothing now.
    // Otherwise it is merged into `carnet` and becomes the base. Never
    // writes the book (the base's own copy, on the machine, may be).
    Rapprochement relire(Carnet& carnet, int suivie = 0);

    // The conflict copies beside the book merged into `carnet` and moved
    // away (copies_conflit.h); to run after relire or avant_sauver, so that
    // the book on disk is taken in first. The caller sorts and saves.
    std::vector<CopieTraitee> traiter_copies(Carnet& carnet, int* suivie = nullptr);

    // The book as last read or written.
    const Carnet& base() const { return base_; }

    // The former check before a save, for a book unread at start only (no
    // merge; avant_sauver does it all): does nothing once the file is the
    // program's own. Until then, a file that reads has its entries put
    // before the book's own (entry row r becomes row r + nb_lus; the blank
    // row of an empty book gives way), with their years where the book has
    // none, for the caller to sort and save. One that does not read is
    // moved aside. One that can be neither read nor moved aside is left as
    // it is, the book too, and ErreurFichier (access denied) is thrown: the
    // save must not go on.
    Reprise reprendre(Carnet& carnet);

private:
    // A book read whole on disk: nothing when it holds the base's entries,
    // else merged into `carnet` and made the base.
    Rapprochement prendre(Carnet& carnet, Releve disque, int suivie);
    // Takes `disque` as the base, on the machine too when it is kept there.
    void nouvelle_base(Carnet disque, const Marque& marque);
    // Keeps the base on the machine, when it is kept there.
    void garder_base() const;

    std::filesystem::path repertoire_;
    std::filesystem::path dossier_base_;
    bool a_jour_ = false;
    Carnet base_;
    // The marks of the book when it was last found to be the base; none
    // when it is to be read again whatever they are.
    std::optional<Marque> marque_;
    // The base kept at the last run, when it differs from the book read at
    // start: the conflict copies' ancestor until the base moves on.
    std::optional<Carnet> ancetre_;
};

} // namespace rappelune
