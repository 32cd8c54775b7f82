#include "pile_avis.h"

#include <algorithm>

namespace rappelune {

QRect zone_avis(const QRect& zone_travail)
{
    const QPoint coin(zone_travail.width() - 1, zone_travail.height() - 1);
    if (!zone_travail.contains(coin))
        return zone_travail;
    return QRect(zone_travail.topLeft(), coin);
}

QPoint coin_avis(const QRect& zone, const QSize& cadre, int rang)
{
    const int largeur = std::max(cadre.width(), 1);
    const int hauteur = std::max(cadre.height(), 1);
    // At least one notice per column and one column, even in a zone too
    // small for a notice. The zone's rightmost pixel column stays free.
    const int par_colonne = std::max(zone.height() / hauteur, 1);
    const int colonnes = std::max((zone.width() - 1) / largeur, 1);
    const int i = std::max(rang, 1) - 1;
    const int colonne = i / par_colonne % colonnes;
    const int etage = i % par_colonne + 1;
    return {zone.right() - largeur * (colonne + 1), zone.bottom() + 1 - hauteur * etage};
}

} // namespace rappelune
