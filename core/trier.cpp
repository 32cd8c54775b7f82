#include "carnet.h"

#include <utility>

namespace rappelune {

namespace {

// An exchange swaps the two rows and leaves every empty cell of both as " ".
void echanger(Ligne& a, Ligne& b)
{
    std::swap(a, b);
    for (Ligne* l : {&a, &b})
        for (Texte& cellule : *l)
            if (cellule.empty())
                cellule = " ";
}

} // namespace

// Plain exchange sort; the arrangement it gives (ties, one-space cells) is
// the one users' files already carry, so any faster version must match it.
void TCarnet::trier(int colonne)
{
    const std::size_t c = static_cast<std::size_t>(colonne);
    const std::size_t n = lignes_.size() - 1;
    if (n < 2)
        return;
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i + 1; j <= n; ++j)
            if (lignes_[i][c] > lignes_[j][c])
                echanger(lignes_[i], lignes_[j]);
}

} // namespace rappelune
