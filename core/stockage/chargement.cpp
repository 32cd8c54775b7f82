#include "stockage/chargement.h"

#include "stockage/emplacement.h"
#include "stockage/fichier_sur.h"

namespace rappelune {

Chargement charger(Carnet& carnet, const std::filesystem::path& repertoire)
{
    return charger(carnet, repertoire, repertoire);
}

Chargement charger(Carnet& carnet, const std::filesystem::path& donnees, const std::filesystem::path& dossier)
{
    // One copy of the program runs per book and data folder on a machine: a
    // temporary file found now is what a copy killed during a save left.
    for (const char* nom : {nom_fichier_dates, nom_fichier_annees})
        retirer_temporaire(dossier / nom);
    for (const char* nom : {nom_date_verif, nom_ordre_tri, nom_demarrage_cache, nom_emplacement})
        retirer_temporaire(donnees / nom);

    Chargement c;
    c.date_verif = lire_date_verif(donnees);
    c.ordre_tri = lire_ordre_tri(donnees);
    c.lecture = lire(carnet, dossier);
    carnet.trier(c.ordre_tri);
    return c;
}

} // namespace rappelune
