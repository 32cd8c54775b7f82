#include "verif.h"

#include "erreurs.h"
#include "listes.h"
#include "reglages.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace rappelune {

namespace chr = std::chrono;

namespace {

// How far back missed days are made up.
constexpr chr::days jours_rattrapables{30};

// Two decimal digits, nothing else: a blank, a sign or a letter in a key
// means the key was not written by the editor and gives no date.
std::optional<unsigned> deux_chiffres(std::string_view s)
{
    if (s.size() != 2)
        return std::nullopt;
    unsigned v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    return v;
}

// The key "mmdd" read as a month and a day that can exist in some year; the
// fifth character of a key made from a three-digit day is not looked at.
std::optional<chr::month_day> date_de_cle(std::string_view cle)
{
    if (cle.size() < 4)
        return std::nullopt;
    const auto m = deux_chiffres(cle.substr(0, 2));
    const auto j = deux_chiffres(cle.substr(2, 2));
    if (!m || !j)
        return std::nullopt;
    const chr::month_day md{chr::month{*m}, chr::day{*j}};
    if (!md.ok())
        return std::nullopt;
    return md;
}

// The lead in days; a text in no list, or "Le jour même", gives 0.
unsigned delai(std::string_view quand)
{
    const Texte q = trim(quand);
    unsigned resultat = 0;
    for (std::size_t i = 1; i < delais.size(); ++i)
        if (q == delais[i])
            resultat = static_cast<unsigned>(i);
    return resultat;
}

// The occasion in the year of the day it is announced for, so that a lead
// reaches across New Year; 29 February falls on the 28th in other years.
chr::year_month_day date_occasion(chr::year annee, chr::month_day md)
{
    const chr::year_month_day date{annee, md.month(), md.day()};
    if (date.ok())
        return date;
    return chr::year_month_day{chr::year_month_day_last{annee, chr::month_day_last{md.month()}}};
}

const Texte& nom_du_jour(chr::year_month_day date)
{
    const chr::weekday j{chr::local_days{date}};
    return jours[j.iso_encoding() - 1];
}

void composer(const Ligne& e, chr::year_month_day occasion, Afficheur& afficheur)
{
    const Texte message = trim(e[raison]) + " de " + trim(e[prenom]) + " " + trim(e[nom]) + " le "
                          + nom_du_jour(occasion) + " " + trim(e[date_texte]) + ".";

    Texte ligne_action;
    Texte adresse;
    if (e[action] == actions[0]) {
        ligne_action = "Envoyer un e-mail \xe0 ";
        adresse = trim(e[email]);
    } else if (e[action] == actions[1]) {
        ligne_action = "T\xe9" "l\xe9" "phoner au " + trim(e[tel1]);
    } else if (e[action] == actions[2]) {
        ligne_action = "T\xe9" "l\xe9" "phoner au " + trim(e[tel2]);
    }

    Texte sujet;
    if (e[raison] == raisons[0])
        sujet = "Joyeux anniversaire";
    else if (e[raison] == raisons[1])
        sujet = "Joyeuse f\xea" "te";

    afficheur.afficher(message, ligne_action, adresse, sujet);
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
void annoncer(const TCarnet& carnet, chr::local_days jour, Afficheur& afficheur)
{
    for (int r = 1; r < carnet.RowCount(); ++r) {
        const Ligne& e = carnet.ligne(r);
        if (const auto occasion = occasion_annoncee(e, jour))
            composer(e, *occasion, afficheur);
    }
}

} // namespace

void verif(const TCarnet& carnet, Date& date_verif, Instant maintenant,
           const std::filesystem::path& repertoire, Afficheur& afficheur, char separateur)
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
