#pragma once

#include "almanach/fetes.h"
#include "carnet/carnet.h"
#include "carnet/temps.h"
#include "icone_zone.h"
#include "rappels/verif.h"
#include "stockage/emplacement.h"
#include "stockage/reglages.h"
#include "ui_fenetre_principale.h"
#include "zone_notification.h"

#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>

#include <filesystem>
#include <functional>
#include <vector>

class QTimer;

namespace rappelune {

class Boites;
class CarnetOuvert;
class EchangesCarnet;
class ProchainesDates;
class VeilleDossier;

// The main window: the grid over the book with its buttons, the editor panel
// under it, the menus, the one-minute timer of the daily check and its
// notices, and the notification-area icon through which the window is
// hidden, restored and closed. It wires the parts that do the work: the book
// shown (carnet_ouvert.h), the editor (editeur_fiche.h), the exchanges with
// files (echanges_carnet.h). The controls are those of the form
// fenetre_principale.ui, reachable by their names. Every handler runs
// through the guard of garde.h, so each may be called directly.
class FenetrePrincipale : public QMainWindow, public Ui::FenetrePrincipale, public Afficheur {
    Q_OBJECT
public:
    // `dossiers` are the machine's data folder and the book's folder (the
    // remembered one when not given); `horloge` gives the daily check its
    // time; every message box goes through `boites`, which must outlive the
    // window; `zone` tells which notification areas the desktop has, on
    // which the icon and hiding the window depend. The start-up load runs
    // here.
    FenetrePrincipale(Dossiers dossiers, Horloge horloge, Boites& boites,
                      ZoneNotification zone = zone_notification_du_bureau, QWidget* parent = nullptr);
    ~FenetrePrincipale() override;

    // The timer of the daily check, every minute.
    QTimer* minuterie;

    // Takes the lock of one running copy per book for the book's new
    // folder when the book moves (instance_unique.h); false when another
    // copy runs on the book there. None: always granted.
    std::function<bool(const std::filesystem::path&)> prendre_dossier;

    // The icon's own menu: opened by the right button in an XEmbed tray,
    // shown by the panel from D-Bus for a StatusNotifierItem.
    QMenu* menu_icone;
    QAction* icone_quitter;
    QAction* icone_restaurer;
    QAction* icone_reduire;

    int ordre_tri() const;
    int nb_avis() const { return static_cast<int>(pile_avis_.size()); }
    Date date_verif() const { return date_verif_; }
    // The machine's data folder, and the book's.
    const std::filesystem::path& repertoire() const;
    const std::filesystem::path& dossier_carnet() const;
    const Carnet& carnet() const;
    bool quitter_demande() const { return quitter_demande_; }
    bool premier_dessin() const { return premier_dessin_; }
    // The notification-area icon, shown from creation to destruction once
    // the desktop has a notification area; nullptr until then.
    QSystemTrayIcon* icone() const { return icone_->icone(); }
    IconeZone* icone_zone() const { return icone_; }
    // The "Prochaines dates" window while it is open, else nullptr.
    ProchainesDates* prochaines_dates() const;
    // The watch over the book's folder.
    VeilleDossier* veille() const { return veille_; }
    // Import, export, feast days and entries added in one go.
    EchangesCarnet& echanges() const { return *echanges_; }

    // The grid's current row, as a row of the book (1 for the first entry).
    int ligne_courante() const;
    // Makes a book row the grid's current row, as a click on it does.
    void selectionner(int ligne);

    // Afficheur: the daily check's notices.
    void nouvelle_pile() override;
    void afficher(const Texte& message, const Texte& ligne_action, const Texte& adresse, const Texte& sujet) override;

public slots:
    // "Supprimer": the current row's entry deleted and the book saved.
    void supprimer_fiche();
    // The grid's current row shows book row `ligne`: "Modifier" and
    // "Supprimer" are offered for an entry, unless the panel is open.
    void choisir_ligne(int ligne);
    void a_propos();
    void quitter();
    void changer_demarrage_cache();
    void changer_demarrage_session();
    void ouvrir_prochaines();
    // Every minute: the book on disk checked for a change the watch missed
    // (network folders), the daily check, and the upcoming dates from
    // midnight.
    void verifier_jour();
    // The book's folder was quiet after a change: the book is read again.
    void relire_carnet();
    // "Emplacement du carnet...": the book moved into a folder of the
    // user's choice, joined with the book already there.
    void choisir_emplacement();
    // Brings the window back with a book row selected, as chosen in the
    // upcoming dates.
    void montrer_entree(int ligne);

    // The notification-area icon was clicked.
    void icone_activee(QSystemTrayIcon::ActivationReason raison);
    // Also what a second start of the program asks for.
    void restaurer();
    void reduire();
    // "Affichage > Réduire": into the notification area, else into the
    // taskbar.
    void reduire_depuis_menu();
    // "Affichage > Fermer les avis": every notice on screen hides.
    void fermer_avis();

signals:
    // The window closed for good: the program ends.
    void fermee();
    // The book or the day changed: the upcoming dates are to be read again.
    void prochaines_changees();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    // A vCard file dropped on the window is imported.
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    void construire(Dossiers dossiers);
    void commencer();
    void ajouter_icone();
    void retirer_icone();
    void charger_carnet();
    // Whether the book's folder is there: one on a key or a network share
    // may not be.
    bool carnet_accessible() const;
    // Only a quit through a menu asks.
    bool peut_fermer();
    void premier_affichage();
    // A notification area came: a start-hidden window that had nowhere to
    // hide goes there now.
    void zone_arrivee();
    // The panel opened or closed: the grid and the buttons make room.
    void editeur_ouvert();
    void editeur_ferme(bool enregistree);
    void trier_par(int colonne, QAction* item);
    template <class F>
    void garder(F&& gestionnaire);
    // The icon's tooltip and the upcoming dates window follow the book and
    // the day.
    void actualiser_prochaines();

    Horloge horloge_;
    Boites& boites_;
    ZoneNotification zone_;
    IconeZone* icone_ = nullptr;
    CalendrierFetes fetes_;
    CarnetOuvert* carnet_ = nullptr;
    VeilleDossier* veille_ = nullptr;
    EchangesCarnet* echanges_ = nullptr;
    QPointer<ProchainesDates> prochaines_;
    // The day the upcoming dates were last read for.
    Date jour_prochaines_ = date_zero;

    bool quitter_demande_ = false;
    bool premier_dessin_ = true;
    // Started hidden with no notification area yet.
    bool cacher_a_l_arrivee_ = false;
    // The client areas of the day's notices, in the order they stack.
    std::vector<QSize> pile_avis_;
    Date date_verif_ = date_zero;
};

} // namespace rappelune
