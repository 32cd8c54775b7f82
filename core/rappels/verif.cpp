#include "rappels/verif.h"

#include "carnet/age.h"
#include "carnet/listes.h"
#include "carnet/occasion.h"
#include "stockage/reglages.h"
#include "texte/erreurs.h"

#include <algorithm>
#include <optional>

namespace rappelune {

namespace chr = std::chrono;

namespace {

// How far back missed days are made up.
constexpr chr::days jours_rattrapables{30};

void composer(const Ligne& e, std::optional<chr::year> annee, chr::year_month_day occasion, Afficheur& afficheur)
{
    // The notice keeps its double space when a name is missing: its first
    // line is the one the user has always read, the age, when known, only
    // added before its full stop.
    const Texte message = trim(e[raison]) + " de " + trim(e[prenom]) + " " + trim(e[nom]) + " le "
                          + nom_du_jour(occasion) + " " + trim(e[date_texte]) + texte_age(e, annee, occasion) + ".";

    Texte sujet;
    if (e[raison] == raisons[0])
        sujet = "Joyeux anniversaire";
    else if (e[raison] == raisons[1])
        sujet = "Joyeuse f\xeate";

    afficheur.afficher(message, ligne_action(e), adresse_action(e), sujet);
}

// The occasion an entry is announced for on `jour`: its date when that lies
// exactly its lead ahead of `jour`.
std::optional<chr::year_month_day> occasion_annoncee(const Ligne& e, chr::local_days jour)
{
    const auto md = date_de_cle(e[cle_date]);
    if (!md)
        return std::nullopt;
    const Date cible{jour + chr::days{delai(e[quand])}};
    const Date occasion = date_occasion(cible.year(), *md);
    if (occasion != cible)
        return std::nullopt;
    return occasion;
}

// The notices of one day, in table order.
void annoncer(const Carnet& carnet, chr::local_days jour, Afficheur& afficheur)
{
    for (int r = 1; r < carnet.RowCount(); ++r) {
        const Ligne& e = carnet.ligne(r);
        if (const auto occasion = occasion_annoncee(e, jour))
            composer(e, carnet.annee(r), *occasion, afficheur);
    }
}

} // namespace

void verif(const Carnet& carnet, Date& date_verif, Instant maintenant, const std::filesystem::path& repertoire,
           Afficheur& afficheur, char separateur)
{
    const chr::local_days jour{chr::floor<chr::days>(maintenant)};
    const Date aujourd_hui{jour};
    if (date_verif == aujourd_hui)
        return;

    const Date precedente = date_verif;
    // The day counts as checked from here on, even if a later step fails,
    // so that the timer does not raise the same notices every minute.
    date_verif = aujourd_hui;
    // A settings file that cannot be written must not cost the user the
    // day's reminders: its error is shown once they are all up.
    std::optional<ErreurFichier> echec_ecriture;
    try {
        ecrire_date_verif(repertoire, date_verif, separateur);
    } catch (const ErreurFichier& e) {
        echec_ecriture = e;
    }

    afficheur.nouvelle_pile();
    // Days the program did not run, or the machine slept through, still get
    // their reminders, late: a month back at most, as older ones no longer
    // help. A clock set back, or a first check ever, has no days to make up.
    if (precedente != date_zero) {
        const chr::local_days debut = std::max(chr::local_days{precedente} + chr::days{1}, jour - jours_rattrapables);
        for (chr::local_days manque = debut; manque < jour; manque += chr::days{1})
            annoncer(carnet, manque, afficheur);
    }
    annoncer(carnet, jour, afficheur);

    if (echec_ecriture)
        throw *echec_ecriture;
}

} // namespace rappelune
