#include "pile_avis.h"

#include <QTest>

#include <vector>

namespace rappelune {

class TestPileAvis : public QObject {
    Q_OBJECT

private slots:
    void coin_data()
    {
        QTest::addColumn<QRect>("zone");
        QTest::addColumn<QSize>("cadre");
        QTest::addColumn<int>("rang");
        QTest::addColumn<QPoint>("coin");
        // A 1280 x 800 screen with a 28-pixel panel at the bottom; notices of
        // 314 x 54 with their frame: 14 to a column, 4 columns.
        const QRect zone(0, 0, 1280, 772);
        const QSize cadre(314, 54);
        QTest::newRow("premier") << zone << cadre << 1 << QPoint(1280 - 314 - 1, 772 - 54);
        QTest::newRow("second") << zone << cadre << 2 << QPoint(965, 772 - 108);
        QTest::newRow("haut de la colonne") << zone << cadre << 14 << QPoint(965, 772 - 14 * 54);
        QTest::newRow("deuxi\xc3\xa8me colonne") << zone << cadre << 15 << QPoint(965 - 314, 718);
        QTest::newRow("quatri\xc3\xa8me colonne") << zone << cadre << 43 << QPoint(965 - 3 * 314, 718);
        QTest::newRow("reprise \xc3\xa0 la premi\xc3\xa8re") << zone << cadre << 57 << QPoint(965, 718);
        // With a panel at the top the corner is the size's, the top the
        // work area's own: 13 to a column.
        const QRect haut = zone_avis(QRect(0, 28, 1280, 772));
        QTest::newRow("panneau en haut") << haut << cadre << 1 << QPoint(965, 718);
        QTest::newRow("panneau en haut, haut de colonne") << haut << cadre << 13 << QPoint(965, 772 - 13 * 54);
        QTest::newRow("panneau en haut, colonne suivante") << haut << cadre << 14 << QPoint(651, 718);
        // A notice larger than the zone: all in the same corner.
        QTest::newRow("zone minuscule") << QRect(0, 0, 100, 20) << cadre << 3 << QPoint(99 - 314, 20 - 54);
    }

    void coin()
    {
        QFETCH(QRect, zone);
        QFETCH(QSize, cadre);
        QFETCH(int, rang);
        QFETCH(QPoint, coin);
        QCOMPARE(coin_avis(zone, cadre, rang), coin);
    }

    // Notices of different sizes, placed one after the other: each sits on
    // the one below, right edges aligned; a new column starts left of the
    // widest notice of the last; one that fits no column starts over.
    void pile_diverse()
    {
        const QRect zone(0, 0, 1280, 200);
        const std::vector<QSize> cadres{{314, 54}, {520, 80}, {314, 54}, {314, 54}, {900, 150}, {314, 54}};
        const QPoint coins[] = {
            {1279 - 314, 200 - 54}, {1279 - 520, 146 - 80}, {1279 - 314, 66 - 54},
            // Left of the 520-pixel one.
            {759 - 314, 146},
            // 900 pixels left of that column would cross the zone's left edge.
            {1279 - 900, 200 - 150},
            {379 - 314, 146},
        };
        for (std::size_t n = 1; n <= cadres.size(); ++n)
            QCOMPARE(coin_avis(zone, std::vector<QSize>(cadres.begin(), cadres.begin() + static_cast<long>(n))),
                     coins[n - 1]);
    }

    void zone_data()
    {
        QTest::addColumn<QRect>("zone_travail");
        QTest::addColumn<QRect>("zone");
        QTest::newRow("panneau en bas") << QRect(0, 0, 1280, 772) << QRect(0, 0, 1280, 772);
        QTest::newRow("panneau en haut") << QRect(0, 28, 1280, 772) << QRect(0, 28, 1280, 744);
        QTest::newRow("panneau \xc3\xa0 gauche") << QRect(50, 0, 1230, 800) << QRect(50, 0, 1180, 800);
        QTest::newRow("\xc3\xa9" "cran \xc3\xa0 droite d'un autre") << QRect(1920, 0, 1280, 772)
                                                                     << QRect(1920, 0, 1280, 772);
    }

    void zone()
    {
        QFETCH(QRect, zone_travail);
        QFETCH(QRect, zone);
        QCOMPARE(zone_avis(zone_travail), zone);
    }

    // However many notices come, each is whole inside the zone, none
    // overlaps another until the columns are full, and each sits on the one
    // before or starts a column at the bottom, left of the last.
    void pile_data()
    {
        QTest::addColumn<QRect>("zone");
        QTest::addColumn<QSize>("cadre");
        QTest::newRow("openbox") << QRect(0, 0, 1280, 772) << QSize(314, 54);
        QTest::newRow("mutter") << QRect(0, 32, 1280, 768) << QSize(312, 67);
        QTest::newRow("sans cadre") << QRect(0, 0, 800, 800) << QSize(312, 32);
        QTest::newRow("tout juste") << QRect(0, 0, 313, 64) << QSize(312, 32);
    }

    void pile()
    {
        QFETCH(QRect, zone);
        QFETCH(QSize, cadre);
        const int par_colonne = zone.height() / cadre.height();
        const int places = par_colonne * ((zone.width() - 1) / cadre.width());
        std::vector<QRect> avis;
        for (int rang = 1; rang <= places; ++rang) {
            const QRect r(coin_avis(zone, cadre, rang), cadre);
            QVERIFY2(zone.contains(r), qPrintable(QStringLiteral("notice %1 outside").arg(rang)));
            for (const QRect& autre : avis)
                QVERIFY2(!autre.intersects(r), qPrintable(QStringLiteral("notice %1 overlaps").arg(rang)));
            if (rang == 1) {
                QCOMPARE(r.right(), zone.right() - 1);
                QCOMPARE(r.bottom(), zone.bottom());
            } else if ((rang - 1) % par_colonne != 0) {
                QCOMPARE(r.bottomLeft(), avis.back().topLeft() - QPoint(0, 1));
            } else {
                QCOMPARE(r.right(), avis.back().left() - 1);
                QCOMPARE(r.bottom(), zone.bottom());
            }
            avis.push_back(r);
        }
        // Then the stack starts over, still inside.
        QCOMPARE(coin_avis(zone, cadre, places + 1), avis.front().topLeft());
    }
};

} // namespace rappelune

QTEST_APPLESS_MAIN(rappelune::TestPileAvis)
#include "pile_avis_test.moc"
