/*
 * Shows proposed entries in a table with a checkbox each, and returns the checked ones with the
 * chosen delay filled in. ModelePropositions owns the proposals and the number checked; every
 * change of a checkbox ends in cocher, which enforces the room left in the book and emits
 * cochees_changees. The dialog answers that signal in compter, which refreshes the count and
 * enables the accept button. Once the dialog is accepted, choisies reads the result from the model
 * and the delay list.
 */
#include "dialogue_ajouts.h"

#include "carnet/listes.h"
#include "echelle.h"
#include "police.h"
#include "texte_qt.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace rappelune {

namespace {

// The book's column shown in each column of the table.
constexpr Colonne colonnes[] = {cle_date, prenom, nom, date_texte, raison, email, tel1};

// Empty for Motif::aucun: the check column then shows no text and nom_coche adds no reason.
QString motif_texte(Proposition::Motif motif)
{
    switch (motif) {
    case Proposition::Motif::aucun: break;
    case Proposition::Motif::deja_dans_le_carnet: return QStringLiteral("déjà dans le carnet");
    case Proposition::Motif::carnet_plein: return QStringLiteral("le carnet est plein");
    }
    return {};
}

// Indexed by book column, like p.ligne. An empty string means there is no separate form from the
// file to show.
QString original(const Proposition& p, Colonne c)
{
    return QString::fromStdString(p.originaux[static_cast<std::size_t>(c)]);
}

// What a screen reader says of a checkbox, whose state it says itself:
// "Ajouter Marie Durand", and why it is not checked.
QString nom_coche(const Proposition& p)
{
    // The outer trim is for an entry without a last name: "Ajouter Marie " becomes "Ajouter
    // Marie".
    QString texte = QStringLiteral("Ajouter %1 %2")
                        .arg(en_qstring(p.ligne[prenom]).trimmed(), en_qstring(p.ligne[nom]).trimmed())
                        .trimmed();
    if (const QString motif = motif_texte(p.motif); !motif.isEmpty())
        texte += QStringLiteral(", ") + motif;
    return texte;
}

} // namespace

ModelePropositions::ModelePropositions(std::vector<Proposition> propositions, int places, QObject* parent)
    : QAbstractTableModel(parent), propositions_(std::move(propositions)), places_(places)
{
    // Counts the boxes that arrive already checked, reading the member because the parameter has
    // been moved from. From here on cocher alone keeps the count right.
    for (const Proposition& p : propositions_)
        nb_cochees_ += p.cochee ? 1 : 0;
}

// Zero under a valid parent, as Qt expects of a table: its cells have no children.
int ModelePropositions::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(propositions_.size());
}

int ModelePropositions::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::size(colonnes));
}

QVariant ModelePropositions::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Proposition& p = propositions_[static_cast<std::size_t>(index.row())];
    const Colonne c = colonnes[index.column()];
    // The check column is answered completely here. It shows the reason instead of a book value,
    // so the column that colonnes names at this position is not displayed.
    if (index.column() == coche) {
        switch (role) {
        case Qt::CheckStateRole: return p.cochee ? Qt::Checked : Qt::Unchecked;
        case Qt::DisplayRole: return motif_texte(p.motif);
        case Qt::AccessibleTextRole: return nom_coche(p);
        case Qt::DecorationRole:
            if (p.alteree())
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        case Qt::ToolTipRole:
            if (p.alteree())
                return QStringLiteral("Le carnet ne peut pas enregistrer certains caractères de cette fiche : "
                                      "ils sont remplacés par leur lettre de base, ou par « ? ».");
            return {};
        default: return {};
        }
    }
    const QString livre = en_qstring(p.ligne[static_cast<std::size_t>(c)]);
    const QString source = original(p, c);
    switch (role) {
    // A date with a year returns early, so its cell reads date then year, without the file's form,
    // which the tooltip still gives. Elsewhere a book value "Lukasz" with the source "Łukasz"
    // shows as "Lukasz (Łukasz)".
    case Qt::DisplayRole:
        // The year a card gives is kept beside the entry: shown with its date.
        if (index.column() == col_date && p.annee)
            return QStringLiteral("%1 %2").arg(livre).arg(static_cast<int>(*p.annee));
        // Both forms: what the book will hold, and the file's own.
        return source.isEmpty() ? livre : QStringLiteral("%1 (%2)").arg(livre, source);
    case Qt::ToolTipRole:
        if (!source.isEmpty())
            return QStringLiteral("Dans le carnet : %1\nDans le fichier : %2").arg(livre, source);
        return {};
    // Colours every cell of an altered entry but the checkbox, whose column returned above and
    // carries a warning icon instead.
    case Qt::BackgroundRole:
        if (p.alteree())
            return QBrush(QColor(255, 236, 179));
        return {};
    default: return {};
    }
}

QVariant ModelePropositions::headerData(int section, Qt::Orientation orientation, int role) const
{
    // For screen readers: the check column, which shows no title, and the
    // hidden row numbers.
    if (role == Qt::AccessibleTextRole) {
        if (orientation == Qt::Vertical)
            return QString::number(section + 1);
        if (section == coche)
            return QStringLiteral("Ajouter");
        return {};
    }
    // The last test keeps `section` within colonnes, which is indexed just below.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section <= coche
        || section >= static_cast<int>(std::size(colonnes)))
        return {};
    return en_qstring(titres[static_cast<std::size_t>(colonnes[section])]);
}

Qt::ItemFlags ModelePropositions::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Book values can be selected but lack ItemIsEditable; only the check column reacts to a click
    // or Space.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == coche)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// The view's way into cocher. Any state other than Checked, a partial one included, unchecks the
// row; false tells the view that nothing was accepted.
bool ModelePropositions::setData(const QModelIndex& index, const QVariant& valeur, int role)
{
    if (!index.isValid() || index.column() != coche || role != Qt::CheckStateRole)
        return false;
    return cocher(index.row(), valeur.value<Qt::CheckState>() == Qt::Checked);
}

// True when the row ends up in the state asked for, even if it already was. With places_ at 2 and
// two rows checked, a third is refused until one of them is unchecked; unchecking is not limited.
bool ModelePropositions::cocher(int rang, bool cochee)
{
    if (rang < 0 || rang >= rowCount())
        return false;
    Proposition& p = propositions_[static_cast<std::size_t>(rang)];
    // Tested before the room left, so that checking a checked row again succeeds in a full book
    // and is not counted twice.
    if (p.cochee == cochee)
        return true;
    if (cochee && nb_cochees_ >= places_)
        return false;
    p.cochee = cochee;
    // Updated before the signals, because compter reads the count while cochees_changees is being
    // handled.
    nb_cochees_ += cochee ? 1 : -1;
    emit dataChanged(index(rang, coche), index(rang, coche), {Qt::CheckStateRole});
    emit cochees_changees();
    return true;
}

DialogueAjouts::DialogueAjouts(const QString& titre, std::vector<Proposition> propositions, int places,
                               const QString& texte_bouton, QWidget* parent)
    : QDialog(parent), modele_(new ModelePropositions(std::move(propositions), places, this))
{
    setWindowTitle(titre);
    setModal(true);
    // Set before the table is filled and its columns are measured, so that their widths are those
    // of this font.
    setFont(police_tahoma());

    table = new QTableView(this);
    table->setObjectName(QStringLiteral("table"));
    table->setModel(modele_);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stops text editing only: Qt's delegate handles clicks and Space on a checkbox apart from the
    // edit triggers.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to "Quand"; the arrows move in the table and Space checks.
    table->setTabKeyNavigation(false);
    table->setAccessibleName(QStringLiteral("Fiches proposées"));
    table->verticalHeader()->hide();
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setStretchLastSection(true);
    // Has to follow setModel, as the widths come from the model's contents.
    table->resizeColumnsToContents();

    note = new QLabel(this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    // Stays hidden, taking no room in the layout, until noter gives it a text.
    note->hide();
    compte = new QLabel(this);
    compte->setObjectName(QStringLiteral("compte"));

    auto* etiquette_quand = new QLabel(QStringLiteral("Quand :"), this);
    delai = new QComboBox(this);
    delai->setObjectName(QStringLiteral("delai"));
    for (const Texte& d : delais)
        delai->addItem(en_qstring(d));
    // A delay is selected from the start, so choisies has one to read even if the user leaves the
    // list alone.
    delai->setCurrentIndex(0);
    etiquette_quand->setBuddy(delai);

    auto* boutons = new QDialogButtonBox(this);
    accepter = boutons->addButton(texte_bouton, QDialogButtonBox::AcceptRole);
    annuler = boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    accepter->setDefault(true);
    accepter->setAutoDefault(true);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addWidget(etiquette_quand);
    bas->addWidget(delai);
    bas->addStretch(1);
    bas->addWidget(boutons);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(table, 1);
    colonne->addWidget(note);
    colonne->addWidget(compte);
    colonne->addLayout(bas);

    // Called once by hand as well: the model counted its first checks in its constructor, before
    // this connection existed, and the label and button would otherwise start out wrong.
    connect(modele_, &ModelePropositions::cochees_changees, this, &DialogueAjouts::compter);
    compter();
    resize(a_l_echelle(QSize(760, 420)));
}

// An empty text hides the label again.
void DialogueAjouts::noter(const QString& texte)
{
    note->setText(texte);
    note->setVisible(!texte.isEmpty());
}

void DialogueAjouts::compter()
{
    compte->setText(QStringLiteral("Fiches cochées : %1. Le carnet peut encore en recevoir %2.")
                        .arg(modele_->nb_cochees())
                        .arg(modele_->places()));
    // Turned off at zero, so the button cannot accept an empty choice.
    accepter->setEnabled(modele_->nb_cochees() > 0);
}

// Returns copies in table order, with the one delay chosen written into each; the proposals
// themselves are left as they are.
std::vector<Ligne> DialogueAjouts::choisies() const
{
    // Converted back to the book's own text form once, outside the loop, since the checked entries
    // share it.
    const Texte quand_choisi = en_texte(delai->currentText()).texte;
    std::vector<Ligne> lignes;
    for (const Proposition& p : modele_->propositions()) {
        if (!p.cochee)
            continue;
        Ligne l = p.ligne;
        l[quand] = quand_choisi;
        lignes.push_back(std::move(l));
    }
    return lignes;
}

} // namespace rappelune
