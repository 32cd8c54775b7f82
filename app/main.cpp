#include "boites.h"
#include "carnet/temps.h"
#include "chemin_qt.h"
#include "console.h"
#include "demarrage_session.h"
#include "echanges_carnet.h"
#include "fenetre_principale.h"
#include "fin_demandee.h"
#include "icone.h"
#include "instance_unique.h"
#include "ligne_commande.h"
#include "plateforme.h"
#include "stockage/emplacement.h"
#include "stockage/repertoire.h"
#include "texte/erreurs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace {

// The names every application object of the program carries.
void nommer_application()
{
    QCoreApplication::setApplicationName(QStringLiteral("Rappelune"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RAPPELUNE_VERSION));
}

// Qt's own texts (the usage's headings, the file dialogs, the standard
// buttons) in French, where Qt's translations are installed.
void traduire_qt(QTranslator& traduction)
{
    if (traduction.isEmpty()
        && !traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(&traduction);
}

// Without any display Qt stops with a long platform-plugin message; a plain
// line saying what to do serves better.
bool affichage_disponible()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* valeur = std::getenv(variable);
        if (valeur && *valeur)
            return true;
    }
    return false;
#else
    return true;
#endif
}

// A reminder that is not running reminds nobody: from the user's very first
// start on, the program starts at login, until they turn the option off.
// Should the entry not be written, the unmarked item says so.
void demarrer_avec_la_session(bool premier)
{
    if (!premier)
        return;
    try {
        rappelune::creer_demarrage_session(QCoreApplication::applicationFilePath());
    } catch (const rappelune::ErreurFichier&) {
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const rappelune::Console console;
    QTranslator traduction;
    QString a_importer;
    QString dossier_demande;

    // The command line is read with no display at hand: a command run from a
    // terminal or a script needs none.
    {
        QCoreApplication ligne(argc, argv);
        nommer_application();
        traduire_qt(traduction);
        const rappelune::Demande demande = rappelune::lire_ligne_commande(QCoreApplication::arguments());
        if (demande.code_sortie)
            return *demande.code_sortie;
        a_importer = demande.a_importer;
        dossier_demande = demande.dossier;
    }

    if (!affichage_disponible()) {
        std::fputs("Rappelune : aucun affichage graphique (DISPLAY, WAYLAND_DISPLAY et QT_QPA_PLATFORM sont vides) ; "
                   "pour le lancer sous Xvfb : xvfb-run make run\n",
                   stderr);
        return 1;
    }

    const rappelune::LireEnvironnement environnement = [](const char* nom) { return std::getenv(nom); };
    const QByteArray plateforme = rappelune::plateforme_preferee(environnement);
    if (!plateforme.isEmpty())
        qputenv("QT_QPA_PLATFORM", plateforme);
    QApplication application(argc, argv);
    // The choice is this program's own: the programs it starts (the mail
    // program) make theirs.
    if (!plateforme.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    nommer_application();
    traduire_qt(traduction);
    // Desktops match the windows to the desktop entry, and take its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.rappelune.Rappelune"));
    QApplication::setWindowIcon(rappelune::icone_programme());
    // The window hides into the notification area: only its close ends the
    // program.
    QApplication::setQuitOnLastWindowClosed(false);

    // Asked before the data folder is made.
    const std::filesystem::path utilisateur = rappelune::dossier_donnees_utilisateur();
    const bool premier = rappelune::premier_demarrage(utilisateur);
    const std::filesystem::path repertoire =
        rappelune::repertoire_donnees(utilisateur, rappelune::en_chemin(QCoreApplication::applicationDirPath()));
    const std::filesystem::path dossier = rappelune::dossier_carnet(repertoire, rappelune::en_chemin(dossier_demande));

    // The installer replacing the program, or the uninstaller removing it,
    // ends it without a question, even with a dialog open, as the end of the
    // session does: the book is saved at each change, each save whole. Heard
    // from before the lock is taken, so that a copy seen running hears it.
    const rappelune::FinDemandee fin;
    QObject::connect(&fin, &rappelune::FinDemandee::demandee, &application, &QCoreApplication::quit);

    // A second copy on the same book would show the same notices twice and
    // overwrite the other's saves: it hands over to the first and ends. The
    // lock is keyed by the book's folder and kept out of it, in the
    // machine's runtime folder: a synced folder would carry it to the other
    // machines.
    rappelune::InstanceUnique instance(rappelune::depuis_chemin(dossier));
    if (!instance.prendre(a_importer))
        return 0;

    demarrer_avec_la_session(premier);

    rappelune::Boites boites;
    rappelune::FenetrePrincipale fenetre({repertoire, dossier}, rappelune::heure_locale, boites);
    fenetre.prendre_dossier = [&instance](const std::filesystem::path& nouveau) {
        return instance.changer_dossier(rappelune::depuis_chemin(nouveau));
    };
    QObject::connect(&fenetre, &rappelune::FenetrePrincipale::fermee, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&instance, &rappelune::InstanceUnique::montrer_demande, &fenetre,
                     &rappelune::FenetrePrincipale::restaurer);
    // Queued: the dialog waits for the user, the copy that asked must not.
    QObject::connect(&instance, &rappelune::InstanceUnique::importer_demande, &fenetre.echanges(),
                     &rappelune::EchangesCarnet::importer, Qt::QueuedConnection);
    fenetre.show();
    if (!a_importer.isEmpty())
        QMetaObject::invokeMethod(
            &fenetre, [&fenetre, a_importer] { fenetre.echanges().importer(a_importer); }, Qt::QueuedConnection);
    return application.exec();
}
