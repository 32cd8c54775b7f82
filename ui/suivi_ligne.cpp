#include "suivi_ligne.h"

#include <algorithm>
#include <cstddef>

namespace rappelune {

namespace {
std::size_t indice(int i) { return static_cast<std::size_t>(i); }
} // namespace

// The sort reports no moves, and equal rows cannot be told apart by content,
// so the followed row carries a mark for the time of the sort: a cell outside
// the sort column, which the sort never compares, holds a text longer than
// any other in its column. The sort never changes a non-empty cell, so the
// mark comes back untouched and the cell then gets its own text back.
int trier_en_suivant(TCarnet& carnet, int colonne, int ligne)
{
    auto& lignes = carnet.lignes();
    if (ligne < 1 || ligne >= carnet.RowCount()) {
        carnet.trier(colonne);
        return 0;
    }

    Ligne& suivie = lignes[indice(ligne)];
    int marque = colonne == 0 ? 1 : 0;
    for (int c = 0; c < nb_colonnes; ++c)
        if (c != colonne && !suivie[indice(c)].empty()) {
            marque = c;
            break;
        }
    // When every cell but the sorted one is empty, an exchange turns them all
    // into " "; another of them tells whether the marked one should be " ".
    int temoin = -1;
    for (int c = 0; c < nb_colonnes && temoin < 0; ++c)
        if (c != colonne && c != marque && suivie[indice(c)].empty())
            temoin = c;

    std::size_t plus_long = 0;
    for (const Ligne& l : lignes)
        plus_long = std::max(plus_long, l[indice(marque)].size());
    Texte texte = std::move(suivie[indice(marque)]);
    const Texte repere(plus_long + 1, '\x01');
    suivie[indice(marque)] = repere;

    carnet.trier(colonne);

    int trouvee = 0;
    for (int r = 1; r < carnet.RowCount(); ++r)
        if (lignes[indice(r)][indice(marque)] == repere) {
            trouvee = r;
            break;
        }
    if (trouvee == 0)
        return 0;
    Ligne& apres = lignes[indice(trouvee)];
    if (texte.empty() && temoin >= 0 && apres[indice(temoin)] == " ")
        texte.push_back(' ');
    apres[indice(marque)] = std::move(texte);
    return trouvee;
}

} // namespace rappelune
