#include "rappels/prochaines.h"

#include "carnet/occasion.h"

#include <algorithm>

namespace rappelune {

namespace chr = std::chrono;

std::vector<Prochaine> prochaines(const Carnet& carnet, Date jour, int nb_jours)
{
    nb_jours = std::clamp(nb_jours, 0, max_jours_prochains);
    const chr::local_days debut{jour};
    const chr::local_days fin = debut + chr::days{nb_jours};
    const chr::year premiere = jour.year();
    const chr::year derniere = Date{fin}.year();

    // Each entry's dates come in year order, so a stable sort by date keeps
    // the table order among entries of the same day.
    std::vector<Prochaine> liste;
    for (int r = 1; r < carnet.RowCount(); ++r) {
        if (!a_un_nom(carnet, r))
            continue;
        const auto md = date_de_cle(carnet.cellule(r, cle_date));
        if (!md)
            continue;
        for (chr::year annee = premiere; annee <= derniere; ++annee) {
            const chr::local_days d{date_occasion(annee, *md)};
            if (d >= debut && d <= fin)
                liste.push_back({Date{d}, static_cast<int>((d - debut).count()), r});
        }
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Prochaine& a, const Prochaine& b) { return a.dans < b.dans; });
    return liste;
}

} // namespace rappelune
