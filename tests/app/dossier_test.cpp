#include "carnet/carnet.h"
#include "carnet/listes.h"
#include "chemin_qt.h"
#include "echanges/propositions.h"
#include "stockage/emplacement.h"
#include "stockage/fichier_dates.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace rappelune {

// The book of another folder for one run: `--dossier DOSSIER` beside the
// commands that read the book, as a script runs them, without a display.
class TestDossier : public QObject {
    Q_OBJECT

private slots:
    void init();
    void lit_le_carnet_du_dossier_data();
    void lit_le_carnet_du_dossier();
    void dossier_introuvable();
    void connu_de_l_aide();

private:
    // Stores a book of one entry, on tomorrow's date, named `prenom_`.
    static void stocker(const QString& dossier, const char* prenom_);
    QProcess* lancer(const QStringList& arguments);

    QTemporaryDir racine_;
    QProcess programme_;
};

void TestDossier::stocker(const QString& dossier, const char* prenom_)
{
    QDir().mkpath(dossier);
    const QDate demain = QDate::currentDate().addDays(1);
    Carnet c;
    ajouter_entrees(c, {ligne_saisie(prenom_, "Durand", "", "", "", std::to_string(demain.day()), demain.month(),
                                     mois[static_cast<std::size_t>(demain.month() - 1)], actions[3], delais[0],
                                     raisons[0])});
    sauver(c, en_chemin(dossier));
}

QProcess* TestDossier::lancer(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(variable));
    env.insert(QStringLiteral("XDG_DATA_HOME"), racine_.filePath(QStringLiteral("donnees")));
    env.insert(QStringLiteral("HOME"), racine_.path());
    programme_.setProcessEnvironment(env);
    programme_.start(QStringLiteral(RAPPELUNE_PROGRAMME), arguments);
    if (!programme_.waitForFinished(60000))
        return nullptr;
    return &programme_;
}

// Three books: the data folder's, the remembered one's, and the one named
// on the command line.
void TestDossier::init()
{
    QVERIFY(racine_.isValid());
    stocker(racine_.filePath(QStringLiteral("donnees/Rappelune")), "Maison");
    stocker(racine_.filePath(QStringLiteral("partage")), "Partage");
    stocker(racine_.filePath(QStringLiteral("cle usb")), "Cle");
}

void TestDossier::lit_le_carnet_du_dossier_data()
{
    QTest::addColumn<bool>("retenu");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("lu");
    // The data folder on Windows is the shell's, which the test does not
    // choose.
#ifndef Q_OS_WIN
    QTest::newRow("the data folder") << false << QString() << QStringLiteral("Maison");
    QTest::newRow("the remembered folder") << true << QString() << QStringLiteral("Partage");
#endif
    QTest::newRow("--dossier") << false << QStringLiteral("cle usb") << QStringLiteral("Cle");
    QTest::newRow("--dossier over the remembered one") << true << QStringLiteral("cle usb") << QStringLiteral("Cle");
}

void TestDossier::lit_le_carnet_du_dossier()
{
    QFETCH(bool, retenu);
    QFETCH(QString, dossier);
    QFETCH(QString, lu);
    if (retenu)
        ecrire_emplacement(en_chemin(racine_.filePath(QStringLiteral("donnees/Rappelune"))),
                           en_chemin(racine_.filePath(QStringLiteral("partage"))));
    QStringList avec_dossier;
    if (!dossier.isEmpty())
        avec_dossier << QStringLiteral("--dossier") << racine_.filePath(dossier);

    QProcess* p = lancer(QStringList{QStringLiteral("--prochains"), QStringLiteral("3")} + avec_dossier);
    QVERIFY(p);
    QCOMPARE(p->exitCode(), 0);
    const QString sortie = QString::fromUtf8(p->readAllStandardOutput());
    QVERIFY2(sortie.contains(lu) && sortie.count(QLatin1Char('\n')) == 1, qPrintable(sortie));

    const QString agenda = racine_.filePath(QStringLiteral("agenda.ics"));
    p = lancer(avec_dossier + QStringList{QStringLiteral("--exporter"), agenda});
    QVERIFY(p);
    QCOMPARE(p->exitCode(), 0);
    QFile fichier(agenda);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray ics = fichier.readAll();
    QVERIFY2(ics.contains(lu.toUtf8()) && ics.count("BEGIN:VEVENT") == 1, ics.constData());
}

// A folder that is not there is refused, not made.
void TestDossier::dossier_introuvable()
{
    const QString absent = racine_.filePath(QStringLiteral("absent"));
    for (const QStringList& commande :
         {QStringList{QStringLiteral("--prochains")}, QStringList{QStringLiteral("--exporter"), QStringLiteral("a.ics")},
          QStringList{}}) {
        QProcess* p = lancer(commande + QStringList{QStringLiteral("--dossier"), absent});
        QVERIFY(p);
        QCOMPARE(p->exitCode(), 2);
        const QString erreurs = QString::fromUtf8(p->readAllStandardError());
        QVERIFY2(erreurs.contains(QStringLiteral("Dossier introuvable : ") + absent), qPrintable(erreurs));
        QVERIFY(!QFileInfo::exists(absent));
    }
}

void TestDossier::connu_de_l_aide()
{
    QProcess* p = lancer({QStringLiteral("--help")});
    QVERIFY(p);
    QCOMPARE(p->exitCode(), 0);
    const QString aide = QString::fromUtf8(p->readAllStandardOutput());
    QVERIFY2(aide.contains(QStringLiteral("--dossier <DOSSIER>")), qPrintable(aide));
}

} // namespace rappelune

QTEST_GUILESS_MAIN(rappelune::TestDossier)
#include "dossier_test.moc"
