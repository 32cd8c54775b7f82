/*
 * Converts between a row's texts and the fixed-size record, using one table of field offsets for
 * both directions. Both directions also hold each length to its field's capacity, so no field runs
 * into the next.
 */
#include "stockage/enregistrement.h"

#include <algorithm>
#include <cstring>

namespace rappelune {

namespace {
// Every field's offset, computed once: reading a full book looks them up
// 300,000 times.
constexpr std::array<std::size_t, nb_colonnes> decalages = [] {
    std::array<std::size_t, nb_colonnes> d{};
    for (int c = 0; c < nb_colonnes; ++c)
        d[static_cast<std::size_t>(c)] = Enregistrement::decalage(c);
    return d;
}();
} // namespace

Enregistrement Enregistrement::depuis_ligne(const Ligne& ligne)
{
    // The record starts as all zeros, so the room left after a short text is written as zeros, not
    // as stray memory.
    Enregistrement f;
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        const std::size_t n = std::min(ligne[i].size(), Enregistrement::capacites[i]);
        const std::size_t d = decalages[i];
        f.octets[d] = static_cast<unsigned char>(n);
        std::memcpy(f.octets.data() + d + 1, ligne[i].data(), n);
    }
    return f;
}

Ligne Enregistrement::vers_ligne() const
{
    Ligne ligne;
    remplir(octets.data(), ligne);
    return ligne;
}

void Enregistrement::remplir(const unsigned char* octets, Ligne& ligne)
{
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        const std::size_t d = decalages[i];
        // The length byte comes from the file and may be anything: 255 in a field with room for 20
        // would read 20 bytes.
        const std::size_t n = std::min<std::size_t>(octets[d], Enregistrement::capacites[i]);
        ligne[i].assign(reinterpret_cast<const char*>(octets + d + 1), n);
    }
}

} // namespace rappelune
