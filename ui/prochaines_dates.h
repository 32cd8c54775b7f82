#pragma once

#include "carnet/carnet.h"
#include "carnet/temps.h"
#include "rappels/prochaines.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QTreeView;

namespace rappelune {

// The list's view of the occasions to come: one line per occasion, its
// texts made when shown, so that a year of a full book costs no more than
// the lines on screen.
class ModeleProchaines : public QAbstractTableModel {
    Q_OBJECT
public:
    enum ColonneProchaine : int {
        colonne_date,
        colonne_dans,
        colonne_occasion,
        colonne_rappel,
        nb_colonnes_prochaines
    };

    explicit ModeleProchaines(const Carnet& carnet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Carnet& carnet() const { return carnet_; }
    void remplacer(std::vector<Prochaine> liste);
    // The book row of a line, 0 for none.
    int ligne_du_carnet(int ligne_liste) const;

private:
    const Carnet& carnet_;
    std::vector<Prochaine> liste_;
};

// "Prochaines dates": the occasions of the book from today over a chosen
// period, one window at a time, owned by the main window and not modal. The
// main window tells it when the book or the day changes; a double click or
// Enter on a line asks for that entry; Escape closes it.
class ProchainesDates : public QDialog {
    Q_OBJECT
public:
    ProchainesDates(const Carnet& carnet, Horloge horloge, QWidget* parent);

    QComboBox* periode;
    QTreeView* liste;
    QLabel* aucune;
    ModeleProchaines* modele() const { return modele_; }

    // The number of days after today the chosen period reaches.
    int nb_jours(Date aujourd_hui) const;

public slots:
    // Reads the book and the clock again.
    void actualiser();

signals:
    // The book row of the line chosen.
    void entree_choisie(int ligne);

private:
    Horloge horloge_;
    ModeleProchaines* modele_;
};

} // namespace rappelune
