#pragma once

#include "carnet/carnet.h"
#include "carnet/temps.h"

#include <iosfwd>
#include <optional>
#include <string_view>

namespace rappelune {

// The occasions to come as lines for a terminal or a script.

// The number of days asked for: decimal digits only, 0 to
// max_jours_prochains; anything else gives nothing.
std::optional<int> jours_demandes(std::string_view texte);

// One line per occasion from `jour` over `nb_jours` days: the date as
// YYYY-MM-DD, the distance ("demain") and the occasion with its age, if
// known ("Anniversaire de Marie Durand (40 ans)"), separated by tabs, in
// UTF-8. Control characters in a
// name (a book written by other means may hold them) are written as
// spaces, so that they can neither split a line nor drive the terminal.
void ecrire_prochaines(const Carnet& carnet, Date jour, int nb_jours, std::ostream& sortie);

} // namespace rappelune
