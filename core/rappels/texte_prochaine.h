#pragma once

#include "carnet/carnet.h"
#include "rappels/prochaines.h"

namespace rappelune {

// The texts that name an occasion to come, the same in the window, the
// icon's tooltip and on the command line.

// The occasion as the notice's first line begins (texte_occasion,
// occasion.h), and the age it marks when the entry's year is known:
// "Anniversaire de Marie Durand (40 ans)".
Texte texte_prochaine(const Carnet& carnet, const Prochaine& prochaine);

// "mercredi 5 Mars": the weekday, the day without a leading zero and the
// month, as the notice names a date. Made from the date itself, so that
// 29 February shows the 28th it falls on in a common year.
Texte texte_date(Date date);

// "aujourd'hui", "demain", "dans 5 jours".
Texte texte_dans(int nb_jours);

// The entry's lead as the list of leads writes it: "2 jours avant"; "Le
// jour même" for a text in no list, as the daily check reads it.
Texte texte_rappel(const Ligne& e);

// The icon's tooltip: "Rappelune", then one line for each of the three
// nearest occasions from `jour` to a week later, as texte_prochaine names
// them: "Demain : Anniversaire de Marie Durand". Lines end with "\n"
// between them.
Texte bulle_icone(const Carnet& carnet, Date jour);

} // namespace rappelune
