#include "demarrage_session.h"

#include "stockage/fichier_sur.h"
#include "texte/erreurs.h"

#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace rappelune {

namespace {

namespace fs = std::filesystem;

fs::path chemin_fs(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

[[noreturn]] void echec(const std::error_code& e) { throw ErreurFichier::depuis_errno(e.value()); }

} // namespace

QString chemin_demarrage_session()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/org.rappelune.Rappelune.desktop");
}

bool demarrage_session()
{
    std::error_code e;
    return fs::exists(fs::symlink_status(chemin_fs(chemin_demarrage_session()), e));
}

void creer_demarrage_session(const QString& programme)
{
    const fs::path chemin = chemin_fs(chemin_demarrage_session());
    std::error_code e;
    fs::create_directories(chemin.parent_path(), e);
    if (e)
        echec(e);
    ecrire_fichier(chemin, entree_demarrage_session(programme).toStdString());
}

void supprimer_demarrage_session()
{
    std::error_code e;
    fs::remove(chemin_fs(chemin_demarrage_session()), e);
    if (e)
        echec(e);
}

QString entree_demarrage_session(const QString& programme)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Rappelune\n"
                          "Comment=Rappel des anniversaires et des fêtes\n"
                          "Exec=%1\n"
                          "Icon=org.rappelune.Rappelune\n"
                          "Terminal=false\n")
        .arg(commande_exec(programme));
}

QString commande_exec(const QString& programme)
{
    // A path with any of the characters the format reserves is quoted, and
    // inside the quotes '"', '`', '$' and '\' are escaped.
    static const QString reserves = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool citer = false;
    for (const QChar c : programme)
        citer = citer || reserves.contains(c);
    QString argument;
    for (const QChar c : programme) {
        if (citer && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            argument += u'\\';
        // '%' would start a field code.
        argument += c == u'%' ? QStringLiteral("%%") : QString(c);
    }
    if (citer)
        argument = u'"' + argument + u'"';

    // Then the escapes of any string value, which readers undo first.
    QString valeur;
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case u'\\': valeur += QStringLiteral("\\\\"); break;
        case u'\n': valeur += QStringLiteral("\\n"); break;
        case u'\t': valeur += QStringLiteral("\\t"); break;
        case u'\r': valeur += QStringLiteral("\\r"); break;
        default: valeur += c;
        }
    }
    return valeur;
}

} // namespace rappelune
