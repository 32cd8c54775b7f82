// The calendar as calendar programs read it: the export read back by two
// real parsers, Debian's python3-icalendar (with dateutil for the rule) and
// libical, which Evolution and GNOME Calendar use.

#include "echanges/agenda.h"

#include "texte/cp1252.h"
#include "carnet/occasion.h"

#include "carnet_agenda.h"
#include "carnet_genere.h"
#include "dossier_temporaire.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rappelune {
namespace {

using namespace std::chrono;
using Lignes = std::vector<std::string>;

// Written as lire_agenda.py writes values.
std::string valeur(std::string_view texte)
{
    std::string v;
    for (const char c : texte) {
        if (c == '\\')
            v += "\\\\";
        else if (c == '\n')
            v += "\\n";
        else
            v += c;
    }
    return v;
}

// A path as one word for the shell, whatever it holds.
std::string mot_shell(const std::string& texte)
{
    std::string mot = "'";
    for (const char c : texte)
        mot += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return mot + "'";
}

Lignes decouper(const std::string& texte)
{
    Lignes l;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
        l.push_back(texte.substr(debut, fin - debut));
    return l;
}

Lignes lecture_python(const std::filesystem::path& fichier)
{
    const std::string commande
        = mot_shell(RAPPELUNE_PYTHON) + " " + mot_shell(RAPPELUNE_LIRE_AGENDA) + " " + mot_shell(fichier.string());
    std::FILE* sortie = ::popen(commande.c_str(), "r");
    EXPECT_NE(sortie, nullptr);
    if (!sortie)
        return {};
    std::string texte;
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, sortie)) > 0;)
        texte.append(tampon, n);
    EXPECT_EQ(::pclose(sortie), 0) << "python3-icalendar failed on " << fichier;
    return decouper(texte);
}

std::string date(const icaltimetype& t)
{
    char texte[16];
    std::snprintf(texte, sizeof texte, "%04d%02d%02d", t.year, t.month, t.day);
    return texte;
}

struct LibereComposant {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// The same reading as lire_agenda.py, through libical.
Lignes lecture_libical(const std::string& ics)
{
    const std::unique_ptr<icalcomponent, LibereComposant> calendrier(icalparser_parse_string(ics.c_str()));
    EXPECT_NE(calendrier, nullptr);
    if (!calendrier)
        return {};
    EXPECT_EQ(icalcomponent_count_errors(calendrier.get()), 0) << "libical found errors";

    Lignes l;
    auto ecrire = [&](const char* nom, std::string_view texte) { l.push_back(nom + ("=" + valeur(texte))); };
    auto propriete = [&](icalcomponent* c, icalproperty_kind genre) {
        icalproperty* p = icalcomponent_get_first_property(c, genre);
        EXPECT_NE(p, nullptr) << icalproperty_kind_to_string(genre);
        return p;
    };
    ecrire("VERSION", icalproperty_get_version(propriete(calendrier.get(), ICAL_VERSION_PROPERTY)));
    ecrire("PRODID", icalproperty_get_prodid(propriete(calendrier.get(), ICAL_PRODID_PROPERTY)));
    ecrire("CALSCALE", icalproperty_get_calscale(propriete(calendrier.get(), ICAL_CALSCALE_PROPERTY)));
    for (icalproperty* p = icalcomponent_get_first_property(calendrier.get(), ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(calendrier.get(), ICAL_X_PROPERTY))
        if (std::string_view(icalproperty_get_x_name(p)) == "X-WR-CALNAME")
            ecrire("X-WR-CALNAME", icalproperty_get_x(p));

    for (icalcomponent* e = icalcomponent_get_first_component(calendrier.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendrier.get(), ICAL_VEVENT_COMPONENT)) {
        l.push_back("VEVENT");
        ecrire("UID", icalcomponent_get_uid(e));
        const icaltimetype debut = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(debut.is_date);
        ecrire("DTSTART", date(debut));
        icalrecur_iterator* dates = icalrecur_iterator_new(icalproperty_get_rrule(propriete(e, ICAL_RRULE_PROPERTY)),
                                                           debut);
        std::string premieres;
        for (int i = 0; i < 4; ++i)
            premieres += (i ? " " : "") + date(icalrecur_iterator_next(dates));
        icalrecur_iterator_free(dates);
        ecrire("DATES", premieres);
        ecrire("SUMMARY", icalcomponent_get_summary(e));
        if (icalcomponent_get_first_property(e, ICAL_DESCRIPTION_PROPERTY))
            ecrire("DESCRIPTION", icalcomponent_get_description(e));
        if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_CATEGORIES_PROPERTY))
            ecrire("CATEGORIES", icalproperty_get_categories(p));
        ecrire("TRANSP", icalproperty_get_transp(propriete(e, ICAL_TRANSP_PROPERTY)) == ICAL_TRANSP_TRANSPARENT
                             ? "TRANSPARENT"
                             : "?");
        for (icalcomponent* a = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(e, ICAL_VALARM_COMPONENT)) {
            const bool affichage = icalproperty_get_action(propriete(a, ICAL_ACTION_PROPERTY)) == ICAL_ACTION_DISPLAY;
            const icaltriggertype declencheur = icalproperty_get_trigger(propriete(a, ICAL_TRIGGER_PROPERTY));
            ecrire("VALARM", std::string(affichage ? "DISPLAY" : "?") + " "
                                 + std::to_string(icaldurationtype_as_int(declencheur.duration)) + " "
                                 + icalproperty_get_description(propriete(a, ICAL_DESCRIPTION_PROPERTY)));
        }
    }
    return l;
}

struct Lectures {
    Lignes python, libical;
};

// The book exported, then read by both parsers.
Lectures exporter_et_lire(const Carnet& carnet, int nb_dates)
{
    DossierTemporaire d;
    const std::filesystem::path fichier = d / "rappelune.ics";
    EXPECT_EQ(exporter_agenda(carnet, fichier, year{2026}, horodatage_agenda()), nb_dates);
    return {lecture_python(fichier), lecture_libical(d.lire("rappelune.ics"))};
}

// Once checked that every event has a UID of its own: the reading without
// the UIDs.
Lignes sans_uid(const Lignes& lecture, int nb_dates)
{
    Lignes reste;
    std::set<std::string> uids;
    for (const std::string& ligne : lecture) {
        if (ligne.rfind("UID=", 0) == 0)
            uids.insert(ligne);
        else
            reste.push_back(ligne);
    }
    EXPECT_EQ(uids.size(), static_cast<std::size_t>(nb_dates));
    return reste;
}

// What both parsers agree the book says.
Lignes lire_des_deux_facons(const Carnet& carnet, int nb_dates)
{
    const Lectures l = exporter_et_lire(carnet, nb_dates);
    EXPECT_EQ(l.python, l.libical);
    return sans_uid(l.python, nb_dates);
}

Lignes resumes(const Lignes& lecture)
{
    Lignes r;
    for (const std::string& l : lecture)
        if (l.rfind("SUMMARY=", 0) == 0)
            r.push_back(l);
    return r;
}

TEST(AgendaLu, PetitCarnet)
{
    const Lignes attendu = {
        "VERSION=2.0",
        "PRODID=-//Rappelune//Rappelune 1.0//FR",
        "CALSCALE=GREGORIAN",
        "X-WR-CALNAME=Rappelune",
        "VEVENT",
        "DTSTART=20260305",
        "DATES=20260305 20270305 20280305 20290305",
        "SUMMARY=Anniversaire de Marie Durand",
        "DESCRIPTION=Envoyer un e-mail \xc3\xa0 marie@example.org\\nTel 1 : 01 99 00 12 34",
        "CATEGORIES=Anniversaire",
        "TRANSP=TRANSPARENT",
        "VALARM=DISPLAY -140400 Anniversaire de Marie Durand", // two days before, 9:00
        "VEVENT",
        "DTSTART=20260629",
        "DATES=20260629 20270629 20280629 20290629",
        "SUMMARY=F\xc3\xaate de Paul Martin",
        "DESCRIPTION=T\xc3\xa9l\xc3\xa9phoner au 01 99 00 12 35\\nTel 2 : 06 12 34 56 78",
        "CATEGORIES=F\xc3\xaate",
        "TRANSP=TRANSPARENT",
        "VALARM=DISPLAY -54000 F\xc3\xaate de Paul Martin", // the day before, 9:00
        "VEVENT",
        "DTSTART=20261012",
        "DATES=20261012 20271012 20281012 20291012",
        "SUMMARY=Mariage de L\xc3\xa9" "a",
        "DESCRIPTION=T\xc3\xa9l\xc3\xa9phoner au 07 00 00 00 01\\nE-mail : lea@example.org",
        "CATEGORIES=Mariage",
        "TRANSP=TRANSPARENT",
        "VALARM=DISPLAY 32400 Mariage de L\xc3\xa9" "a", // the day itself, 9:00
        "VEVENT",
        "DTSTART=20240229",
        // The last day of February every year.
        "DATES=20240229 20250228 20260228 20270228",
        "SUMMARY=Anniversaire de H\xc3\xa9l\xc3\xa8ne Roux",
        "CATEGORIES=Anniversaire",
        "TRANSP=TRANSPARENT",
        "VALARM=DISPLAY -313200 Anniversaire de H\xc3\xa9l\xc3\xa8ne Roux", // four days before
        "VEVENT",
        "DTSTART=20261231",
        "DATES=20261231 20271231 20281231 20291231",
        "SUMMARY=F\xc3\xaate de Jean-Luc Dupont",
        "DESCRIPTION=E-mail : jl@example.org",
        "CATEGORIES=F\xc3\xaate",
        "TRANSP=TRANSPARENT",
        "VALARM=DISPLAY -226800 F\xc3\xaate de Jean-Luc Dupont",
    };
    EXPECT_EQ(lire_des_deux_facons(carnet_agenda(), 5), attendu);
}

// Texts that the escaping and the folding must bring back whole: long ones
// whose escapes and multi-octet characters fall on the fold, every special
// character, line breaks and controls that a file may hold.
TEST(AgendaLu, TextesPliesEtEchappes)
{
    std::string long_accents;
    while (long_accents.size() < 200)
        long_accents += "\xc9lise-H\xe9l\xe8ne, d'\xc2ge; \\ ";
    long_accents.resize(200);
    struct Cas {
        const char* nom;
        Texte prenom;
        Texte lu; // as read back, in Windows-1252
        // python3-icalendar 4.0.3 unescapes TEXT values twice (fixed in
        // later versions): a run of backslashes comes back halved, and a
        // backslash before "n", "," or ";" is lost or read as a line break.
        // libical alone reads those.
        bool python = true;
    };
    const Cas cas[] = {
        {"200 characters", long_accents, long_accents},
        {"escapes", std::string(120, ',') + std::string(60, ';') + "\\ \\ !",
         std::string(120, ',') + std::string(60, ';') + "\\ \\ !"},
        {"three-octet characters", std::string(100, '\x80') + "\x9c\x85", std::string(100, '\x80') + "\x9c\x85"},
        {"line breaks", "Anne\r\nMarie\nSophie\rLouise", "Anne\nMarie\nSophie\nLouise"},
        {"controls", "Jo\x01\x7f\x1b" "\xebl", "Jo\xebl"},
        {"backslashes", std::string(40, '\\') + "C:\\next\\,\\;", std::string(40, '\\') + "C:\\next\\,\\;",
         false},
    };
    for (std::size_t decalage = 0; decalage < 4; ++decalage) {
        Carnet carnet;
        Lignes attendu, attendu_python;
        for (const Cas& c : cas) {
            // The fold moves along the text from one run to the next.
            const Texte prenom_e = Texte(decalage, 'x') + c.prenom;
            carnet.remplir_ligne(carnet.ligne_pour_ajout(), prenom_e, "Nom", "", "", "", "5", 3, "Mars", "Autre",
                                 "Le jour m\xeame", "Anniversaire");
            attendu.push_back("SUMMARY="
                              + valeur(vers_utf8("Anniversaire de " + Texte(decalage, 'x') + c.lu + " Nom")));
            if (c.python)
                attendu_python.push_back(attendu.back());
        }
        const int nb = static_cast<int>(std::size(cas));
        const Lectures l = exporter_et_lire(carnet, nb);
        EXPECT_EQ(resumes(sans_uid(l.libical, nb)), attendu) << "libical, shifted by " << decalage;
        Lignes python;
        const Lignes lus = resumes(sans_uid(l.python, nb));
        ASSERT_EQ(lus.size(), std::size(cas));
        for (std::size_t i = 0; i < lus.size(); ++i)
            if (cas[i].python)
                python.push_back(lus[i]);
        EXPECT_EQ(python, attendu_python) << "python3-icalendar, shifted by " << decalage;
    }
}

// A book made of many names, addresses and numbers reads without an error
// and with one event per dated entry.
TEST(AgendaLu, CarnetGenere)
{
    const Carnet carnet = carnet_genere(400, 7);
    int nb = 0;
    for (int r = 1; r < carnet.RowCount(); ++r)
        nb += a_un_nom(carnet, r) && date_de_cle(carnet.cellule(r, cle_date)) ? 1 : 0;
    const Lignes l = lire_des_deux_facons(carnet, nb);
    EXPECT_EQ(static_cast<int>(std::count(l.begin(), l.end(), "VEVENT")), nb);
}

} // namespace
} // namespace rappelune
