#include "instance_unique.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


using rappelune::InstanceUnique;

// The program itself, started twice on one book: the second start hands
// over to the first and ends.
class TestInstanceProgramme : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void laSecondeCopieSeRetire();
    void laPremiereCopieEstAppelee();
    void uneCopieMorteNeBloquePas();

private:
    // A user of its own: data folder and runtime folder in a temporary one.
    QProcess* lancer();
    QString donnees() const { return dossier_->filePath(QStringLiteral("donnees/Rappelune")); }
    QString execution() const { return dossier_->filePath(QStringLiteral("run")); }
    // Waits until the program at `p` holds the book and listens.
    bool tient_le_carnet(const QProcess& p) const;

    std::unique_ptr<QTemporaryDir> dossier_;
    std::vector<std::unique_ptr<QProcess>> lances_;
};

void TestInstanceProgramme::init()
{
    dossier_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dossier_->isValid());
    QVERIFY(QDir(dossier_->path()).mkdir(QStringLiteral("run")));
    QVERIFY(QFile::setPermissions(execution(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestInstanceProgramme::cleanup()
{
    for (auto& p : lances_)
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished();
        }
    lances_.clear();
    dossier_.reset();
}

QProcess* TestInstanceProgramme::lancer()
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dossier_->path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dossier_->filePath(QStringLiteral("donnees")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution());
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(RAPPELUNE_PROGRAMME), {});
    lances_.push_back(std::move(p));
    return lances_.back().get();
}

bool TestInstanceProgramme::tient_le_carnet(const QProcess& p) const
{
    const QString verrou = InstanceUnique(donnees(), execution()).fichier_verrou();
    QString socket = verrou;
    socket.replace(QStringLiteral(".lock"), QStringLiteral(".sock"));
    // The lock file names its holder on its first line.
    return QTest::qWaitFor(
        [&] {
            QFile f(verrou);
            return f.open(QIODevice::ReadOnly) && f.readLine().trimmed().toLongLong() == p.processId()
                   && QFile::exists(socket);
        },
        20000);
}

// The test holds the book as a first copy would: the program started then
// asks it to show itself and ends at once, without error.
void TestInstanceProgramme::laSecondeCopieSeRetire()
{
    QVERIFY(QDir().mkpath(donnees()));
    InstanceUnique premiere(donnees(), execution());
    QVERIFY(premiere.prendre());
    QSignalSpy montrer(&premiere, &InstanceUnique::montrer_demande);

    QProcess* seconde = lancer();
    QVERIFY(seconde->waitForStarted());
    QVERIFY(montrer.wait(20000));
    QVERIFY(seconde->waitForFinished(20000));
    QCOMPARE(seconde->exitStatus(), QProcess::NormalExit);
    QCOMPARE(seconde->exitCode(), 0);
}

// The program started first holds the book and listens: a second start
// ends at once, the first goes on, and it still answers afterwards.
void TestInstanceProgramme::laPremiereCopieEstAppelee()
{
    QProcess* premiere = lancer();
    QVERIFY(premiere->waitForStarted());
    QVERIFY(tient_le_carnet(*premiere));

    QProcess* seconde = lancer();
    QVERIFY(seconde->waitForFinished(20000));
    QCOMPARE(seconde->exitStatus(), QProcess::NormalExit);
    QCOMPARE(seconde->exitCode(), 0);
    QCOMPARE(premiere->state(), QProcess::Running);

    // Another would-be copy is turned away too: the first still listens.
    InstanceUnique troisieme(donnees(), execution());
    QVERIFY(!troisieme.prendre());
    QCOMPARE(premiere->state(), QProcess::Running);
}

// A copy killed outright leaves its lock file and socket behind; the next
// start takes the book over instead of handing over to nobody.
void TestInstanceProgramme::uneCopieMorteNeBloquePas()
{
    QProcess* morte = lancer();
    QVERIFY(morte->waitForStarted());
    QVERIFY(tient_le_carnet(*morte));
    morte->kill();
    QVERIFY(morte->waitForFinished());
    QVERIFY(QFile::exists(InstanceUnique(donnees(), execution()).fichier_verrou()));

    QProcess* suivante = lancer();
    QVERIFY(suivante->waitForStarted());
    QVERIFY(tient_le_carnet(*suivante));
    QCOMPARE(suivante->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestInstanceProgramme)
#include "instance_programme_test.moc"
