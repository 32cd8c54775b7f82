#include "fenetre_principale.h"

#include "annonce_avis.h"
#include "avis.h"
#include "barre_taches.h"
#include "boites.h"
#include "carnet_ouvert.h"
#include "chemin_qt.h"
#include "demarrage_session.h"
#include "echanges_carnet.h"
#include "echelle.h"
#include "garde.h"
#include "icone.h"
#include "modele_carnet.h"
#include "pile_avis.h"
#include "police.h"
#include "prochaines_dates.h"
#include "rappels/texte_prochaine.h"
#include "separateur_date.h"
#include "stockage/chargement.h"
#include "stockage/fichier_dates.h"
#include "texte_qt.h"
#include "veille_dossier.h"
#include "x11.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <utility>

namespace rappelune {

namespace {

namespace fs = std::filesystem;

// In design units (see echelle.h).
constexpr int hauteur_grille = 289;
constexpr int hauteur_grille_panneau = 209;

QString message_illisible(const Lecture& lecture)
{
    if (!lecture.mis_de_cote.empty())
        return QStringLiteral("Le fichier « dates.txt » n'a pas pu être lu ; il a été mis de côté sous le nom « %1 » "
                              "et le carnet démarre vide.")
            .arg(depuis_chemin(lecture.mis_de_cote.filename()));
    return QStringLiteral("Le fichier « dates.txt » n'a pas pu être lu ni mis de côté ; le carnet démarre vide "
                          "et ne sera pas enregistré tant que ce fichier reste en place.");
}

QString message_annees_illisibles(const LectureAnnees& lecture)
{
    if (!lecture.mis_de_cote.empty())
        return QStringLiteral("Le fichier « annees.txt » n'a pas pu être lu ; il a été mis de côté sous le nom « %1 » "
                              "et le carnet démarre sans les années de ses fiches.")
            .arg(depuis_chemin(lecture.mis_de_cote.filename()));
    return QStringLiteral("Le fichier « annees.txt » n'a pas pu être lu ni mis de côté ; le carnet démarre sans les "
                          "années de ses fiches, qui ne seront pas enregistrées tant que ce fichier reste en place.");
}

QString fiches(int n) { return n == 1 ? QStringLiteral("1 fiche") : QStringLiteral("%1 fiches").arg(n); }

QString message_reunion(const Reunion& reunion, const fs::path& dossier)
{
    QString texte = QStringLiteral("Le carnet est maintenant dans le dossier « %1 ».").arg(depuis_chemin(dossier));
    if (reunion.de_l_autre == 0 && reunion.en_double == 0)
        return texte;
    texte += QStringLiteral("\nIl réunit %1 de ce carnet et %2 du carnet qui s'y trouvait déjà")
                 .arg(fiches(reunion.de_celui_ci), fiches(reunion.de_l_autre));
    if (reunion.en_double > 0)
        texte += QStringLiteral(" (%1 en double gardée%2 une seule fois)")
                     .arg(fiches(reunion.en_double), reunion.en_double > 1 ? QStringLiteral("s") : QString());
    return texte + QLatin1Char('.');
}

} // namespace

template <class F>
void FenetrePrincipale::garder(F&& gestionnaire)
{
    rappelune::garder(boites_, this, std::forward<F>(gestionnaire));
}

FenetrePrincipale::FenetrePrincipale(Dossiers dossiers, Horloge horloge, Boites& boites, ZoneNotification zone,
                                     QWidget* parent)
    : QMainWindow(parent), horloge_(std::move(horloge)), boites_(boites), zone_(std::move(zone))
{
    construire(std::move(dossiers));
    commencer();
}

FenetrePrincipale::~FenetrePrincipale()
{
    retirer_icone();
    delete icone_;
    icone_ = nullptr;
}

// The controls come from the form; here is what a form cannot hold: the
// frame, the font loaded at run time, the parts that do the work, the start
// states, the timer, the icon's menu and the handlers.
void FenetrePrincipale::construire(Dossiers dossiers)
{
    setWindowIcon(icone_programme());
    setFont(police_tahoma());
    // A single fixed frame with the system menu and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setupUi(this);
    // The client area keeps its size whatever the menu bar's height. The
    // form gives the window no size of its own: one given before the first
    // show would make X11 place the frame, not the client area, where
    // commencer puts the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The form's places and the grid's rows grow with the desktop's text.
    placer_a_l_echelle(client);
    grille->horizontalHeader()->setDefaultSectionSize(a_l_echelle(grille->horizontalHeader()->defaultSectionSize()));
    grille->verticalHeader()->setDefaultSectionSize(a_l_echelle(grille->verticalHeader()->defaultSectionSize()));
    carnet_ = new CarnetOuvert(std::move(dossiers), grille, boites_, this);
    echanges_ = new EchangesCarnet(*carnet_, boites_, fetes_, horloge_, this);
    editeur->brancher(*carnet_, boites_, fetes_, horloge_);
    modifier->hide();
    supprimer->hide();

    // Tab leaves the grid for the buttons instead of going from cell to
    // cell; the arrows move in it. With no label over it, it is named for
    // screen readers.
    grille->setTabKeyNavigation(false);
    grille->setAccessibleName(QStringLiteral("Fiches du carnet"));

    // Enter on the grid and the buttons under it.
    for (QWidget* w : std::initializer_list<QWidget*>{grille, ajouter, modifier, supprimer})
        w->installEventFilter(this);

    auto* tris = new QActionGroup(this);
    for (QAction* tri : {tri_date, tri_prenom, tri_nom, tri_email})
        tris->addAction(tri);

    minuterie = new QTimer(this);
    minuterie->setObjectName(QStringLiteral("minuterie"));
    minuterie->setInterval(60000);

    menu_icone = new QMenu(this);
    menu_icone->setObjectName(QStringLiteral("menu_icone"));
    icone_quitter = menu_icone->addAction(QStringLiteral("Quitter"));
    icone_quitter->setObjectName(QStringLiteral("icone_quitter"));
    icone_restaurer = menu_icone->addAction(QStringLiteral("Restaurer"));
    icone_restaurer->setObjectName(QStringLiteral("icone_restaurer"));
    icone_reduire = menu_icone->addAction(QStringLiteral("Réduire"));
    icone_reduire->setObjectName(QStringLiteral("icone_reduire"));

    connect(ajouter, &QPushButton::clicked, editeur, &EditeurFiche::nouvelle_fiche);
    connect(modifier, &QPushButton::clicked, this, [this] { editeur->modifier_fiche(ligne_courante()); });
    connect(supprimer, &QPushButton::clicked, this, &FenetrePrincipale::supprimer_fiche);
    connect(editeur, &EditeurFiche::ouvert, this, &FenetrePrincipale::editeur_ouvert);
    connect(editeur, &EditeurFiche::ferme, this, &FenetrePrincipale::editeur_ferme);
    connect(carnet_, &CarnetOuvert::ligne_choisie, this, &FenetrePrincipale::choisir_ligne);
    connect(tri_date, &QAction::triggered, this, [this] { trier_par(cle_date, tri_date); });
    connect(tri_prenom, &QAction::triggered, this, [this] { trier_par(prenom, tri_prenom); });
    connect(tri_nom, &QAction::triggered, this, [this] { trier_par(nom, tri_nom); });
    connect(tri_email, &QAction::triggered, this, [this] { trier_par(email, tri_email); });
    connect(item_a_propos, &QAction::triggered, this, &FenetrePrincipale::a_propos);
    connect(item_exporter, &QAction::triggered, echanges_, &EchangesCarnet::exporter);
    connect(item_quitter, &QAction::triggered, this, &FenetrePrincipale::quitter);
    connect(item_importer, &QAction::triggered, echanges_, &EchangesCarnet::choisir_contacts);
    connect(item_fetes, &QAction::triggered, echanges_, &EchangesCarnet::ajouter_fetes);
    connect(echanges_, &EchangesCarnet::fenetre_demandee, this, &FenetrePrincipale::restaurer);
    setAcceptDrops(true);
    // Qt marks a checkable item before it reports the click; the handler
    // sets the mark itself from the one the user clicked on.
    connect(item_demarrer, &QAction::triggered, this, [this](bool marque) {
        item_demarrer->setChecked(!marque);
        changer_demarrage_cache();
    });
    connect(item_session, &QAction::triggered, this, &FenetrePrincipale::changer_demarrage_session);
    connect(item_prochaines, &QAction::triggered, this, &FenetrePrincipale::ouvrir_prochaines);
    connect(item_fermer_avis, &QAction::triggered, this, &FenetrePrincipale::fermer_avis);
    connect(item_reduire, &QAction::triggered, this, &FenetrePrincipale::reduire_depuis_menu);
    connect(item_emplacement, &QAction::triggered, this, &FenetrePrincipale::choisir_emplacement);
    connect(icone_quitter, &QAction::triggered, this, &FenetrePrincipale::quitter);
    connect(icone_restaurer, &QAction::triggered, this, &FenetrePrincipale::restaurer);
    connect(icone_reduire, &QAction::triggered, this, &FenetrePrincipale::reduire);
    connect(minuterie, &QTimer::timeout, this, &FenetrePrincipale::verifier_jour);
}

void FenetrePrincipale::commencer()
{
    icone_ = new IconeZone(zone_, icone_programme(), QStringLiteral("Rappelune"), menu_icone, this);
    connect(icone_, &IconeZone::activee, this, &FenetrePrincipale::icone_activee);
    connect(icone_, &IconeZone::arrivee, this, &FenetrePrincipale::zone_arrivee);
    x11::suivre_focus(this);

    ajouter_icone();

    // The grid over the book: the key column hidden, the book's title row as
    // the column header.
    grille->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* entete = grille->horizontalHeader();
    entete->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    entete->setFixedHeight(a_l_echelle(16));
    grille->setColumnHidden(cle_date, true);
    grille->setColumnWidth(email, a_l_echelle(92));
    grille->setColumnWidth(tel1, a_l_echelle(90));
    grille->setColumnWidth(tel2, a_l_echelle(90));
    grille->setColumnWidth(date_texte, a_l_echelle(70));
    grille->setColumnWidth(action, a_l_echelle(80));
    grille->setColumnWidth(quand, a_l_echelle(80));
    grille->setColumnWidth(raison, a_l_echelle(80));

    item_session->setChecked(demarrage_session());

    charger_carnet();
    // Every change of the book passes through the grid's model: the
    // editor's, and a stored book taken in.
    actualiser_prochaines();
    const ModeleCarnet* modele = carnet_->modele();
    connect(modele, &ModeleCarnet::modelReset, this, &FenetrePrincipale::actualiser_prochaines);
    connect(modele, &ModeleCarnet::layoutChanged, this, &FenetrePrincipale::actualiser_prochaines);
    connect(modele, &ModeleCarnet::dataChanged, this, &FenetrePrincipale::actualiser_prochaines);
    connect(modele, &ModeleCarnet::rowsInserted, this, &FenetrePrincipale::actualiser_prochaines);
    connect(modele, &ModeleCarnet::rowsRemoved, this, &FenetrePrincipale::actualiser_prochaines);

    carnet_->suivre_grille();

    // Another machine's change, brought by a sync engine, shows by itself;
    // the copies an engine left of two changes made at once are taken in.
    veille_ = new VeilleDossier(depuis_chemin(dossier_carnet()), 500, this);
    connect(veille_, &VeilleDossier::calme, this, &FenetrePrincipale::relire_carnet);
    connect(carnet_, &CarnetOuvert::dossier_change, this,
            [this] { veille_->changer_dossier(depuis_chemin(dossier_carnet())); });
    garder([this] { carnet_->traiter_copies(); });

    minuterie->start();

    if (QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
}

// Added once; with no notification area yet, it comes with the first one.
void FenetrePrincipale::ajouter_icone() { icone_->afficher(); }

void FenetrePrincipale::retirer_icone() { icone_->retirer(); }

void FenetrePrincipale::charger_carnet()
{
    garder([this] {
        const Chargement charge = carnet_->charger();
        date_verif_ = charge.date_verif;
        QAction* marques[] = {tri_date, tri_prenom, tri_nom, tri_email};
        if (charge.ordre_tri >= 1 && charge.ordre_tri <= 3)
            marques[charge.ordre_tri]->setChecked(true);

        const Lecture& lecture = charge.lecture;
        switch (lecture.etat) {
        case Lecture::Etat::absent: break;
        case Lecture::Etat::lu:
            modifier->setVisible(lecture.nb_lus > 0);
            supprimer->setVisible(lecture.nb_lus > 0);
            break;
        case Lecture::Etat::illisible:
            modifier->hide();
            supprimer->hide();
            boites_.erreur(this, message_illisible(lecture));
            break;
        }
        if (lecture.annees.etat == LectureAnnees::Etat::illisible)
            boites_.erreur(this, message_annees_illisibles(lecture.annees));
        if (!carnet_accessible())
            boites_.erreur(this, QStringLiteral("Le dossier du carnet « %1 » est introuvable ; le carnet sera lu dès "
                                                "qu'il sera de retour, et les rappels du jour attendront jusque-là.")
                                     .arg(depuis_chemin(dossier_carnet())));
    });
}

bool FenetrePrincipale::carnet_accessible() const
{
    std::error_code erreur;
    return fs::is_directory(dossier_carnet(), erreur);
}

int FenetrePrincipale::ordre_tri() const { return carnet_->ordre_tri(); }

const fs::path& FenetrePrincipale::repertoire() const { return carnet_->repertoire(); }

const fs::path& FenetrePrincipale::dossier_carnet() const { return carnet_->dossier(); }

const Carnet& FenetrePrincipale::carnet() const { return carnet_->carnet(); }

int FenetrePrincipale::ligne_courante() const { return carnet_->ligne_courante(); }

void FenetrePrincipale::selectionner(int ligne) { carnet_->selectionner(ligne); }

void FenetrePrincipale::editeur_ouvert()
{
    grille->resize(grille->width(), a_l_echelle(hauteur_grille_panneau));
    ajouter->hide();
    modifier->hide();
    supprimer->hide();
}

void FenetrePrincipale::editeur_ferme(bool enregistree)
{
    ajouter->show();
    if (enregistree) {
        modifier->show();
        supprimer->show();
    }
    grille->resize(grille->width(), a_l_echelle(hauteur_grille));
    if (!enregistree && a_un_nom(carnet(), ligne_courante())) {
        modifier->show();
        supprimer->show();
    }
}

void FenetrePrincipale::supprimer_fiche()
{
    garder([this] {
        const int r = ligne_courante();
        const Carnet& c = carnet();
        if (!a_un_nom(c, r))
            return;
        carnet_->deplacer([&] {
            if (c.nb_entrees() == 1) {
                carnet_->modele()->supprimer(r);
                modifier->hide();
                supprimer->hide();
            } else {
                const bool derniere = r == c.RowCount() - 1;
                carnet_->modele()->supprimer(r);
                selectionner(derniere ? c.RowCount() - 1 : r);
            }
        });
        const Reprise reprise = carnet_->reprendre();
        if (reprise.etat == Reprise::Etat::ajoutee)
            carnet_->trier();
        carnet_->sauver(reprise);
    });
}

void FenetrePrincipale::choisir_ligne(int ligne)
{
    garder([this, ligne] {
        if (editeur->mode() != EditeurFiche::Mode::aucun || ligne < 1 || ligne >= carnet().RowCount())
            return;
        const bool entree = a_un_nom(carnet(), ligne);
        modifier->setVisible(entree);
        supprimer->setVisible(entree);
    });
}

void FenetrePrincipale::trier_par(int colonne, QAction* item)
{
    garder([this, colonne, item] {
        item->setChecked(true);
        carnet_->trier_par(colonne);
    });
}

void FenetrePrincipale::a_propos()
{
    garder([this] {
        boites_.information(this, QStringLiteral("A propos"),
                            QStringLiteral("Rappelune v 1.0\nRappel des anniversaires et des fêtes"));
    });
}

void FenetrePrincipale::dragEnterEvent(QDragEnterEvent* evenement) { echanges_->accueillir(evenement); }

void FenetrePrincipale::dropEvent(QDropEvent* evenement) { echanges_->deposer(evenement); }

void FenetrePrincipale::quitter()
{
    garder([this] {
        quitter_demande_ = true;
        close();
    });
}

void FenetrePrincipale::restaurer()
{
    garder([this] {
        cacher_a_l_arrivee_ = false;
        // A Wayland compositor minimises a window without telling it, and
        // has no request to bring it back: shown anew, it comes back.
        if (isVisible() && QGuiApplication::platformName() == QLatin1String("wayland"))
            hide();
        // A window the desktop minimised (no notification area) comes back
        // as it was before.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    });
}

void FenetrePrincipale::reduire()
{
    garder([this] {
        cacher_a_l_arrivee_ = false;
        hide();
    });
}

void FenetrePrincipale::reduire_depuis_menu()
{
    // Hidden with no notification area, the window could not be reached
    // again: it goes to the taskbar instead.
    if (icone_->disponible())
        reduire();
    else
        showMinimized();
}

void FenetrePrincipale::fermer_avis()
{
    for (FenetreAvis* avis : findChildren<FenetreAvis*>(Qt::FindDirectChildrenOnly))
        avis->close();
}

void FenetrePrincipale::icone_activee(QSystemTrayIcon::ActivationReason raison)
{
    garder([this, raison] {
        switch (raison) {
        case QSystemTrayIcon::DoubleClick: restaurer(); break;
        case QSystemTrayIcon::Trigger:
            // Panels send one activation for a click and know no double
            // click; in an XEmbed tray a single click also starts every
            // double click, and does nothing.
            if (icone_->sni())
                restaurer();
            break;
        default:
            // The right button: the icon's own menu opens, shown by Qt in an
            // XEmbed tray and by the panel from D-Bus. The middle button
            // does nothing.
            break;
        }
    });
}

void FenetrePrincipale::changer_demarrage_cache()
{
    garder([this] {
        if (item_demarrer->isChecked()) {
            // A file that will not go is not reported: the option reads as off.
            item_demarrer->setChecked(false);
            supprimer_demarrage_cache(repertoire());
        } else {
            // Marked first, so that the mark stays when the file cannot be
            // written.
            item_demarrer->setChecked(true);
            creer_demarrage_cache(repertoire());
        }
    });
}

void FenetrePrincipale::changer_demarrage_session()
{
    garder([this] {
        if (demarrage_session())
            supprimer_demarrage_session();
        else
            creer_demarrage_session(QCoreApplication::applicationFilePath());
    });
    // The mark says what is on disk, after a failure too.
    item_session->setChecked(demarrage_session());
}

void FenetrePrincipale::relire_carnet()
{
    garder([this] { carnet_->relire(); });
}

void FenetrePrincipale::verifier_jour()
{
    // Watches miss changes on network folders.
    relire_carnet();
    // A book folder that is not there (a key not plugged in, a network
    // folder not mounted yet) leaves an empty book: the day's check waits
    // for the book, or it would record the day without its reminders.
    if (carnet_accessible())
        garder([this] { verif(carnet(), date_verif_, horloge_(), repertoire(), *this, separateur_date()); });
    // Within a minute after midnight, as the check.
    garder([this] {
        if (Date{std::chrono::floor<std::chrono::days>(horloge_())} != jour_prochaines_)
            actualiser_prochaines();
    });
}

void FenetrePrincipale::actualiser_prochaines()
{
    jour_prochaines_ = Date{std::chrono::floor<std::chrono::days>(horloge_())};
    icone_->changer_bulle(en_qstring(bulle_icone(carnet(), jour_prochaines_)));
    emit prochaines_changees();
}

ProchainesDates* FenetrePrincipale::prochaines_dates() const { return prochaines_; }

void FenetrePrincipale::choisir_emplacement()
{
    garder([this] {
        const QString choisi =
            boites_.dossier(this, QStringLiteral("Emplacement du carnet"), depuis_chemin(dossier_carnet()));
        if (choisi.isEmpty())
            return;
        const fs::path ancien = dossier_carnet();
        const fs::path nouveau = chemin_normal(en_chemin(choisi));
        if (nouveau == ancien)
            return;
        if (prendre_dossier && !prendre_dossier(nouveau)) {
            boites_.saisie(this, QStringLiteral("Rappelune est déjà ouvert sur le carnet du dossier « %1 » ; le "
                                                "carnet n'a pas été déplacé.")
                                     .arg(depuis_chemin(nouveau)));
            return;
        }
        Reunion reunion;
        try {
            reunion = carnet_->demenager(nouveau);
        } catch (const ErreurDeplacement& e) {
            if (prendre_dossier)
                prendre_dossier(ancien);
            boites_.saisie(this, e.texte);
            return;
        }
        boites_.information(this, QStringLiteral("Rappelune"), message_reunion(reunion, nouveau));
    });
}

void FenetrePrincipale::ouvrir_prochaines()
{
    garder([this] {
        if (!prochaines_) {
            prochaines_ = new ProchainesDates(carnet(), horloge_, this);
            connect(this, &FenetrePrincipale::prochaines_changees, prochaines_, &ProchainesDates::actualiser);
            connect(prochaines_, &ProchainesDates::entree_choisie, this, &FenetrePrincipale::montrer_entree);
        }
        prochaines_->show();
        prochaines_->raise();
        prochaines_->activateWindow();
    });
}

void FenetrePrincipale::montrer_entree(int ligne)
{
    garder([this, ligne] {
        if (ligne < 1 || ligne >= carnet().RowCount())
            return;
        restaurer();
        selectionner(ligne);
        grille->scrollTo(grille->currentIndex());
    });
}

void FenetrePrincipale::nouvelle_pile() { pile_avis_.clear(); }

void FenetrePrincipale::afficher(const Texte& message, const Texte& ligne_action, const Texte& adresse,
                                 const Texte& sujet)
{
    auto* avis = new FenetreAvis(this);
    avis->remplir(message, ligne_action, adresse, sujet);
    const QScreen* ecran = QGuiApplication::primaryScreen();
    avis->placer(pile_avis_, zone_avis(ecran ? ecran->availableGeometry() : QRect()));
    pile_avis_.push_back(avis->size());
    annoncer_au_systeme(icone(), avis->texte_annonce());
}

bool FenetrePrincipale::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        const auto& touche = static_cast<const QKeyEvent&>(*evenement);
        if (touche.key() == Qt::Key_Return || touche.key() == Qt::Key_Enter)
            return editeur->touche_entree(objet);
    }
    return QMainWindow::eventFilter(objet, evenement);
}

// The close box, the window menu and the end of the session close at once.
bool FenetrePrincipale::peut_fermer()
{
    if (!quitter_demande_)
        return true;
    if (!boites_.question(this, QStringLiteral("Confirmation"),
                          QStringLiteral("Voulez-vous réellement fermer Rappelune ?"))) {
        quitter_demande_ = false;
        return false;
    }
    return true;
}

void FenetrePrincipale::closeEvent(QCloseEvent* evenement)
{
    bool fermer = true;
    garder([&] { fermer = peut_fermer(); });
    if (!fermer) {
        evenement->ignore();
        return;
    }
    evenement->accept();
    emit fermee();
}

// Every start shows the window; when it is to start hidden, it hides at its
// first paint. Only into a notification area, though: on a desktop without
// one a hidden window could not be reached again, so it stays shown until
// an area comes (at login the panel often starts after the program). A
// window that stays shown is given the keyboard.
void FenetrePrincipale::premier_affichage()
{
    const bool cache = demarrage_cache(repertoire());
    const bool zone = icone_->disponible();
    item_demarrer->setChecked(cache);
    if (cache && zone)
        // Once the paint is over, not in the middle of it.
        QMetaObject::invokeMethod(this, &FenetrePrincipale::reduire, Qt::QueuedConnection);
    else
        activateWindow();
    cacher_a_l_arrivee_ = cache && !zone;
    premier_dessin_ = false;
}

// Only while the user has not taken the window in hand: nothing is being
// edited, no box waits for an answer, and the window was not restored or
// hidden since.
void FenetrePrincipale::zone_arrivee()
{
    if (cacher_a_l_arrivee_ && editeur->mode() == EditeurFiche::Mode::aucun && !QApplication::activeModalWidget()
        && icone_->disponible())
        reduire();
    cacher_a_l_arrivee_ = false;
}

void FenetrePrincipale::paintEvent(QPaintEvent* evenement)
{
    QMainWindow::paintEvent(evenement);
    if (premier_dessin_)
        garder([this] { premier_affichage(); });
}

void FenetrePrincipale::showEvent(QShowEvent* evenement)
{
    QMainWindow::showEvent(evenement);
#ifdef Q_OS_WIN
    // The notification-area icon is the way back to the window, so it has
    // no taskbar button; without an area the button is the only way back.
    // On X11 the shown window keeps its entry: window managers take a
    // window kept out of the taskbar for a helper, and openbox then gives
    // it no keyboard focus back after a dialog while mutter takes its
    // minimise box away. Hidden into the notification area, it has no
    // entry anyway.
    if (icone_->disponible())
        retirer_de_la_barre_des_taches(this);
#endif
}

void FenetrePrincipale::changeEvent(QEvent* evenement)
{
    QMainWindow::changeEvent(evenement);
    // Minimising (the title bar's box, the window menu) hides the window into
    // the notification area instead, and clears the state: a window left
    // minimised would come back minimised. The desktop is still reporting
    // the change, hence the wait for the next turn of the event loop.
    // Without a notification area it stays minimised in the taskbar.
    if (evenement->type() == QEvent::WindowStateChange && isMinimized() && icone_->disponible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isMinimized())
                    return;
                setWindowState(windowState() & ~Qt::WindowMinimized);
                reduire();
            },
            Qt::QueuedConnection);
}

} // namespace rappelune
