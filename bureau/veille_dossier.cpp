#include "veille_dossier.h"

#include <QDir>
#include <QFileInfo>

namespace rappelune {

namespace {

// The book's two files, as they are named in its folder.
const char* const fichiers_carnet[] = {"dates.txt", "annees.txt"};

} // namespace

VeilleDossier::VeilleDossier(const QString& dossier, int calme_ms, QObject* parent) : QObject(parent)
{
    attente_.setSingleShot(true);
    attente_.setInterval(calme_ms);
    connect(&attente_, &QTimer::timeout, this, &VeilleDossier::calme);
    connect(&veille_, &QFileSystemWatcher::directoryChanged, this, &VeilleDossier::evenement);
    connect(&veille_, &QFileSystemWatcher::fileChanged, this, &VeilleDossier::evenement);
    changer_dossier(dossier);
}

void VeilleDossier::changer_dossier(const QString& dossier)
{
    if (const QStringList suivis = veille_.files() + veille_.directories(); !suivis.isEmpty())
        veille_.removePaths(suivis);
    dossier_ = dossier;
    suivre();
}

// A path already watched is refused quietly; one that is missing now (the
// book between an engine's delete and its rename) is added at the next event.
void VeilleDossier::suivre()
{
    if (dossier_.isEmpty())
        return;
    if (!veille_.directories().contains(dossier_) && QFileInfo(dossier_).isDir())
        veille_.addPath(dossier_);
    const QDir dossier(dossier_);
    for (const char* nom : fichiers_carnet) {
        const QString chemin = dossier.filePath(QString::fromLatin1(nom));
        if (!veille_.files().contains(chemin) && QFileInfo::exists(chemin))
            veille_.addPath(chemin);
    }
}

void VeilleDossier::evenement()
{
    suivre();
    attente_.start();
}

} // namespace rappelune
