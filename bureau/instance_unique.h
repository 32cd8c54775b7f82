#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace rappelune {

// One running copy per data folder: two copies would show the same notices
// twice and overwrite each other's saves. The first copy holds a lock file
// and listens on a local socket; a later one asks it to show its window, or
// to import the file it was given, and steps aside. A lock left by a crashed
// copy is taken over.
class InstanceUnique : public QObject {
    Q_OBJECT
public:
    // `dossier` is the data folder; `repertoire_verrou` where the lock and
    // the socket live (the user's runtime folder when empty).
    explicit InstanceUnique(const QString& dossier, const QString& repertoire_verrou = {}, QObject* parent = nullptr);
    ~InstanceUnique() override;

    // True when this copy is the first one, and from then on listens.
    // False when another copy runs; it has been asked to show itself, or to
    // import `fichier` (an absolute path) when there is one.
    bool prendre(const QString& fichier = {});

    QString fichier_verrou() const { return verrou_fichier_; }

signals:
    // Another copy was started: show the main window.
    void montrer_demande();
    // Another copy was started with a file to import.
    void importer_demande(const QString& fichier);

private:
    bool prendre_verrou();
    bool signaler_premiere(const QByteArray& message);
    void lire(QLocalSocket* connexion);

    QString nom_serveur_;
    QString verrou_fichier_;
    std::unique_ptr<QLockFile> verrou_;
    QLocalServer serveur_;
};

} // namespace rappelune
