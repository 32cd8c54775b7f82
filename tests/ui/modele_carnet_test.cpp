#include "modele_carnet.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace rappelune {

class TestModeleCarnet : public QObject {
    Q_OBJECT

private slots:
    // View row k is book row k + 1; the title row is the header.
    void vueSurLeCarnet()
    {
        Carnet c;
        c.ecrire(1, prenom, "H\xe9l\xe8ne");
        ModeleCarnet m(c);
        QAbstractItemModelTester testeur(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.columnCount(), nb_colonnes);
        QCOMPARE(m.index(0, prenom).data().toString(), QStringLiteral("Hélène"));
        QCOMPARE(m.headerData(prenom, Qt::Horizontal).toString(), QStringLiteral("Prénom"));
        QCOMPARE(m.headerData(cle_date, Qt::Horizontal).toString(), QString());
        QVERIFY(!m.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!(m.flags(m.index(0, prenom)) & Qt::ItemIsEditable));
        QVERIFY(m.flags(m.index(0, prenom)) & Qt::ItemIsSelectable);
    }

    // Each change reaches the view with the right notification, under the
    // model tester's checks.
    void changementsNotifies()
    {
        Carnet c;
        ModeleCarnet m(c);
        QAbstractItemModelTester testeur(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserees(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy retirees(&m, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changees(&m, &QAbstractItemModel::dataChanged);

        // The blank row of an empty book is reused, then rows are appended.
        QCOMPARE(m.ligne_pour_ajout(), 1);
        QCOMPARE(inserees.size(), 0);
        c.remplir_ligne(1, "b", "", "", "", "", "2", 1, "Janvier", "", "", "");
        m.ligne_ecrite(1);
        QCOMPARE(changees.size(), 1);
        QCOMPARE(changees.front().at(0).toModelIndex(), m.index(0, 0));
        QCOMPARE(changees.front().at(1).toModelIndex(), m.index(0, nb_colonnes - 1));
        QCOMPARE(m.ligne_pour_ajout(), 2);
        QCOMPARE(inserees.size(), 1);
        QCOMPARE(m.rowCount(), 2);
        c.remplir_ligne(2, "a", "", "", "", "", "1", 1, "Janvier", "", "", "");
        m.ligne_ecrite(2);

        // A sort keeps the view's rows where they are, on new contents.
        const QPersistentModelIndex courant = m.index(1, prenom);
        QSignalSpy rangement(&m, &QAbstractItemModel::layoutChanged);
        m.trier([&] { c.trier(prenom); });
        QCOMPARE(rangement.size(), 1);
        QCOMPARE(courant.row(), 1);
        QCOMPARE(courant.data().toString(), QStringLiteral("b"));

        m.supprimer(1);
        QCOMPARE(retirees.size(), 1);
        QCOMPARE(m.rowCount(), 1);
        // The only entry is blanked, not removed.
        m.supprimer(1);
        QCOMPARE(retirees.size(), 1);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.index(0, prenom).data().toString(), QString());
        m.supprimer(5);
        QCOMPARE(m.rowCount(), 1);

        QSignalSpy remise(&m, &QAbstractItemModel::modelReset);
        m.recharger([&] {
            c.ajouter_ligne();
            c.ajouter_ligne();
        });
        QCOMPARE(remise.size(), 1);
        QCOMPARE(m.rowCount(), 3);
    }
};

} // namespace rappelune

QTEST_GUILESS_MAIN(rappelune::TestModeleCarnet)
#include "modele_carnet_test.moc"
