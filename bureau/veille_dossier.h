#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace rappelune {

// Watches the book's folder for another program's change (a sync engine
// bringing another machine's book) and says so once the folder has been
// quiet for a while: an engine writes a temporary file, then renames it over
// the book, and may leave the book missing for a moment in between. The
// folder is watched, not the file alone, whose watch an engine's rename
// drops; the book's files are watched as well, added again after each
// event, for the changes in place that a folder's watch does not see.
class VeilleDossier : public QObject {
    Q_OBJECT
public:
    // `calme_ms`: how long the folder stays quiet before `calme` is said.
    explicit VeilleDossier(const QString& dossier, int calme_ms = 500, QObject* parent = nullptr);

    // Watches another folder from now on.
    void changer_dossier(const QString& dossier);
    const QString& dossier() const { return dossier_; }
    // The quiet's timer, for tests that go faster than real time.
    QTimer* attente() { return &attente_; }

signals:
    // Something changed in the folder, and nothing since for a while.
    void calme();

private:
    void suivre();
    void evenement();

    QString dossier_;
    QFileSystemWatcher veille_;
    QTimer attente_;
};

} // namespace rappelune
