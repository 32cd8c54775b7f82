#include "stockage/chargement.h"

#include "stockage/fichier_sur.h"

namespace rappelune {

Chargement charger(Carnet& carnet, const std::filesystem::path& repertoire)
{
    // One copy of the program runs per data folder: a temporary file found
    // now is what a copy killed during a save left.
    for (const char* nom : {nom_fichier_dates, nom_fichier_annees, nom_date_verif, nom_ordre_tri, nom_demarrage_cache})
        retirer_temporaire(repertoire / nom);

    Chargement c;
    c.date_verif = lire_date_verif(repertoire);
    c.ordre_tri = lire_ordre_tri(repertoire);
    c.lecture = lire(carnet, repertoire);
    carnet.trier(c.ordre_tri);
    return c;
}

} // namespace rappelune
