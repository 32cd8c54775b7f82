#include "chargement.h"

namespace rappelune {

Chargement charger(TCarnet& carnet, const std::filesystem::path& repertoire)
{
    Chargement c;
    c.date_verif = lire_date_verif(repertoire);
    c.ordre_tri = lire_ordre_tri(repertoire);
    c.lecture = lire(carnet, repertoire);
    carnet.trier(c.ordre_tri);
    return c;
}

} // namespace rappelune
