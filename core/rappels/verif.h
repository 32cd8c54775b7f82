#pragma once

#include "carnet/carnet.h"
#include "carnet/temps.h"

#include <filesystem>

namespace rappelune {

// What the daily check hands to the windows.
class Afficheur {
public:
    virtual ~Afficheur() = default;
    // A new stack of notices starts at the bottom of the screen.
    virtual void nouvelle_pile() = 0;
    // One notice per entry due; texts in Windows-1252.
    virtual void afficher(const Texte& message, const Texte& ligne_action, const Texte& adresse,
                          const Texte& sujet) = 0;
};

// The once-a-day check: when `maintenant` falls on another calendar day than
// `date_verif`, records the day (in memory and in "date_verif.txt") and raises
// a notice for every entry whose date lies exactly its lead time ahead.
// When the last check lies two days back or more, the days in between, at
// most the 30 before today, come first, each with the notices it would have
// raised, in one stack with today's; a first check (`date_zero`) or a last
// check after today makes up nothing.
// A failure to write "date_verif.txt" is thrown as ErreurFichier only after
// the notices are shown. The date is written with the user's date separator.
void verif(const Carnet& carnet, Date& date_verif, Instant maintenant, const std::filesystem::path& repertoire,
           Afficheur& afficheur, char separateur = '/');

} // namespace rappelune
