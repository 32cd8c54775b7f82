#include "carnet_ouvert.h"

#include "boites.h"
#include "modele_carnet.h"
#include "stockage/fichier_dates.h"
#include "stockage/reglages.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace rappelune {

namespace {

QString message_reprise(const Reprise& reprise)
{
    switch (reprise.etat) {
    case Reprise::Etat::aucune: break;
    case Reprise::Etat::ajoutee:
        if (reprise.nb_lus == 0)
            return QStringLiteral("Le fichier « dates.txt » a pu être lu ; il ne contenait aucune fiche.");
        if (reprise.nb_lus == 1)
            return QStringLiteral("Le fichier « dates.txt » a pu être lu : sa fiche a été ajoutée à celles saisies "
                                  "depuis le démarrage.");
        return QStringLiteral("Le fichier « dates.txt » a pu être lu : ses %1 fiches ont été ajoutées à celles "
                              "saisies depuis le démarrage.")
            .arg(reprise.nb_lus);
    case Reprise::Etat::mise_de_cote:
        return QStringLiteral("Le fichier « dates.txt » n'a toujours pas pu être lu ; il a été mis de côté sous le "
                              "nom « %1 ».")
            .arg(QString::fromStdString(reprise.mis_de_cote.filename().string()));
    }
    return {};
}

} // namespace

CarnetOuvert::CarnetOuvert(std::filesystem::path repertoire, QTableView* grille, Boites& boites, QWidget* fenetre)
    : QObject(fenetre), repertoire_(std::move(repertoire)), grille_(grille), boites_(boites), fenetre_(fenetre),
      enregistre_(repertoire_), modele_(new ModeleCarnet(carnet_, this))
{
    grille_->setModel(modele_);
}

Chargement CarnetOuvert::charger()
{
    Chargement charge;
    modele_->recharger([&] {
        charge = rappelune::charger(carnet_, repertoire_);
        ordre_tri_ = charge.ordre_tri;
    });
    enregistre_.charge(charge.lecture);
    return charge;
}

void CarnetOuvert::suivre_grille()
{
    deplacer([this] { grille_->setCurrentIndex(modele_->index(0, prenom)); });
    connect(grille_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) {
                if (!selection_programme_ && courant.isValid())
                    emit ligne_choisie(courant.row() + 1);
            });
}

int CarnetOuvert::ligne_courante() const
{
    const QModelIndex courant = grille_->currentIndex();
    return courant.isValid() ? courant.row() + 1 : 1;
}

void CarnetOuvert::selectionner(int ligne)
{
    const QModelIndex index = modele_->index(ligne - 1, prenom);
    grille_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// An entry being edited is followed to its new row.
void CarnetOuvert::trier()
{
    modele_->trier([this] { ligne_suivie_ = carnet_.trier(ordre_tri_, ligne_suivie_); });
}

void CarnetOuvert::trier_par(int colonne)
{
    ordre_tri_ = colonne;
    trier();
    ecrire_ordre_tri(repertoire_, colonne);
}

Reprise CarnetOuvert::reprendre()
{
    if (enregistre_.a_jour())
        return {};
    // The book may grow by a whole stored book: the grid starts over, and
    // comes back to the row it was on whatever happens.
    const int courante = ligne_courante();
    Reprise reprise;
    deplacer([&] {
        struct Retour {
            CarnetOuvert& c;
            int courante;
            ~Retour() { c.selectionner(std::min(courante, c.carnet_.RowCount() - 1)); }
        } retour{*this, courante};
        modele_->recharger([&] { reprise = enregistre_.reprendre(carnet_); });
    });
    if (reprise.etat == Reprise::Etat::ajoutee) {
        if (ligne_suivie_ != 0)
            ligne_suivie_ += reprise.nb_lus;
        montrer(ligne_courante());
    }
    return reprise;
}

void CarnetOuvert::sauver(const Reprise& reprise)
{
    // Said whether the save then goes through or not: the book has changed.
    auto annoncer = [&] {
        if (reprise.etat != Reprise::Etat::aucune)
            boites_.information(fenetre_, QStringLiteral("Rappelune"), message_reprise(reprise));
    };
    try {
        rappelune::sauver(carnet_, repertoire_);
    } catch (...) {
        annoncer();
        throw;
    }
    annoncer();
}

} // namespace rappelune
