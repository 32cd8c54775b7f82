#pragma once

#include "carnet/carnet.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace rappelune {

// A small book for the storage's tests: entries given as (key, first name)
// pairs, in that order.
inline Carnet carnet_par_prenoms(std::initializer_list<std::pair<const char*, const char*>> entrees)
{
    Carnet c;
    for (const auto& [cle, nom] : entrees) {
        const int r = c.ligne_pour_ajout();
        c.ecrire(r, cle_date, cle);
        c.ecrire(r, prenom, nom);
    }
    return c;
}

// A book's first names in its order, separated by spaces.
inline std::string prenoms(const Carnet& c)
{
    std::string p;
    for (int r = 1; r < c.RowCount(); ++r)
        p += (r > 1 ? " " : "") + c.cellule(r, prenom);
    return p;
}

} // namespace rappelune
