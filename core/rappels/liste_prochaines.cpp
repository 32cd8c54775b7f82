#include "rappels/liste_prochaines.h"

#include "rappels/prochaines.h"
#include "rappels/texte_prochaine.h"
#include "texte/cp1252.h"

#include <cstdio>
#include <ostream>

namespace rappelune {

namespace {

// C0 controls, DEL, and the five bytes Windows-1252 leaves unassigned,
// which read as C1 controls.
bool controle(unsigned char c)
{
    return c < 0x20 || c == 0x7f || c == 0x81 || c == 0x8d || c == 0x8f || c == 0x90 || c == 0x9d;
}

Texte sans_controles(Texte texte)
{
    for (char& c : texte)
        if (controle(static_cast<unsigned char>(c)))
            c = ' ';
    return texte;
}

} // namespace

std::optional<int> jours_demandes(std::string_view texte)
{
    const std::optional<unsigned> n = chiffres(texte);
    if (!n || *n > static_cast<unsigned>(max_jours_prochains))
        return std::nullopt;
    return static_cast<int>(*n);
}

void ecrire_prochaines(const Carnet& carnet, Date jour, int nb_jours, std::ostream& sortie)
{
    for (const Prochaine& p : prochaines(carnet, jour, nb_jours)) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(p.date.year()),
                      static_cast<unsigned>(p.date.month()), static_cast<unsigned>(p.date.day()));
        sortie << date << '\t' << texte_dans(p.dans) << '\t' << vers_utf8(sans_controles(texte_prochaine(carnet, p)))
               << '\n';
    }
}

} // namespace rappelune
