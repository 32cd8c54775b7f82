#include "exportation.h"

#include "carnet/carnet.h"
#include "carnet/temps.h"
#include "chemin_qt.h"
#include "echanges/agenda.h"
#include "stockage/emplacement.h"
#include "stockage/fichier_dates.h"
#include "stockage/repertoire.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

#include <cstdio>
#include <string>

namespace rappelune {

namespace {

int echec(const QString& message)
{
    std::fputs(("Rappelune : " + message + "\n").toUtf8().constData(), stderr);
    return 1;
}

} // namespace

int exporter_en_ligne(const QString& fichier, const std::filesystem::path& dossier_programme,
                      const std::filesystem::path& dossier)
{
    // Read beside a running program, and before the user's first start:
    // the data folder is not made, an unreadable book not moved aside.
    const std::filesystem::path repertoire =
        dossier_carnet(repertoire_donnees_existant(dossier_donnees_utilisateur(), dossier_programme), dossier);
    Carnet carnet;
    if (consulter(carnet, repertoire).etat == Lecture::Etat::illisible)
        return echec(
            QStringLiteral("le fichier « %1 » n'a pas pu être lu.").arg(depuis_chemin(repertoire / nom_fichier_dates)));

    const Date aujourd_hui{std::chrono::floor<std::chrono::days>(heure_locale())};
    try {
        exporter_agenda(carnet, en_chemin(fichier), aujourd_hui.year(),
                        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    } catch (const Erreur& e) {
        const std::string raison = vers_utf8(texte_boite_erreur(e.what()));
        return echec(QStringLiteral("l'agenda n'a pas pu être écrit dans « %1 » : %2")
                         .arg(fichier, QString::fromUtf8(raison.data(), static_cast<qsizetype>(raison.size()))));
    }
    return 0;
}

} // namespace rappelune
