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

QPoint coin_avis(const QRect& zone, const std::vector<QSize>& cadres)
{
    // The right edge (exclusive) of the current column, the left edge of its
    // widest notice, and the top of its highest one.
    int droite = zone.right();
    int gauche = droite;
    int haut = zone.bottom() + 1;
    bool colonne_vide = true;
    bool premiere_colonne = true;
    QPoint coin = {droite, haut};
    for (const QSize& cadre : cadres) {
        const int largeur = std::max(cadre.width(), 1);
        const int hauteur = std::max(cadre.height(), 1);
        // At least one notice per column and one column, even in a zone too
        // small for a notice. The zone's rightmost pixel column stays free.
        if (!colonne_vide && haut - hauteur < zone.top()) {
            droite = gauche;
            haut = zone.bottom() + 1;
            colonne_vide = true;
            premiere_colonne = false;
        }
        if (colonne_vide && !premiere_colonne && droite - largeur < zone.left()) {
            droite = zone.right();
            premiere_colonne = true;
        }
        if (colonne_vide)
            gauche = droite;
        coin = {droite - largeur, haut - hauteur};
        haut = coin.y();
        gauche = std::min(gauche, coin.x());
        colonne_vide = false;
    }
    return coin;
}

QPoint coin_avis(const QRect& zone, const QSize& cadre, int rang)
{
    return coin_avis(zone, std::vector<QSize>(static_cast<std::size_t>(std::max(rang, 1)), cadre));
}

} // namespace rappelune
