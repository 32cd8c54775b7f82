#include "echanges/agenda.h"

#include "carnet/age.h"
#include "carnet/listes.h"
#include "carnet/occasion.h"
#include "echanges/ical.h"
#include "stockage/fichier_sur.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>

#ifndef RAPPELUNE_VERSION
#error "RAPPELUNE_VERSION names the program's version in PRODID"
#endif

namespace rappelune {

namespace chr = std::chrono;

namespace {

// 64-bit FNV-1a: the same on every platform and from one run to the next,
// which std::hash is not bound to be.
class Empreinte {
public:
    void ajouter(std::string_view octets)
    {
        // The length first, so that "ab" + "c" and "a" + "bc" differ.
        const std::uint64_t taille = octets.size();
        for (int i = 0; i < 8; ++i)
            octet(static_cast<unsigned char>(taille >> (8 * i)));
        for (const char c : octets)
            octet(static_cast<unsigned char>(c));
    }
    std::uint64_t valeur() const { return valeur_; }

private:
    void octet(unsigned char o)
    {
        valeur_ ^= o;
        valeur_ *= 0x100000001b3ULL;
    }
    std::uint64_t valeur_ = 0xcbf29ce484222325ULL;
};

std::string deux_chiffres(unsigned v)
{
    return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

std::string date_ical(Date d)
{
    const int a = static_cast<int>(d.year());
    char texte[16];
    std::snprintf(texte, sizeof texte, "%04d", a);
    return texte + deux_chiffres(static_cast<unsigned>(d.month())) + deux_chiffres(static_cast<unsigned>(d.day()));
}

std::string horodatage_ical(chr::sys_seconds t)
{
    const chr::sys_days jour = chr::floor<chr::days>(t);
    const chr::hh_mm_ss heure{t - jour};
    return date_ical(Date{jour}) + "T" + deux_chiffres(static_cast<unsigned>(heure.hours().count()))
           + deux_chiffres(static_cast<unsigned>(heure.minutes().count()))
           + deux_chiffres(static_cast<unsigned>(heure.seconds().count())) + "Z";
}

// The alarm comes at 9:00 on the notice's day, `jours` days before the
// occasion; the trigger counts from the start of the occasion's day.
std::string declencheur(unsigned jours)
{
    if (jours == 0)
        return "PT9H";
    const unsigned veille = jours - 1;
    return veille == 0 ? "-PT15H" : "-P" + std::to_string(veille) + "DT15H";
}

// The year of a birth or a wedding, when known (a yearly event cannot say
// an age); what to do, as the notice's second line says it; then the entry's
// other addresses and numbers. One per line.
Texte description(const Ligne& e, std::optional<chr::year> annee)
{
    Texte texte;
    if (const Compte compte = compte_des_annees(e); annee && compte != Compte::aucun) {
        char chiffres_annee[8];
        std::snprintf(chiffres_annee, sizeof chiffres_annee, "%04d", static_cast<int>(*annee));
        // clang-format off
        texte = (compte == Compte::age ? "Ann\xe9" "e de naissance : " : "Ann\xe9" "e du mariage : ")
                + Texte(chiffres_annee);
        // clang-format on
    }
    if (const Texte a_faire = trim(ligne_action(e) + adresse_action(e)); !a_faire.empty())
        texte += (texte.empty() ? "" : "\n") + a_faire;
    auto ajouter = [&](int colonne, std::size_t action_qui_la_donne, const char* titre) {
        const Texte valeur = trim(e[static_cast<std::size_t>(colonne)]);
        if (valeur.empty() || e[action] == actions[action_qui_la_donne])
            return;
        if (!texte.empty())
            texte += '\n';
        texte += Texte(titre) + " : " + valeur;
    };
    ajouter(email, 0, "E-mail");
    ajouter(tel1, 1, "Tel 1");
    ajouter(tel2, 2, "Tel 2");
    return texte;
}

std::uint64_t empreinte(const Ligne& e, chr::month_day md)
{
    Empreinte h;
    h.ajouter(trim(e[prenom]));
    h.ajouter(trim(e[nom]));
    h.ajouter(deux_chiffres(static_cast<unsigned>(md.month())) + deux_chiffres(static_cast<unsigned>(md.day())));
    h.ajouter(trim(e[raison]));
    return h.valeur();
}

std::string uid(std::uint64_t empreinte, int rang)
{
    char texte[24];
    std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(empreinte));
    std::string resultat = texte;
    // Identical entries each keep an event of their own.
    if (rang > 1)
        resultat += "-" + std::to_string(rang);
    return resultat + "@rappelune.org";
}

chr::year derniere_bissextile(chr::year annee)
{
    while (!annee.is_leap())
        --annee;
    return annee;
}

void ajouter(std::string& ics, std::string_view nom, std::string_view valeur)
{
    std::string ligne;
    ligne.reserve(nom.size() + 1 + valeur.size());
    ligne.append(nom);
    ligne += ':';
    ligne.append(valeur);
    ajouter_ligne_ical(ics, ligne);
}

} // namespace

Agenda agenda(const Carnet& carnet, chr::year annee, chr::sys_seconds horodatage)
{
    Agenda a;
    std::string& ics = a.ics;
    // About 600 bytes an event.
    ics.reserve(static_cast<std::size_t>(carnet.nb_entrees()) * 640 + 256);
    ajouter(ics, "BEGIN", "VCALENDAR");
    ajouter(ics, "VERSION", "2.0");
    ajouter(ics, "PRODID", "-//Rappelune//Rappelune " RAPPELUNE_VERSION "//FR");
    ajouter(ics, "CALSCALE", "GREGORIAN");
    ajouter(ics, "X-WR-CALNAME", "Rappelune");

    const std::string dtstamp = horodatage_ical(horodatage);
    std::unordered_map<std::uint64_t, int> rangs;
    rangs.reserve(static_cast<std::size_t>(carnet.nb_entrees()));
    for (int r = 1; r < carnet.RowCount(); ++r) {
        const Ligne& e = carnet.ligne(r);
        const auto md = date_de_cle(e[cle_date]);
        if (!md || !a_un_nom(carnet, r))
            continue;
        ++a.nb_dates;
        const std::uint64_t h = empreinte(e, *md);
        const Texte resume = texte_ical(texte_occasion(e));

        ajouter(ics, "BEGIN", "VEVENT");
        ajouter(ics, "UID", uid(h, ++rangs[h]));
        ajouter(ics, "DTSTAMP", dtstamp);
        // A yearly rule on 29 February would skip common years (or, in some
        // programs, move to 1 March): the last day of February is the 28th
        // in common years, as the notices have it.
        if (*md == chr::February / chr::day{29}) {
            ajouter(ics, "DTSTART;VALUE=DATE", date_ical(Date{derniere_bissextile(annee), md->month(), md->day()}));
            ajouter(ics, "RRULE", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1");
        } else {
            ajouter(ics, "DTSTART;VALUE=DATE", date_ical(date_occasion(annee, *md)));
            ajouter(ics, "RRULE", "FREQ=YEARLY");
        }
        ajouter(ics, "SUMMARY", resume);
        if (const Texte d = description(e, carnet.annee(r)); !d.empty())
            ajouter(ics, "DESCRIPTION", texte_ical(d));
        if (const Texte raison_e = trim(e[raison]); !raison_e.empty())
            ajouter(ics, "CATEGORIES", texte_ical(raison_e));
        ajouter(ics, "TRANSP", "TRANSPARENT");
        ajouter(ics, "BEGIN", "VALARM");
        ajouter(ics, "ACTION", "DISPLAY");
        ajouter(ics, "DESCRIPTION", resume);
        ajouter(ics, "TRIGGER", declencheur(delai(e[quand])));
        ajouter(ics, "END", "VALARM");
        ajouter(ics, "END", "VEVENT");
    }
    ajouter(ics, "END", "VCALENDAR");
    return a;
}

int exporter_agenda(const Carnet& carnet, const std::filesystem::path& fichier, chr::year annee,
                    chr::sys_seconds horodatage)
{
    const Agenda a = agenda(carnet, annee, horodatage);
    ecrire_fichier(fichier, a.ics);
    return a.nb_dates;
}

} // namespace rappelune
