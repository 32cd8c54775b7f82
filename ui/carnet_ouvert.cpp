/*
 * Keeps an open book, the grid that shows it and the files on disk in step. A change coming from
 * disk is first merged into a copy of carnet_; only when there is something to take in does
 * rapprocher swap the copy in, with the grid reset, the book sorted and the current and edited
 * entries found again. enregistre_ holds what was last read or written, the base those merges
 * compare with, so it has to be told of each load and each successful save. The usual save is
 * sauver(reprendre()): the merge comes first, so that the write does not wipe out another
 * machine's entries. Book rows start at 1 and model rows at 0, and a ligne_suivie_ of 0 means that
 * no entry is being edited.
 */
#include "carnet_ouvert.h"

#include "boites.h"
#include "chemin_qt.h"
#include "echanges/doublons.h"
#include "modele_carnet.h"
#include "stockage/base_partage.h"
#include "stockage/fichier_dates.h"
#include "stockage/reglages.h"
#include "texte/erreurs.h"
#include "texte_qt.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <QStringList>

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

namespace rappelune {

namespace {

// Gives an empty string for Etat::aucune; sauver tests for that state first and shows no box.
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

// The error_code overload does not throw on a file system error: a path that cannot be examined
// counts as absent.
bool fichier_present(const std::filesystem::path& chemin)
{
    std::error_code e;
    return std::filesystem::exists(chemin, e);
}

// The book's last-seen copy stays on the machine, apart from a book kept in
// the data folder itself, whose folder holds what it always held.
std::filesystem::path dossier_base(const std::filesystem::path& donnees, const std::filesystem::path& dossier)
{
    // The empty path stands for "no separate copy" and is handed as it is to CarnetEnregistre.
    if (chemin_normal(donnees) == chemin_normal(dossier))
        return {};
    return dossier_base_partage(donnees, dossier);
}

// Builds one line for all the merged copies together, one for each unreadable copy, and a last one
// on where the copies went. Two copies bringing 3 entries and removing 1 read "2 copies … : 3
// fiches ajoutées, 1 fiche retirée."
QString message_copies(const std::vector<CopieTraitee>& copies)
{
    int fusionnees = 0;
    int venues = 0;
    int parties = 0;
    QStringList illisibles;
    for (const CopieTraitee& copie : copies) {
        if (copie.illisible) {
            illisibles << depuis_chemin(copie.nom.filename());
            continue;
        }
        ++fusionnees;
        venues += copie.bilan.venues;
        parties += copie.bilan.parties;
    }
    // %2 is used twice, so the plural mark goes on both words: 3 gives "3 fiches ajoutées", while
    // 0 and 1 keep the singular.
    const auto fiches = [](int n, const char* fait) {
        return QStringLiteral("%1 fiche%2 %3%2")
            .arg(n)
            .arg(n > 1 ? QStringLiteral("s") : QString(), QString::fromUtf8(fait));
    };
    QStringList lignes;
    if (fusionnees > 0)
        lignes << (fusionnees == 1 ? QStringLiteral("Une copie en conflit laissée par la synchronisation a été réunie "
                                                    "au carnet")
                                   : QStringLiteral("%1 copies en conflit laissées par la synchronisation ont été "
                                                    "réunies au carnet")
                                         .arg(fusionnees))
                      + QStringLiteral(" : %1%2.")
                            .arg(fiches(venues, "ajoutée"),
                                 parties > 0 ? QStringLiteral(", ") + fiches(parties, "retirée") : QString());
    for (const QString& nom : illisibles)
        lignes << QStringLiteral("La copie en conflit « %1 » n'a pas pu être lue ; elle a été mise de côté sans être "
                                 "réunie au carnet.")
                      .arg(nom);
    // Unreadable copies count here too: a single copy with an empty deplacee, merged or not,
    // selects the second wording.
    const bool rangees =
        std::all_of(copies.begin(), copies.end(), [](const CopieTraitee& copie) { return !copie.deplacee.empty(); });
    lignes << (rangees ? QStringLiteral("Les copies ont été rangées dans le dossier « %1 » à côté du carnet.")
                       : QStringLiteral("Certaines copies n'ont pas pu être rangées dans le dossier « %1 » à côté du "
                                        "carnet ; elles y seront de nouveau réunies sans rien ajouter deux fois."))
                  .arg(QString::fromLatin1(nom_dossier_conflits));
    return lignes.join(QLatin1Char('\n'));
}

} // namespace

// dossier_ is worked out from donnees_, not from dossiers.donnees, which has been moved from by
// then. This, and enregistre_ using both folders, relies on the order in which the header declares
// the members.
CarnetOuvert::CarnetOuvert(Dossiers dossiers, QTableView* grille, Boites& boites, QWidget* fenetre)
    : QObject(fenetre), donnees_(std::move(dossiers.donnees)),
      dossier_(dossiers.carnet.empty() ? dossier_carnet(donnees_) : std::move(dossiers.carnet)), grille_(grille),
      boites_(boites), fenetre_(fenetre), enregistre_(dossier_, dossier_base(donnees_, dossier_)),
      modele_(new ModeleCarnet(carnet_, this))
{
    grille_->setModel(modele_);
}

Chargement CarnetOuvert::charger()
{
    Chargement charge;
    // The book is filled inside recharger, so that the grid is reset around the change instead of
    // reading rows that are being replaced.
    modele_->recharger([&] {
        charge = rappelune::charger(carnet_, donnees_, dossier_);
        ordre_tri_ = charge.ordre_tri;
    });
    // Makes the book just loaded the base of the next merge; charge.lecture carries how the
    // reading went.
    enregistre_.charge(charge.lecture, carnet_);
    return charge;
}

void CarnetOuvert::suivre_grille()
{
    // Done before the connection and inside deplacer, so this first move is not reported as a
    // choice of the user. The connection is made to the selection model the grid has now: giving
    // the grid another model would lose it.
    deplacer([this] { grille_->setCurrentIndex(modele_->index(0, prenom)); });
    connect(grille_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) {
                if (!selection_programme_ && courant.isValid())
                    emit ligne_choisie(courant.row() + 1);
            });
}

// Falls back to 1 when the grid has no current row, even if the book has no entry; rapprocher
// therefore bounds the result before reading a row with it.
int CarnetOuvert::ligne_courante() const
{
    const QModelIndex courant = grille_->currentIndex();
    return courant.isValid() ? courant.row() + 1 : 1;
}

// Book row 3 is model row 2. Called outside deplacer, a change of row also emits ligne_choisie, as
// a click would.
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
    // Set before the sort, which reads it. The order is written under donnees_, so it belongs to
    // this machine and does not travel with the book.
    ordre_tri_ = colonne;
    trier();
    ecrire_ordre_tri(donnees_, colonne);
}

// Looks for an identical entry through the whole book before accepting one of the same occasion;
// in a single pass, a similar entry higher up would win over the exact one. Entries with an empty
// date key can only be found by the first pass. Row 0 is not searched, which leaves 0 free to mean
// "not found".
int CarnetOuvert::retrouver(const Ligne& entree) const
{
    const auto& lignes = carnet_.lignes();
    for (int r = 1; r < carnet_.RowCount(); ++r)
        if (lignes[static_cast<std::size_t>(r)] == entree)
            return r;
    for (int r = 1; r < carnet_.RowCount(); ++r)
        if (!lignes[static_cast<std::size_t>(r)][cle_date].empty()
            && meme_occasion(lignes[static_cast<std::size_t>(r)], entree))
            return r;
    return 0;
}

// `fusion` has to leave in ligne_suivie_ the row the edited entry has in the new book, or 0 if it
// is gone, because the sort that follows starts from that row.
template <class F>
void CarnetOuvert::rapprocher(F&& fusion)
{
    // Both entries are copied now, since `fusion` replaces the rows they are read from. The bound
    // keeps the row inside a book that has no entry, where ligne_courante still says 1.
    const int courante = std::min(ligne_courante(), carnet_.RowCount() - 1);
    const Ligne entree_courante = carnet_.ligne(courante);
    const std::optional<Ligne> entree_suivie =
        ligne_suivie_ != 0 ? std::optional<Ligne>(carnet_.ligne(ligne_suivie_)) : std::nullopt;
    // The grid starts over, and comes back to the entry it was on whatever
    // happens.
    deplacer([&] {
        // A destructor does the return, so it also happens when `fusion` throws. It runs while
        // deplacer still marks the moves as the program's own. If the entry was on row 5, is gone,
        // and the book now has rows 0 to 3, row 3 becomes current.
        struct Retour {
            CarnetOuvert& c;
            const Ligne& entree;
            int courante;
            ~Retour()
            {
                const int r = c.retrouver(entree);
                c.selectionner(r != 0 ? r : std::min(courante, c.carnet_.RowCount() - 1));
            }
        } retour{*this, entree_courante, courante};
        // Merge and sort share one reset, so the grid does not show the merged book unsorted.
        modele_->recharger([&] {
            std::forward<F>(fusion)();
            ligne_suivie_ = carnet_.trier(ordre_tri_, ligne_suivie_);
        });
    });
    // The entry being edited may have been changed elsewhere: it is the one
    // of the same names, date and reason. When it is gone, the edit will
    // add it back.
    if (entree_suivie && ligne_suivie_ == 0)
        ligne_suivie_ = retrouver(*entree_suivie);
    // The moves above were silent, so the row is announced once here, even when its number is the
    // same: the entry on it may have changed.
    montrer(ligne_courante());
}

Reprise CarnetOuvert::reprendre()
{
    // A book unread at start is told about as it always was.
    const bool inconnu = !enregistre_.a_jour();
    // Merged aside: the grid is reset only when the book changed.
    Carnet essai = carnet_;
    // Works on essai and gives back in bilan.suivie the new row of the edited entry. If it throws,
    // carnet_ and the grid are as before.
    const Rapprochement r = enregistre_.avant_sauver(essai, ligne_suivie_);
    if (r.etat == Rapprochement::Etat::fusionne)
        rapprocher([&] {
            carnet_ = std::move(essai);
            ligne_suivie_ = r.bilan.suivie;
        });
    Reprise reprise;
    // Only a book set aside, or one read for the first time, is reported; a later merge of another
    // machine's change leaves the state at aucune and brings no box.
    if (r.etat == Rapprochement::Etat::mis_de_cote) {
        reprise.etat = Reprise::Etat::mise_de_cote;
        reprise.mis_de_cote = r.mis_de_cote;
    } else if (inconnu && enregistre_.a_jour()
               && (r.etat == Rapprochement::Etat::fusionne || fichier_present(dossier_ / nom_fichier_dates))) {
        // a_jour() went from false to true during this call. nb_lus may be 0, when the file was
        // read and added nothing, and message_reprise has a wording for that.
        reprise.etat = Reprise::Etat::ajoutee;
        reprise.nb_lus = r.bilan.venues;
    }
    return reprise;
}

// The order matters: if the write throws, sauve is not reached and the next merge still compares
// with the last book really written.
void CarnetOuvert::sauver_et_suivre()
{
    rappelune::sauver(carnet_, dossier_);
    enregistre_.sauve(carnet_);
}

void CarnetOuvert::sauver(const Reprise& reprise)
{
    // Said whether the save then goes through or not: the book has changed.
    auto annoncer = [&] {
        if (reprise.etat != Reprise::Etat::aucune)
            boites_.information(fenetre_, QStringLiteral("Rappelune"), message_reprise(reprise));
    };
    try {
        sauver_et_suivre();
    } catch (...) {
        // The box about the book comes first, then the same exception goes on to the caller, who
        // still has to deal with the failed save.
        annoncer();
        throw;
    }
    annoncer();
}

// Only Erreur is absorbed, and it also puts off the conflict copies to the next call.
void CarnetOuvert::relire()
{
    Rapprochement r;
    try {
        // Read aside first: the grid is reset only when the book changed.
        Carnet essai = carnet_;
        r = enregistre_.relire(essai, ligne_suivie_);
        if (r.etat == Rapprochement::Etat::fusionne)
            rapprocher([&] {
                carnet_ = std::move(essai);
                ligne_suivie_ = r.bilan.suivie;
            });
    } catch (const Erreur&) {
        // A book that cannot be read now is read again at the next change or
        // the next minute; nothing was changed.
        return;
    }
    // Outside the try on purpose: an error while the copies are merged or saved reaches the
    // caller.
    traiter_copies();
}

void CarnetOuvert::traiter_copies()
{
    std::vector<CopieTraitee> copies;
    Carnet essai = carnet_;
    // A local row, so that ligne_suivie_ changes only together with carnet_, inside rapprocher.
    int suivie = ligne_suivie_;
    copies = enregistre_.traiter_copies(essai, &suivie);
    if (copies.empty())
        return;
    rapprocher([&] {
        carnet_ = std::move(essai);
        ligne_suivie_ = suivie;
    });
    // Said whether the save then goes through or not: the copies were moved.
    const QString message = message_copies(copies);
    try {
        // reprendre runs before the save, as its argument, and takes in what changed on disk while
        // the copies were being merged.
        sauver(reprendre());
    } catch (...) {
        boites_.information(fenetre_, QStringLiteral("Rappelune"), message);
        throw;
    }
    boites_.information(fenetre_, QStringLiteral("Rappelune"), message);
}

// Goes from what can be refused to what takes effect: the folder and its files are checked, the
// two books joined in a copy, the result written there, the location remembered, and only then are
// dossier_ and enregistre_ switched.
Reunion CarnetOuvert::demenager(const std::filesystem::path& vers)
{
    const std::filesystem::path nouveau = chemin_normal(vers);
    const QString nom = depuis_chemin(nouveau);
    std::error_code e;
    if (!std::filesystem::is_directory(nouveau, e))
        throw ErreurDeplacement(QStringLiteral("Le dossier « %1 » est introuvable.").arg(nom));

    // What the book there holds, read as a merge reads it: a book being
    // written is not taken for an empty one.
    const Releve la_bas = relever(nouveau);
    switch (la_bas.etat) {
    case Releve::Etat::lu: break;
    // Refused only if dates.txt is there. Without it the move goes on, and the folder counts below
    // as holding an empty book.
    case Releve::Etat::a_relire:
        if (fichier_present(nouveau / nom_fichier_dates))
            throw ErreurDeplacement(QStringLiteral("Le fichier « dates.txt » du dossier « %1 » est en cours d'écriture "
                                                   "; le carnet n'a pas été déplacé. Réessayez dans un moment.")
                                        .arg(nom));
        break;
    case Releve::Etat::illisible:
        throw ErreurDeplacement(
            QStringLiteral("Le fichier « dates.txt » du dossier « %1 » n'a pas pu être lu ; le carnet n'a pas été "
                           "déplacé.")
                .arg(nom));
    }
    if (la_bas.annees_illisibles)
        throw ErreurDeplacement(
            QStringLiteral("Le fichier « annees.txt » du dossier « %1 » n'a pas pu être lu ; le carnet n'a pas été "
                           "déplacé.")
                .arg(nom));

    // First what this folder's disk holds that was not seen, so that the
    // book that moves is whole.
    relire();
    // Joined in a copy: going over the limit throws with carnet_ untouched.
    Carnet reuni = carnet_;
    Reunion reunion;
    if (!reunir_carnets(reuni, la_bas.etat == Releve::Etat::lu ? la_bas.carnet : Carnet{}, reunion))
        throw ErreurDeplacement(QStringLiteral("Les deux carnets réunis dépasseraient %1 fiches ; le carnet n'a pas "
                                               "été déplacé.")
                                    .arg(Carnet::max_entrees));
    // The entries of this book keep their rows until the sort: the entry
    // being edited is followed.
    int suivie = reuni.trier(ordre_tri_, ligne_suivie_);

    // Only builds the exception; the catch below throws it.
    auto refuser = [&](const Erreur& erreur) {
        return ErreurDeplacement(QStringLiteral("Le carnet n'a pas pu être écrit dans le dossier « %1 » : %2")
                                     .arg(nom, en_qstring(texte_boite_erreur(erreur.what()))));
    };
    // A second tracker for the new folder. Until both writes have succeeded, enregistre_ goes on
    // following the old one.
    CarnetEnregistre enregistre(nouveau, dossier_base(donnees_, nouveau));
    try {
        // The folder there is read again just before: a book that came
        // since is not replaced unseen.
        Lecture lu;
        // Filled in by hand to make the book read above the base, so that avant_sauver sees as new
        // only what was changed there since that reading.
        lu.etat = Lecture::Etat::lu;
        enregistre.charge(lu, la_bas.carnet);
        suivie = enregistre.avant_sauver(reuni, suivie).bilan.suivie;
        rappelune::sauver(reuni, nouveau);
        enregistre.sauve(reuni);
    } catch (const Erreur& erreur) {
        throw refuser(erreur);
    }
    try {
        // If this fails, the book has already been written in the new folder, but dossier_ still
        // names the old one, and the message says so.
        ecrire_emplacement(donnees_, nouveau);
    } catch (const Erreur& erreur) {
        throw ErreurDeplacement(QStringLiteral("L'emplacement du carnet n'a pas pu être retenu : %1 ; le carnet reste "
                                               "dans le dossier « %2 ».")
                                    .arg(en_qstring(texte_boite_erreur(erreur.what())), depuis_chemin(dossier_)));
    }

    // These two go together: dossier_ is where saves write, enregistre_ what they are merged
    // against.
    dossier_ = nouveau;
    enregistre_ = std::move(enregistre);
    rapprocher([&] {
        carnet_ = std::move(reuni);
        ligne_suivie_ = suivie;
    });
    // Sent last, so that whoever listens finds the new folder, book and current row in place.
    emit dossier_change();
    return reunion;
}

} // namespace rappelune
