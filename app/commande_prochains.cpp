#include "commande_prochains.h"

#include "carnet/carnet.h"
#include "carnet/temps.h"
#include "chemin_qt.h"
#include "rappels/liste_prochaines.h"
#include "stockage/emplacement.h"
#include "stockage/fichier_dates.h"
#include "stockage/repertoire.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>

namespace rappelune {

int prochains_en_console(int nb_jours, const std::filesystem::path& dossier)
{
    // Read where the program reads, but nothing is made on disk, and an
    // unreadable book stays where it is.
    const std::filesystem::path repertoire = dossier_carnet(
        repertoire_donnees_existant(dossier_donnees_utilisateur(), en_chemin(QCoreApplication::applicationDirPath())),
        dossier);
    Carnet carnet;
    if (consulter(carnet, repertoire).etat == Lecture::Etat::illisible) {
        std::fprintf(stderr, "Rappelune : le fichier « %s » n'a pas pu être lu.\n",
                     depuis_chemin(repertoire / nom_fichier_dates).toStdString().c_str());
        return 1;
    }

    const Date aujourd_hui{std::chrono::floor<std::chrono::days>(heure_locale())};
    ecrire_prochaines(carnet, aujourd_hui, nb_jours, std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}

} // namespace rappelune
