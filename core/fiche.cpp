#include "fiche.h"

#include <algorithm>
#include <cstring>

namespace rappelune {

TFiche TFiche::depuis_ligne(const Ligne& ligne)
{
    TFiche f;
    for (int c = 0; c < nb_colonnes; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::size_t n = std::min(ligne[i].size(), capacites[i]);
        const std::size_t d = decalage(c);
        f.octets[d] = static_cast<unsigned char>(n);
        std::memcpy(f.octets.data() + d + 1, ligne[i].data(), n);
    }
    return f;
}

Ligne TFiche::vers_ligne() const
{
    Ligne ligne;
    for (int c = 0; c < nb_colonnes; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const std::size_t d = decalage(c);
        const std::size_t n = std::min<std::size_t>(octets[d], capacites[i]);
        ligne[i].assign(reinterpret_cast<const char*>(octets.data() + d + 1), n);
    }
    return ligne;
}

} // namespace rappelune
