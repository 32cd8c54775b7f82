#include "fenetre_essai.h"

#include "demarrage_session.h"
#include "icone.h"
#include "stockage/reglages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

namespace rappelune {

// The main window with a notification area the test turns on and off; the
// offscreen platform has none of its own.
struct EssaiZone {
    FenetreEssai e;
    bool zone = true;
    bool sni = false;

    FenetrePrincipale& ouvrir()
    {
        e.f.reset();
        e.f = std::make_unique<FenetrePrincipale>(e.repertoire(), [this] { return e.maintenant; }, e.boites,
                                       [this] { return Hotes{sni && zone, !sni && zone}; });
        return *e.f;
    }

    // Shown, with its first paint done.
    FenetrePrincipale& ouvrir_montree()
    {
        FenetrePrincipale& f = ouvrir();
        f.show();
        if (!QTest::qWaitForWindowExposed(&f) || !QTest::qWaitFor([&] { return !f.premier_dessin(); }))
            qFatal("the main window was never painted");
        QTest::qWait(0);
        return f;
    }
};

enum class Etat { montree, cachee, reduite };

class TestPresence : public QObject {
    Q_OBJECT

private slots:
    void icone_data();
    void icone();
    void menuDeLIcone();
    void clicsSurIcone_data();
    void clicsSurIcone();
    void quitter_data();
    void quitter();
    void caseDeFermetureSansQuestion();
    void reduire_data();
    void reduire();
    void demarrageCache_data();
    void demarrageCache();
    void demarrageCacheZoneTardive_data();
    void demarrageCacheZoneTardive();
    void optionDemarrage();
    void optionDemarrageEchecEcriture();
    void optionSession();
    void optionSessionEchecs();
};

// The icon is there from creation when the desktop has a notification
// area, else from the first area that comes; the tray menu goes with it.
void TestPresence::icone_data()
{
    QTest::addColumn<bool>("zone");
    QTest::newRow("zone de notification") << true;
    QTest::newRow("pas encore de zone") << false;
}

void TestPresence::icone()
{
    QFETCH(bool, zone);
    EssaiZone z;
    z.zone = zone;
    FenetrePrincipale& f = z.ouvrir();
    if (!zone) {
        QVERIFY(!f.icone());
        z.zone = true;
        f.icone_zone()->verifier();
    }
    QSystemTrayIcon* icone = f.icone();
    QVERIFY(icone);
    QVERIFY(icone->isVisible());
    QCOMPARE(icone->toolTip(), QStringLiteral("Rappelune"));
    QCOMPARE(icone->icon().availableSizes(), icone_programme().availableSizes());
    QCOMPARE(icone->contextMenu(), f.menu_icone);

    QPointer<QSystemTrayIcon> apres(icone);
    z.e.f.reset();
    QVERIFY(apres.isNull());
}

void TestPresence::menuDeLIcone()
{
    EssaiZone z;
    FenetrePrincipale& f = z.ouvrir_montree();
    QStringList noms;
    for (QAction* a : f.menu_icone->actions())
        noms << a->objectName() + '=' + a->text();
    QCOMPARE(noms, (QStringList{"icone_quitter=Quitter", "icone_restaurer=Restaurer", "icone_reduire=Réduire"}));

    f.icone_reduire->trigger();
    QVERIFY(!f.isVisible());
    f.icone_restaurer->trigger();
    QVERIFY(f.isVisible());
    // Neither asks anything.
    QVERIFY(z.e.boites.montrees.empty());
}

// What each click on the icon does to the window, shown, hidden into the
// area, or minimised (a desktop without an area), for an icon docked in an
// XEmbed tray and for a StatusNotifierItem, whose panels activate it with a
// single click. The right button opens the icon's own menu, which Qt or the
// panel shows: the window does not open it a second time.
void TestPresence::clicsSurIcone_data()
{
    QTest::addColumn<bool>("sni");
    QTest::addColumn<Etat>("avant");
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("clic");
    QTest::addColumn<Etat>("apres");
    QTest::newRow("clic, cachée") << false << Etat::cachee << QSystemTrayIcon::Trigger << Etat::cachee;
    QTest::newRow("clic, montrée") << false << Etat::montree << QSystemTrayIcon::Trigger << Etat::montree;
    QTest::newRow("bouton du milieu, cachée") << false << Etat::cachee << QSystemTrayIcon::MiddleClick
                                              << Etat::cachee;
    QTest::newRow("bouton droit, cachée") << false << Etat::cachee << QSystemTrayIcon::Context << Etat::cachee;
    QTest::newRow("double clic, cachée") << false << Etat::cachee << QSystemTrayIcon::DoubleClick << Etat::montree;
    QTest::newRow("double clic, montrée") << false << Etat::montree << QSystemTrayIcon::DoubleClick
                                          << Etat::montree;
    QTest::newRow("double clic, réduite") << false << Etat::reduite << QSystemTrayIcon::DoubleClick
                                          << Etat::montree;
    QTest::newRow("élément activé, cachée") << true << Etat::cachee << QSystemTrayIcon::Trigger << Etat::montree;
    QTest::newRow("élément activé, montrée") << true << Etat::montree << QSystemTrayIcon::Trigger << Etat::montree;
    QTest::newRow("élément, activation secondaire") << true << Etat::cachee << QSystemTrayIcon::MiddleClick
                                                    << Etat::cachee;
    QTest::newRow("élément, menu demandé") << true << Etat::cachee << QSystemTrayIcon::Context << Etat::cachee;
}

void TestPresence::clicsSurIcone()
{
    QFETCH(bool, sni);
    QFETCH(Etat, avant);
    QFETCH(QSystemTrayIcon::ActivationReason, clic);
    QFETCH(Etat, apres);

    EssaiZone z;
    z.sni = sni;
    FenetrePrincipale& f = z.ouvrir_montree();
    QCOMPARE(f.icone_zone()->sni(), sni);
    if (avant == Etat::cachee)
        f.hide();
    if (avant == Etat::reduite) {
        z.zone = false;
        f.showMinimized();
        QTest::qWait(0);
        QVERIFY(f.isMinimized());
    }
    emit f.icone()->activated(clic);
    QTest::qWait(0);

    QCOMPARE(f.isVisible(), apres != Etat::cachee);
    QCOMPARE(f.isMinimized(), apres == Etat::reduite);
    QVERIFY(!f.menu_icone->isVisible());
}

// Both "Quitter" ask, whether the window is shown or hidden into the area;
// "&Non" keeps the program and forgets the request.
void TestPresence::quitter_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("cachee");
    QTest::addColumn<bool>("oui");
    for (const char* item : {"item_quitter", "icone_quitter"})
        for (bool cachee : {false, true})
            for (bool oui : {true, false})
                QTest::addRow("%s, %s, %s", item, cachee ? "cachée" : "montrée", oui ? "&Oui" : "&Non")
                    << QString::fromLatin1(item) << cachee << oui;
}

void TestPresence::quitter()
{
    QFETCH(QString, item);
    QFETCH(bool, cachee);
    QFETCH(bool, oui);

    EssaiZone z;
    FenetrePrincipale& f = z.ouvrir_montree();
    if (cachee)
        f.hide();
    QSignalSpy fermee(&f, &FenetrePrincipale::fermee);
    z.e.boites.reponse_suivante = oui;
    f.findChild<QAction*>(item)->trigger();

    QCOMPARE(z.e.boites.montrees.size(), std::size_t{1});
    const Boite& question = z.e.boites.montrees.front();
    QCOMPARE(question.genre, Boite::Genre::question);
    QCOMPARE(question.titre, QStringLiteral("Confirmation"));
    QCOMPARE(question.texte, QStringLiteral("Voulez-vous réellement fermer Rappelune ?"));
    QCOMPARE(fermee.count(), oui ? 1 : 0);
    QCOMPARE(f.isVisible(), !oui && !cachee);
    if (oui)
        return;

    QVERIFY(!f.quitter_demande());
    // The next close through the title bar's box asks nothing.
    QVERIFY(f.close());
    QCOMPARE(z.e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(fermee.count(), 1);
}

void TestPresence::caseDeFermetureSansQuestion()
{
    EssaiZone z;
    FenetrePrincipale& f = z.ouvrir_montree();
    QSignalSpy fermee(&f, &FenetrePrincipale::fermee);
    QVERIFY(f.close());
    QVERIFY(z.e.boites.montrees.empty());
    QCOMPARE(fermee.count(), 1);
    QVERIFY(!f.isVisible());
}

// Minimising hides into the notification area and leaves the window
// unminimised, so that it comes back as it was; without an area it stays in
// the taskbar, minimised.
void TestPresence::reduire_data()
{
    QTest::addColumn<bool>("zone");
    QTest::newRow("zone de notification") << true;
    QTest::newRow("aucune") << false;
}

void TestPresence::reduire()
{
    QFETCH(bool, zone);
    EssaiZone z;
    z.zone = zone;
    FenetrePrincipale& f = z.ouvrir_montree();

    f.setWindowState(f.windowState() | Qt::WindowMinimized);
    QTest::qWait(0);
    QCOMPARE(f.isVisible(), !zone);
    QCOMPARE(f.isMinimized(), !zone);

    f.restaurer();
    QVERIFY(f.isVisible());
    QVERIFY(!f.isMinimized());
    QVERIFY(z.e.boites.montrees.empty());
}

// st.txt at the first paint: the mark, and the window hidden only into a
// notification area; later paints change nothing.
void TestPresence::demarrageCache_data()
{
    QTest::addColumn<bool>("fichier");
    QTest::addColumn<bool>("zone");
    QTest::addColumn<bool>("cachee");
    QTest::newRow("st.txt, zone de notification") << true << true << true;
    QTest::newRow("st.txt, sans zone") << true << false << false;
    QTest::newRow("sans st.txt") << false << true << false;
}

void TestPresence::demarrageCache()
{
    QFETCH(bool, fichier);
    QFETCH(bool, zone);
    QFETCH(bool, cachee);

    EssaiZone z;
    z.zone = zone;
    if (fichier)
        z.e.ecrire(nom_demarrage_cache, "*\r\n");
    FenetrePrincipale& f = z.ouvrir();
    // Nothing is decided before the window is painted.
    QVERIFY(!f.item_demarrer->isChecked());

    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_VERIFY(!f.premier_dessin());
    QTRY_COMPARE(f.isVisible(), !cachee);
    QTest::qWait(0);
    QCOMPARE(f.isVisible(), !cachee);
    QCOMPARE(f.item_demarrer->isChecked(), fichier);

    // Brought back, it stays.
    f.restaurer();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.repaint();
    QTest::qWait(0);
    QVERIFY(f.isVisible());
    QVERIFY(z.e.boites.montrees.empty());
}

// Started hidden on a desktop whose notification area comes after the
// program, as at login: the window waits on screen, then goes into the area,
// unless the user took it in hand meanwhile.
void TestPresence::demarrageCacheZoneTardive_data()
{
    QTest::addColumn<QString>("entre_temps");
    QTest::addColumn<bool>("cachee");
    QTest::newRow("rien") << QString() << true;
    QTest::newRow("éditeur ouvert") << QStringLiteral("Ajouter") << false;
    QTest::newRow("restaurée par un second démarrage") << QStringLiteral("Restaurer") << false;
}

void TestPresence::demarrageCacheZoneTardive()
{
    QFETCH(QString, entre_temps);
    QFETCH(bool, cachee);

    EssaiZone z;
    z.zone = false;
    z.e.ecrire(nom_demarrage_cache, "*\r\n");
    FenetrePrincipale& f = z.ouvrir_montree();
    QVERIFY(f.isVisible());
    QVERIFY(f.item_demarrer->isChecked());
    if (entre_temps == QLatin1String("Ajouter"))
        f.editeur->nouvelle_fiche();
    if (entre_temps == QLatin1String("Restaurer"))
        f.restaurer();

    z.zone = true;
    f.icone_zone()->verifier();
    QVERIFY(f.icone());
    QCOMPARE(f.isVisible(), !cachee);

    // Only the first area counts.
    f.restaurer();
    f.icone_zone()->verifier();
    QVERIFY(f.isVisible());
}

void TestPresence::optionDemarrage()
{
    EssaiZone z;
    FenetrePrincipale& f = z.ouvrir_montree();

    f.item_demarrer->trigger();
    QVERIFY(f.item_demarrer->isChecked());
    QCOMPARE(z.e.lire(nom_demarrage_cache), "*\r\n");
    // The option only acts at the next start.
    QVERIFY(f.isVisible());

    f.item_demarrer->trigger();
    QVERIFY(!f.item_demarrer->isChecked());
    QVERIFY(!z.e.existe(nom_demarrage_cache));

    // A file already gone is no error.
    f.item_demarrer->trigger();
    std::filesystem::remove(z.e.repertoire() / nom_demarrage_cache);
    f.item_demarrer->trigger();
    QVERIFY(!f.item_demarrer->isChecked());
    QVERIFY(z.e.boites.montrees.empty());

    // The next start leaves the window shown.
    FenetrePrincipale& g = z.ouvrir_montree();
    QVERIFY(g.isVisible());
    QVERIFY(!g.item_demarrer->isChecked());
}

void TestPresence::optionDemarrageEchecEcriture()
{
    EssaiZone z;
    FenetrePrincipale& f = z.ouvrir_montree();
    std::filesystem::create_directory(z.e.repertoire() / "st.txt.tmp");
    f.item_demarrer->trigger();

    QCOMPARE(z.e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(z.e.boites.derniere()->genre, Boite::Genre::erreur);
    QCOMPARE(z.e.boites.derniere()->titre, QStringLiteral("Rappelune"));
    QCOMPARE(z.e.boites.derniere()->texte, QStringLiteral("Accès au fichier refusé."));
    QVERIFY(f.item_demarrer->isChecked());
    QVERIFY(!z.e.existe(nom_demarrage_cache));
}

// "Lancer à l'ouverture de session": marked when the user's autostart entry
// is there, written and removed by a click.
void TestPresence::optionSession()
{
#ifdef Q_OS_WIN
    QSKIP("the start at login is a desktop entry on Linux; on Windows demarrage_session_windows_test checks it");
#else
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    EssaiZone z;
    FenetrePrincipale& f = z.ouvrir_montree();
    QStringList options;
    for (QAction* a : f.menu_options->actions())
        options << a->objectName();
    QCOMPARE(options, (QStringList{QString(), "item_demarrer", "item_session", QString(), "item_emplacement"}));
    QCOMPARE(f.item_session->text(), QStringLiteral("Lancer à l'ouverture de session"));
    QVERIFY(f.item_session->isCheckable());
    QVERIFY(!f.item_session->isChecked());

    f.item_session->trigger();
    QVERIFY(f.item_session->isChecked());
    QFile entree(chemin_demarrage_session());
    QVERIFY(entree.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(entree.readAll()), entree_demarrage_session(QCoreApplication::applicationFilePath()));
    entree.close();

    // The next start finds it.
    FenetrePrincipale& g = z.ouvrir_montree();
    QVERIFY(g.item_session->isChecked());
    g.item_session->trigger();
    QVERIFY(!g.item_session->isChecked());
    QVERIFY(!entree.exists());

    // Removed from outside meanwhile: a click writes it.
    g.item_session->setChecked(true);
    g.item_session->trigger();
    QVERIFY(g.item_session->isChecked());
    QVERIFY(entree.exists());
    QVERIFY(z.e.boites.montrees.empty());
#endif
}

// A failure shows the standard error box; the mark says what is on disk.
void TestPresence::optionSessionEchecs()
{
#ifdef Q_OS_WIN
    QSKIP("the start at login is a desktop entry on Linux; on Windows demarrage_session_windows_test checks it");
#else
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    EssaiZone z;
    FenetrePrincipale& f = z.ouvrir_montree();

    QFile(config.filePath(QStringLiteral("autostart"))).open(QIODevice::WriteOnly);
    f.item_session->trigger();
    QCOMPARE(z.e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(z.e.boites.derniere()->genre, Boite::Genre::erreur);
    QCOMPARE(z.e.boites.derniere()->titre, QStringLiteral("Rappelune"));
    QVERIFY(!f.item_session->isChecked());

    QFile::remove(config.filePath(QStringLiteral("autostart")));
    QVERIFY(QDir(config.path()).mkpath(QStringLiteral("autostart/org.rappelune.Rappelune.desktop/x")));
    FenetrePrincipale& g = z.ouvrir_montree();
    QVERIFY(g.item_session->isChecked());
    g.item_session->trigger();
    QCOMPARE(z.e.boites.montrees.size(), std::size_t{2});
    QCOMPARE(z.e.boites.derniere()->genre, Boite::Genre::erreur);
    QVERIFY(g.item_session->isChecked());
#endif
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestPresence)
#include "presence_test.moc"
