#include "icone_zone.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(rappelune::Hotes)

namespace rappelune {

// The icon against a desktop whose notification areas the test sets.
class TestIconeZone : public QObject {
    Q_OBJECT

private slots:
    void attendUneZone_data();
    void attendUneZone();
    void disponibleSelonSonGenre_data();
    void disponibleSelonSonGenre();
    void retireeNAttendPlus();
};

void TestIconeZone::attendUneZone_data()
{
    QTest::addColumn<Hotes>("arrivee");
    QTest::addColumn<bool>("sni");
    QTest::newRow("un panneau StatusNotifierItem") << Hotes{true, false} << true;
    QTest::newRow("une zone XEmbed") << Hotes{false, true} << false;
    // Qt makes a StatusNotifierItem whenever the watcher is there.
    QTest::newRow("les deux") << Hotes{true, true} << true;
}

// Nothing is made before an area is there; the first one gets the icon,
// made once, with the menu, and says which kind it is.
void TestIconeZone::attendUneZone()
{
    QFETCH(Hotes, arrivee);
    QFETCH(bool, sni);

    Hotes hotes;
    QMenu menu;
    IconeZone zone([&] { return hotes; }, QIcon(), QStringLiteral("Rappelune"), &menu);
    QSignalSpy arrivees(&zone, &IconeZone::arrivee);
    zone.afficher();
    zone.verifier();
    QVERIFY(!zone.icone());
    QVERIFY(!zone.disponible());

    hotes = arrivee;
    zone.verifier();
    QSystemTrayIcon* icone = zone.icone();
    QVERIFY(icone);
    QVERIFY(icone->isVisible());
    QCOMPARE(icone->toolTip(), QStringLiteral("Rappelune"));
    QCOMPARE(icone->contextMenu(), &menu);
    QCOMPARE(zone.sni(), sni);
    QVERIFY(zone.disponible());
    QCOMPARE(arrivees.count(), 1);

    // A panel that comes again (restarted) keeps the same icon.
    zone.verifier();
    QCOMPARE(zone.icone(), icone);
    QCOMPARE(arrivees.count(), 1);

    QSignalSpy activations(&zone, &IconeZone::activee);
    emit icone->activated(QSystemTrayIcon::Trigger);
    QCOMPARE(activations.count(), 1);
}

// Qt settles the icon's kind once: a StatusNotifierItem is only seen where a
// watcher is, a docked icon only where a tray is.
void TestIconeZone::disponibleSelonSonGenre_data()
{
    QTest::addColumn<Hotes>("creation");
    QTest::addColumn<Hotes>("ensuite");
    QTest::addColumn<bool>("disponible");
    QTest::newRow("élément, panneau parti") << Hotes{true, false} << Hotes{false, false} << false;
    QTest::newRow("élément, plus qu'une zone XEmbed") << Hotes{true, false} << Hotes{false, true} << false;
    QTest::newRow("élément, panneau revenu") << Hotes{true, false} << Hotes{true, false} << true;
    QTest::newRow("ancrée, zone partie") << Hotes{false, true} << Hotes{false, false} << false;
    QTest::newRow("ancrée, plus qu'un panneau") << Hotes{false, true} << Hotes{true, false} << false;
    QTest::newRow("ancrée, zone et panneau") << Hotes{false, true} << Hotes{true, true} << true;
}

void TestIconeZone::disponibleSelonSonGenre()
{
    QFETCH(Hotes, creation);
    QFETCH(Hotes, ensuite);
    QFETCH(bool, disponible);

    Hotes hotes = creation;
    QMenu menu;
    IconeZone zone([&] { return hotes; }, QIcon(), QStringLiteral("Rappelune"), &menu);
    zone.afficher();
    QVERIFY(zone.icone());
    hotes = ensuite;
    QCOMPARE(zone.disponible(), disponible);
}

void TestIconeZone::retireeNAttendPlus()
{
    Hotes hotes;
    QMenu menu;
    IconeZone zone([&] { return hotes; }, QIcon(), QStringLiteral("Rappelune"), &menu);
    zone.afficher();
    zone.retirer();
    hotes.classique = true;
    zone.verifier();
    QVERIFY(!zone.icone());

    zone.afficher();
    QVERIFY(zone.icone());
    zone.retirer();
    QVERIFY(!zone.icone()->isVisible());
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestIconeZone)
#include "icone_zone_test.moc"
