#include "echanges/doublons.h"

#include "carnet/occasion.h"
#include "carnet/personne.h"

namespace rappelune {

namespace {

// What the rule compares, as one text. A key that gives no date is
// compared as it stands.
std::string cle(const Ligne& e)
{
    std::string k = cle_personne(e);
    k += '\0';
    if (const auto md = date_de_cle(e[cle_date])) {
        k += static_cast<char>(static_cast<unsigned>(md->month()));
        k += static_cast<char>(static_cast<unsigned>(md->day()));
    } else {
        k += '?';
        k += e[cle_date];
    }
    k += '\0';
    k += trim(e[raison]);
    return k;
}

} // namespace

bool meme_occasion(const Ligne& a, const Ligne& b) { return cle(a) == cle(b); }

Doublons::Doublons(const Carnet& carnet)
{
    for (int r = 1; r < carnet.RowCount(); ++r)
        if (a_un_nom(carnet, r))
            cles_.insert(cle(carnet.ligne(r)));
}

bool Doublons::contient(const Ligne& entree) const { return cles_.contains(cle(entree)); }

bool Doublons::ajouter(const Ligne& entree) { return cles_.insert(cle(entree)).second; }

} // namespace rappelune
