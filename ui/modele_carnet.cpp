#include "modele_carnet.h"

#include "texte_qt.h"

namespace rappelune {

ModeleCarnet::ModeleCarnet(Carnet& carnet, QObject* parent) : QAbstractTableModel(parent), carnet_(carnet) {}

int ModeleCarnet::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : carnet_.RowCount() - 1; }

int ModeleCarnet::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : nb_colonnes; }

QVariant ModeleCarnet::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return en_qstring(carnet_.cellule(index.row() + 1, index.column()));
}

QVariant ModeleCarnet::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Screen readers read every header, the hidden ones too: the rows'
    // numbers, and the key column's, whose title is empty.
    if (role == Qt::AccessibleTextRole) {
        if (orientation == Qt::Vertical)
            return QString::number(section + 1);
        if (section == cle_date)
            return QStringLiteral("Clé");
        return {};
    }
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= nb_colonnes)
        return {};
    return en_qstring(carnet_.cellule(0, section));
}

Qt::ItemFlags ModeleCarnet::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No Qt::ItemIsEditable: cells are changed through the editor panel only.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ModeleCarnet::recharger(const std::function<void()>& chargement)
{
    beginResetModel();
    // The view must hear of the end of the reset even when the load throws.
    struct Fin {
        ModeleCarnet* m;
        ~Fin() { m->endResetModel(); }
    } fin{this};
    chargement();
}

int ModeleCarnet::ligne_pour_ajout()
{
    if (!carnet_.ajout_en_nouvelle_ligne())
        return carnet_.ligne_pour_ajout();
    const int n = rowCount();
    beginInsertRows({}, n, n);
    const int ligne = carnet_.ligne_pour_ajout();
    endInsertRows();
    return ligne;
}

void ModeleCarnet::supprimer(int ligne)
{
    if (ligne < 1 || ligne >= carnet_.RowCount())
        return;
    if (carnet_.nb_entrees() == 1) {
        carnet_.supprimer(ligne);
        ligne_ecrite(ligne);
        return;
    }
    beginRemoveRows({}, ligne - 1, ligne - 1);
    carnet_.supprimer(ligne);
    endRemoveRows();
}

void ModeleCarnet::trier(const std::function<void()>& tri)
{
    // Persistent indexes (the current row, the selection) are deliberately
    // left where they are: the grid keeps its row indexes across a sort.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    struct Fin {
        ModeleCarnet* m;
        ~Fin() { emit m->layoutChanged({}, QAbstractItemModel::VerticalSortHint); }
    } fin{this};
    tri();
}

void ModeleCarnet::ligne_ecrite(int ligne)
{
    emit dataChanged(index(ligne - 1, 0), index(ligne - 1, nb_colonnes - 1), {Qt::DisplayRole});
}

} // namespace rappelune
