#pragma once

#include "carnet/carnet.h"

#include <QAbstractTableModel>

#include <functional>

namespace rappelune {

// The grid's view of the book itself, without a copy: view row k is book row
// k + 1, and the book's title row is the horizontal header. Every change to
// the book made while the grid shows it goes through here, so that the grid
// follows it.
class ModeleCarnet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeleCarnet(Carnet& carnet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Fills the book anew: the start-up load, or a stored book taken in.
    void recharger(const std::function<void()>& chargement);
    // The book's row for a new entry, appended when needed.
    int ligne_pour_ajout();
    // Deletes a book row, or blanks it when it is the only one.
    void supprimer(int ligne);
    // Re-sorts the book. The grid's rows keep their indexes, so its current
    // row may show another entry afterwards.
    void trier(const std::function<void()>& tri);
    // To call after writing cells of a book row.
    void ligne_ecrite(int ligne);

private:
    Carnet& carnet_;
};

} // namespace rappelune
