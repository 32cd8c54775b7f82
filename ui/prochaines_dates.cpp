#include "prochaines_dates.h"

#include "carnet/occasion.h"
#include "echelle.h"
#include "police.h"
#include "rappels/texte_prochaine.h"
#include "texte_qt.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace rappelune {

namespace chr = std::chrono;

ModeleProchaines::ModeleProchaines(const Carnet& carnet, QObject* parent) : QAbstractTableModel(parent), carnet_(carnet)
{
}

int ModeleProchaines::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(liste_.size());
}

int ModeleProchaines::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nb_colonnes_prochaines;
}

QVariant ModeleProchaines::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Prochaine& p = liste_[static_cast<std::size_t>(index.row())];
    // A line is only shown between two refreshes, but a row that went
    // away in between must not be read.
    if (p.ligne >= carnet_.RowCount())
        return {};
    switch (index.column()) {
    case colonne_date: return en_qstring(texte_date(p.date));
    case colonne_dans: return en_qstring(texte_dans(p.dans));
    case colonne_occasion: return en_qstring(texte_prochaine(carnet_, p));
    case colonne_rappel: return en_qstring(texte_rappel(carnet_.ligne(p.ligne)));
    default: return {};
    }
}

QVariant ModeleProchaines::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case colonne_date: return QStringLiteral("Date");
    case colonne_dans: return QStringLiteral("Dans");
    case colonne_occasion: return QStringLiteral("Occasion");
    case colonne_rappel: return QStringLiteral("Rappel");
    default: return {};
    }
}

void ModeleProchaines::remplacer(std::vector<Prochaine> liste)
{
    beginResetModel();
    liste_ = std::move(liste);
    endResetModel();
}

int ModeleProchaines::ligne_du_carnet(int ligne_liste) const
{
    if (ligne_liste < 0 || ligne_liste >= rowCount())
        return 0;
    return liste_[static_cast<std::size_t>(ligne_liste)].ligne;
}

ProchainesDates::ProchainesDates(const Carnet& carnet, Horloge horloge, QWidget* parent)
    : QDialog(parent), horloge_(std::move(horloge)), modele_(new ModeleProchaines(carnet, this))
{
    setObjectName(QStringLiteral("ProchainesDates"));
    setWindowTitle(QStringLiteral("Prochaines dates"));
    setFont(police_tahoma());
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    periode = new QComboBox(this);
    periode->setObjectName(QStringLiteral("periode"));
    periode->addItems({QStringLiteral("Sur 7 jours"), QStringLiteral("Sur 30 jours"), QStringLiteral("Sur 3 mois"),
                       QStringLiteral("Sur 1 an")});
    periode->setCurrentIndex(1);
    // A drop-down list is named for screen readers only by a label whose
    // buddy it is; the window shows none, so this one stays hidden.
    auto* etiquette_periode = new QLabel(QStringLiteral("Période :"), this);
    etiquette_periode->setObjectName(QStringLiteral("etiquette_periode"));
    etiquette_periode->setBuddy(periode);
    etiquette_periode->hide();
    periode->setAccessibleName(QStringLiteral("Période"));

    liste = new QTreeView(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setItemsExpandable(false);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control; the arrows move in the list.
    liste->setTabKeyNavigation(false);
    liste->setAccessibleName(QStringLiteral("Occasions à venir"));
    liste->setModel(modele_);
    liste->header()->setStretchLastSection(false);
    liste->header()->setSectionResizeMode(ModeleProchaines::colonne_occasion, QHeaderView::Stretch);
    liste->setColumnWidth(ModeleProchaines::colonne_date, a_l_echelle(130));
    liste->setColumnWidth(ModeleProchaines::colonne_dans, a_l_echelle(90));
    liste->setColumnWidth(ModeleProchaines::colonne_rappel, a_l_echelle(100));

    aucune = new QLabel(QStringLiteral("Aucune date dans cette période."), this);
    aucune->setObjectName(QStringLiteral("aucune"));
    aucune->setAlignment(Qt::AlignCenter);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(periode, 0, Qt::AlignLeft);
    disposition->addWidget(liste, 1);
    disposition->addWidget(aucune, 1);
    resize(a_l_echelle(QSize(560, 320)));

    connect(periode, &QComboBox::currentIndexChanged, this, &ProchainesDates::actualiser);
    // A double click, or Enter on the current line.
    connect(liste, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (const int ligne = modele_->ligne_du_carnet(index.row()); ligne > 0)
            emit entree_choisie(ligne);
    });

    actualiser();
}

int ProchainesDates::nb_jours(Date aujourd_hui) const
{
    // Periods in months end the day before the same date comes back, so
    // that a year shows each entry once; 31 March plus three months is
    // 30 June.
    auto jusqu_a = [&](chr::months n) {
        Date fin = aujourd_hui + n;
        if (!fin.ok())
            fin = fin.year() / fin.month() / chr::last;
        return static_cast<int>((chr::local_days{fin} - chr::local_days{aujourd_hui}).count()) - 1;
    };
    switch (periode->currentIndex()) {
    case 0: return 7;
    case 2: return jusqu_a(chr::months{3});
    case 3: return jusqu_a(chr::months{12});
    default: return 30;
    }
}

void ProchainesDates::actualiser()
{
    const Date aujourd_hui{chr::floor<chr::days>(horloge_())};
    const int courante = liste->currentIndex().row();
    modele_->remplacer(prochaines(modele_->carnet(), aujourd_hui, nb_jours(aujourd_hui)));
    const bool vide = modele_->rowCount() == 0;
    liste->setVisible(!vide);
    aucune->setVisible(vide);
    // Enter works at once; a refresh keeps the place in the list.
    if (!vide)
        liste->setCurrentIndex(modele_->index(std::clamp(courante, 0, modele_->rowCount() - 1), 0));
}

} // namespace rappelune
