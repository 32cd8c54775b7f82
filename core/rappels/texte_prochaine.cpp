#include "rappels/texte_prochaine.h"

#include "carnet/age.h"
#include "carnet/listes.h"
#include "carnet/occasion.h"

#include <algorithm>
#include <string>

namespace rappelune {

namespace chr = std::chrono;

namespace {

// The span and number of the tooltip's lines.
constexpr int jours_bulle = 7;
constexpr std::size_t lignes_bulle = 3;

} // namespace

Texte texte_prochaine(const Carnet& carnet, const Prochaine& prochaine)
{
    const Ligne& e = carnet.ligne(prochaine.ligne);
    return texte_occasion(e) + texte_age(e, carnet.annee(prochaine.ligne), prochaine.date);
}

Texte texte_date(Date date)
{
    return nom_du_jour(date) + " " + std::to_string(static_cast<unsigned>(date.day())) + " "
           + mois[static_cast<unsigned>(date.month()) - 1];
}

Texte texte_dans(int nb_jours)
{
    if (nb_jours == 0)
        return "aujourd'hui";
    if (nb_jours == 1)
        return "demain";
    return "dans " + std::to_string(nb_jours) + " jours";
}

Texte texte_rappel(const Ligne& e) { return delais[delai(e[quand])]; }

Texte bulle_icone(const Carnet& carnet, Date jour)
{
    Texte bulle = "Rappelune";
    const std::vector<Prochaine> liste = prochaines(carnet, jour, jours_bulle);
    const std::size_t n = std::min(liste.size(), lignes_bulle);
    for (std::size_t i = 0; i < n; ++i) {
        Texte dans = texte_dans(liste[i].dans);
        // Every distance text begins with a small ASCII letter.
        dans.front() = static_cast<char>(dans.front() - 'a' + 'A');
        bulle += "\n" + dans + " : " + texte_prochaine(carnet, liste[i]);
    }
    return bulle;
}

} // namespace rappelune
