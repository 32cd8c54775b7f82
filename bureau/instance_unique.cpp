#include "instance_unique.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace rappelune {

namespace {

constexpr int delai_ms = 2000;
const QByteArray message_montrer = QByteArrayLiteral("montrer\n");
// Followed by the file's path, percent-encoded UTF-8, so that it holds no
// line break.
const QByteArray message_importer = QByteArrayLiteral("importer ");

} // namespace

InstanceUnique::InstanceUnique(const QString& dossier, const QString& repertoire_verrou, QObject* parent)
    : QObject(parent)
{
    base_ = repertoire_verrou;
    if (base_.isEmpty())
        base_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base_.isEmpty())
        base_ = QDir::tempPath();
    nommer(dossier);
    connect(&serveur_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connexion = serveur_.nextPendingConnection()) {
            connect(connexion, &QLocalSocket::disconnected, connexion, &QObject::deleteLater);
            connect(connexion, &QLocalSocket::readyRead, this, [this, connexion] { lire(connexion); });
        }
    });
}

InstanceUnique::~InstanceUnique() = default;

void InstanceUnique::nommer(const QString& dossier)
{
    const QByteArray empreinte =
        QCryptographicHash::hash(QDir(dossier).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString nom = QStringLiteral("rappelune-") + QString::fromLatin1(empreinte);
    verrou_fichier_ = QDir(base_).filePath(nom + QStringLiteral(".lock"));
    verrou_ = std::make_unique<QLockFile>(verrou_fichier_);
    // Only a dead holder makes the lock stale, however old it is.
    verrou_->setStaleLockTime(0);
#ifdef Q_OS_WIN
    nom_serveur_ = nom;
#else
    nom_serveur_ = QDir(base_).filePath(nom + QStringLiteral(".sock"));
#endif
}

bool InstanceUnique::changer_dossier(const QString& dossier)
{
    // The new lock is taken before the old one goes: a refusal leaves this
    // copy as it was.
    auto ancien = std::move(verrou_);
    const QString ancien_fichier = verrou_fichier_;
    const QString ancien_serveur = nom_serveur_;
    nommer(dossier);
    if (verrou_fichier_ == ancien_fichier) {
        verrou_ = std::move(ancien);
        return true;
    }
    if (!prendre_verrou()) {
        verrou_ = std::move(ancien);
        verrou_fichier_ = ancien_fichier;
        nom_serveur_ = ancien_serveur;
        return false;
    }
    serveur_.close();
    ancien.reset();
    QLocalServer::removeServer(nom_serveur_);
    serveur_.listen(nom_serveur_);
    return true;
}

void InstanceUnique::lire(QLocalSocket* connexion)
{
    while (connexion->canReadLine()) {
        const QByteArray ligne = connexion->readLine();
        if (ligne == message_montrer) {
            emit montrer_demande();
        } else if (ligne.startsWith(message_importer) && ligne.endsWith('\n')) {
            const QByteArray code = ligne.mid(message_importer.size()).chopped(1);
            const QString fichier = QString::fromUtf8(QByteArray::fromPercentEncoding(code));
            if (!fichier.isEmpty())
                emit importer_demande(fichier);
        }
    }
}

bool InstanceUnique::prendre(const QString& fichier)
{
    // Another copy may hold the lock and still be starting, not yet
    // listening, or may have just died: try both for a while before giving
    // up. Either way this copy must not run beside a living one.
    const QByteArray message =
        fichier.isEmpty() ? message_montrer : message_importer + fichier.toUtf8().toPercentEncoding() + '\n';
    QDeadlineTimer fin(delai_ms);
    while (!prendre_verrou()) {
        if (signaler_premiere(message) || fin.hasExpired())
            return false;
        QThread::msleep(100);
    }
    // Holding the lock, any socket left behind is a dead copy's.
    QLocalServer::removeServer(nom_serveur_);
    serveur_.setSocketOptions(QLocalServer::UserAccessOption);
    serveur_.listen(nom_serveur_);
    return true;
}

bool InstanceUnique::prendre_verrou()
{
    if (verrou_->tryLock(0))
        return true;
#ifdef Q_OS_WIN
    // Qt tells a dead holder by the process id written in the lock file, but
    // Windows soon gives that id to another process, which may even be
    // another copy of the program on another book. The holder keeps the file
    // open without sharing its deletion, so the file can be removed only
    // once its holder has ended: that is the sure sign.
    if (QFile::remove(verrou_fichier_))
        return verrou_->tryLock(0);
#endif
    return false;
}

bool InstanceUnique::signaler_premiere(const QByteArray& message)
{
    QLocalSocket connexion;
    connexion.connectToServer(nom_serveur_);
    if (!connexion.waitForConnected(delai_ms))
        return false;
    connexion.write(message);
    const bool ecrit = connexion.waitForBytesWritten(delai_ms);
    connexion.disconnectFromServer();
    return ecrit;
}

} // namespace rappelune
