#pragma once

#include "carnet/carnet.h"
#include "carnet/temps.h"

#include <vector>

namespace rappelune {

// One occasion to come: an entry's date within the span looked at.
struct Prochaine {
    Date date;
    // Days from the first day of the span: 0 today, 1 tomorrow.
    int dans = 0;
    // The entry's row in the book.
    int ligne = 0;
    bool operator==(const Prochaine&) const = default;
};

// The longest span asked for: a year, a leap one included.
inline constexpr int max_jours_prochains = 366;

// The occasions from `jour` to `jour` + `nb_jours` (both included, 0 to
// max_jours_prochains): every entry with a name and a date its key gives,
// on the day its occasion falls (29 February on the 28th in common years,
// as the notices have it), across New Year; an entry comes twice when the
// span holds its date in two years. Ordered by date, then in table order.
// The window, the icon's tooltip and the command line all list these.
std::vector<Prochaine> prochaines(const Carnet& carnet, Date jour, int nb_jours);

} // namespace rappelune
