#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace rappelune {

// One running copy per book's folder on this machine: two copies would show the same notices
// twice and overwrite each other's saves. The first copy holds a lock file
// and listens on a local socket; a later one asks it to show its window, or
// to import the file it was given, and steps aside. A lock left by a crashed
// copy is taken over. The lock lives in the machine's runtime folder, never
// in the book's, which a sync engine may carry to other machines.
class InstanceUnique : public QObject {
    Q_OBJECT
public:
    // `dossier` is the book's folder; `repertoire_verrou` where the lock and
    // the socket live (the user's runtime folder when empty).
    explicit InstanceUnique(const QString& dossier, const QString& repertoire_verrou = {}, QObject* parent = nullptr);
    ~InstanceUnique() override;

    // True when this copy is the first one, and from then on listens.
    // False when another copy runs; it has been asked to show itself, or to
    // import `fichier` (an absolute path) when there is one.
    bool prendre(const QString& fichier = {});

    QString fichier_verrou() const { return verrou_fichier_; }

    // Once taken: the book moved to `dossier`, the lock and the socket go
    // with it. False, keeping the first ones, when another copy runs on the
    // book of `dossier`.
    bool changer_dossier(const QString& dossier);

signals:
    // Another copy was started: show the main window.
    void montrer_demande();
    // Another copy was started with a file to import.
    void importer_demande(const QString& fichier);

private:
    void nommer(const QString& dossier);
    bool prendre_verrou();
    bool signaler_premiere(const QByteArray& message);
    void lire(QLocalSocket* connexion);

    QString base_;
    QString nom_serveur_;
    QString verrou_fichier_;
    std::unique_ptr<QLockFile> verrou_;
    QLocalServer serveur_;
};

} // namespace rappelune
