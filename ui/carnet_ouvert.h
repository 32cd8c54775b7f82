#pragma once

#include "carnet/carnet.h"
#include "stockage/carnet_enregistre.h"
#include "stockage/chargement.h"

#include <QObject>

#include <filesystem>
#include <utility>

class QTableView;
class QWidget;

namespace rappelune {

class Boites;
class ModeleCarnet;

// The book the main window shows: its table, the grid over it and the
// grid's current row, its entry file and the order it is sorted in. The
// editor, the exchanges and the menus change the book through here, so that
// the grid follows and every save takes in a stored book first.
class CarnetOuvert : public QObject {
    Q_OBJECT
public:
    // `fenetre` is the parent of the boxes that a save shows, `grille` the
    // grid the book is shown in.
    CarnetOuvert(std::filesystem::path repertoire, QTableView* grille, Boites& boites, QWidget* fenetre);

    const Carnet& carnet() const { return carnet_; }
    Carnet& carnet() { return carnet_; }
    ModeleCarnet* modele() const { return modele_; }
    const std::filesystem::path& repertoire() const { return repertoire_; }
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
    // Before a save: takes in a stored book the program has not loaded yet.
    Reprise reprendre();
    // Saves the book, then says what reprendre found, if anything.
    void sauver(const Reprise& reprise);

signals:
    // The grid's current row shows book row `ligne`: the user chose it, or
    // the book changed under it.
    void ligne_choisie(int ligne);

private:
    std::filesystem::path repertoire_;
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
