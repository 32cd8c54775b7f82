#pragma once

#include "carnet/carnet.h"
#include "echanges/reunion.h"
#include "stockage/carnet_enregistre.h"
#include "stockage/chargement.h"
#include "stockage/emplacement.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <stdexcept>
#include <utility>

class QTableView;
class QWidget;

namespace rappelune {

class Boites;
class ModeleCarnet;

// A move of the book that cannot go through, with the reason for the
// "Erreur" box.
class ErreurDeplacement : public std::runtime_error {
public:
    explicit ErreurDeplacement(QString raison) : std::runtime_error("deplacement"), texte(std::move(raison)) {}
    QString texte;
};

// The book the main window shows: its table, the grid over it and the
// grid's current row, its entry file and the order it is sorted in. The
// editor, the exchanges and the menus change the book through here, so that
// the grid follows and every save takes in a stored book first.
class CarnetOuvert : public QObject {
    Q_OBJECT
public:
    // `dossiers` are the machine's data folder and the book's folder (the
    // remembered one when not given); `fenetre` is the parent of the boxes
    // that a save shows, `grille` the grid the book is shown in.
    CarnetOuvert(Dossiers dossiers, QTableView* grille, Boites& boites, QWidget* fenetre);

    const Carnet& carnet() const { return carnet_; }
    Carnet& carnet() { return carnet_; }
    ModeleCarnet* modele() const { return modele_; }
    // The machine's data folder: the settings that stay on this machine.
    const std::filesystem::path& repertoire() const { return donnees_; }
    // The book's folder: the book and its years, alone.
    const std::filesystem::path& dossier() const { return dossier_; }
    int ordre_tri() const { return ordre_tri_; }

    // The load at start, into the grid.
    Chargement charger();
    // Once loaded: the grid's first row made current, then the user's moves
    // of the current row reported by ligne_choisie.
    void suivre_grille();

    // The grid's current row, as a row of the book (1 for the first entry).
    int ligne_courante() const;
    // Makes a book row the grid's current row, as a click on it does.
    void selectionner(int ligne);
    // Runs `deplacements` with the grid's moves of the current row taken as
    // the program's own, not as the user's choice, whatever happens.
    template <class F>
    void deplacer(F&& deplacements)
    {
        const bool avant = selection_programme_;
        selection_programme_ = true;
        struct Fin {
            bool& drapeau;
            bool avant;
            ~Fin() { drapeau = avant; }
        } fin{selection_programme_, avant};
        std::forward<F>(deplacements)();
    }
    // Says that the current row shows `ligne`, as a choice of the user does.
    void montrer(int ligne) { emit ligne_choisie(ligne); }

    // The entry row that the editor is writing, followed through sorts and
    // stored books taken in; 0 for none.
    int ligne_suivie() const { return ligne_suivie_; }
    void suivre(int ligne) { ligne_suivie_ = ligne; }

    // Sorts the book by the current order.
    void trier();
    // Sorts the book by a column and keeps that order in "ordre_tri.txt".
    void trier_par(int colonne);
    // Before a save: takes in what the book on disk holds that the program
    // has not seen (a book unread at start, another machine's change, by the
    // three-way merge of carnet_enregistre.h), sorted in; the grid and the entry being
    // edited follow. What it says about a book unread at start is for
    // sauver to tell.
    Reprise reprendre();
    // Saves the book, which becomes the base of the next merge, then says
    // what reprendre found, if anything.
    void sauver(const Reprise& reprise);

    // A change seen in the book's folder, or the minute's check: the book on
    // disk read again and, when another program changed it, merged in and
    // shown. Never writes the book; a book being written is read at the next
    // call. Then the conflict copies are taken in.
    void relire();
    // The sync engines' conflict copies beside the book merged into it and
    // moved into "conflits", the book sorted and saved, and one box saying
    // what was merged. Nothing when there is none.
    void traiter_copies();

    // The book moved into the folder `vers`, where it joins the book already there
    // (reunion.h): written there whole, the location remembered on this
    // machine, and from then on read, saved and watched there. The old
    // folder keeps its files. On any failure nothing changes and
    // ErreurDeplacement is thrown with the reason.
    Reunion demenager(const std::filesystem::path& vers);

signals:
    // The grid's current row shows book row `ligne`: the user chose it, or
    // the book changed under it.
    void ligne_choisie(int ligne);
    // The book's folder changed.
    void dossier_change();

private:
    // Runs `fusion`, which changes the book from the disk, with the grid
    // reset, the book sorted, and the current row and the entry being
    // edited found again, by their whole entry or by names, date and reason.
    template <class F>
    void rapprocher(F&& fusion);
    // The row of the entry `entree`, or of the same occasion; 0 when none.
    int retrouver(const Ligne& entree) const;
    // Writes the book, which becomes the base of the next merge.
    void sauver_et_suivre();

    std::filesystem::path donnees_;
    std::filesystem::path dossier_;
    QTableView* grille_;
    Boites& boites_;
    QWidget* fenetre_;
    Carnet carnet_;
    CarnetEnregistre enregistre_;
    ModeleCarnet* modele_;
    int ordre_tri_ = 0;
    int ligne_suivie_ = 0;
    bool selection_programme_ = false;
};

} // namespace rappelune
