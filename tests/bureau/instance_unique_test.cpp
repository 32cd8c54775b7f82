#include "instance_unique.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using rappelune::InstanceUnique;

// A second copy is another program, whose attempt runs beside the first
// copy's event loop. On Windows, where the socket is a named pipe without a
// buffer, a write waits for the reader: made from the first copy's own
// thread it would never be read.
static bool prendre_a_cote(const QString& dossier, const QString& verrous, const QString& fichier = {})
{
    std::atomic<bool> fini = false;
    bool pris = true;
    std::thread autre([&] {
        InstanceUnique seconde(dossier, verrous);
        pris = seconde.prendre(fichier);
        fini = true;
    });
    while (!fini)
        QTest::qWait(10);
    autre.join();
    return pris;
}

class InstanceUniqueTest : public QObject {
    Q_OBJECT
private slots:
    void laSecondeCopieFaitMontrerLaPremiere()
    {
        QTemporaryDir verrous;
        InstanceUnique premiere(QStringLiteral("/donnees/a"), verrous.path());
        QVERIFY(premiere.prendre());
        QSignalSpy montrer(&premiere, &InstanceUnique::montrer_demande);

        QVERIFY(!prendre_a_cote(QStringLiteral("/donnees/a"), verrous.path()));
        QVERIFY(montrer.count() == 1 || montrer.wait(5000));
        QCOMPARE(montrer.count(), 1);

        // Another data folder is another book: it runs beside.
        InstanceUnique autre(QStringLiteral("/donnees/b"), verrous.path());
        QVERIFY(autre.prendre());
    }

    // The book moved: the lock goes with it, unless another copy runs on
    // the book there; a copy started on the old folder then runs.
    void leVerrouSuitLeCarnet()
    {
        QTemporaryDir verrous;
        InstanceUnique premiere(QStringLiteral("/carnets/a"), verrous.path());
        QVERIFY(premiere.prendre());
        InstanceUnique autre(QStringLiteral("/carnets/b"), verrous.path());
        QVERIFY(autre.prendre());

        const QString avant = premiere.fichier_verrou();
        QVERIFY(!premiere.changer_dossier(QStringLiteral("/carnets/b")));
        QCOMPARE(premiere.fichier_verrou(), avant);
        QVERIFY(!prendre_a_cote(QStringLiteral("/carnets/a"), verrous.path()));

        QVERIFY(premiere.changer_dossier(QStringLiteral("/carnets/c")));
        QSignalSpy montrer(&premiere, &InstanceUnique::montrer_demande);
        QVERIFY(!prendre_a_cote(QStringLiteral("/carnets/c"), verrous.path()));
        QVERIFY(montrer.count() == 1 || montrer.wait(5000));
        InstanceUnique revenue(QStringLiteral("/carnets/a"), verrous.path());
        QVERIFY(revenue.prendre());
    }

    void laSecondeCopieDonneSonFichierAImporter()
    {
        QTemporaryDir verrous;
        InstanceUnique premiere(QStringLiteral("/donnees/a"), verrous.path());
        QVERIFY(premiere.prendre());
        QSignalSpy montrer(&premiere, &InstanceUnique::montrer_demande);
        QSignalSpy importer(&premiere, &InstanceUnique::importer_demande);

        // Any character a file name may hold, a line break included.
        const QString fichier = QStringLiteral("/tmp/Łukasz et 100%\nmontrer/contacts.vcf");
        QVERIFY(!prendre_a_cote(QStringLiteral("/donnees/a"), verrous.path(), fichier));
        QVERIFY(importer.count() == 1 || importer.wait(5000));
        QCOMPARE(importer.count(), 1);
        QCOMPARE(importer.at(0).at(0).toString(), fichier);
        QCOMPARE(montrer.count(), 0);
    }

    void unVerrouAbandonneNeBloquePas()
    {
        QTemporaryDir verrous;
        InstanceUnique sonde(QStringLiteral("/donnees/a"), verrous.path());
        const QString fichier = sonde.fichier_verrou();

        // A copy that died holding the lock leaves its lock file behind,
        // naming the copy's process.
        QByteArray contenu;
        {
            QLockFile morte(fichier);
            QVERIFY(morte.tryLock(0));
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::ReadOnly));
            contenu = f.readAll();
        }
        QVERIFY(contenu.contains('\n'));
#ifdef Q_OS_WIN
        // Windows soon gives a dead process's number to another one, at
        // worst of the same name: the number is left as it is, this living
        // test's own.
#else
        // Linux gives it again only after a long while: here it names no
        // process any more.
        QProcess mort;
        mort.start(QStringLiteral("sleep"), {QStringLiteral("0")});
        QVERIFY(mort.waitForStarted());
        const qint64 pid = mort.processId();
        QVERIFY(mort.waitForFinished());
        contenu.replace(0, contenu.indexOf('\n'), QByteArray::number(pid));
#endif
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();

        QVERIFY(sonde.prendre());
        // And the lock taken over holds against the next copy.
        QVERIFY(!prendre_a_cote(QStringLiteral("/donnees/a"), verrous.path()));
    }
};

QTEST_GUILESS_MAIN(InstanceUniqueTest)
#include "instance_unique_test.moc"
