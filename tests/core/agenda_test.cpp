/*
 * Checks the iCalendar text made from a book of entries, and the writing of that text to a file.
 * Most checks build a book, pass it to agenda() with a fixed year and timestamp, then read one
 * property back from the result. That reading goes in three steps: lignes_physiques() cuts at CR
 * LF, lignes_logiques() undoes the folding, and valeurs() picks the lines of one property in file
 * order. Expected lists therefore follow the order of the events, and texts stay escaped as they
 * are in the file.
 */
#include "echanges/agenda.h"

#include "texte/erreurs.h"
#include "echanges/ical.h"

#include "carnet_agenda.h"
#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rappelune {
namespace {

using namespace std::chrono;

// The physical lines of a file, without their CR LF; fails on a lone LF.
std::vector<std::string> lignes_physiques(const std::string& ics)
{
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut < ics.size()) {
        const std::size_t fin = ics.find("\r\n", debut);
        EXPECT_NE(fin, std::string::npos) << "a line without CR LF at the end";
        // EXPECT_NE records the failure but does not leave the function. Without this break, npos
        // + 2 would wrap round to 1 and the loop would start again near the beginning of the text.
        if (fin == std::string::npos)
            break;
        lignes.push_back(ics.substr(debut, fin - debut));
        EXPECT_EQ(lignes.back().find('\n'), std::string::npos) << lignes.back();
        debut = fin + 2;
    }
    return lignes;
}

// The content lines, unfolded.
std::vector<std::string> lignes_logiques(const std::string& ics)
{
    std::vector<std::string> lignes;
    for (const std::string& l : lignes_physiques(ics)) {
        // A leading space marks the rest of a folded line. Just that one space is dropped, so a
        // space of the text that falls right after a fold survives. The first line is kept as it
        // is, having nothing before it to join.
        if (!l.empty() && l[0] == ' ' && !lignes.empty())
            lignes.back() += l.substr(1);
        else
            lignes.push_back(l);
    }
    return lignes;
}

// The name must be followed at once by a colon, so parameters are part of it: "DTSTART;VALUE=DATE"
// finds the line, "DTSTART" alone would not. A property that is absent gives an empty list.
std::vector<std::string> valeurs(const std::string& ics, std::string_view nom)
{
    std::vector<std::string> v;
    for (const std::string& l : lignes_logiques(ics))
        if (l.size() > nom.size() && l.compare(0, nom.size(), nom) == 0 && l[nom.size()] == ':')
            v.push_back(l.substr(nom.size() + 1));
    return v;
}

// Tells whether an octet continues a UTF-8 character, that is, has 10 as its top bits: 0x82 does,
// while 0xE2, which opens the euro sign, does not.
bool suite_utf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

TEST(TexteIcal, EchappeEtConvertit)
{
    struct Cas {
        const char* nom;
        std::string cp1252, attendu;
    };
    // CR LF counts as one break but LF CR as two, hence the double \n before the 5. The controls
    // case gives its length, 9, because it holds a NUL that would otherwise end the string; its
    // literal is split so that the b and c are not read as hex digits.
    const Cas cas[] = {
        {"plain", "Marie Durand", "Marie Durand"},
        {"Windows-1252 to UTF-8", "H\xe9l\xe8ne \x80 \x9c", "H\xc3\xa9l\xc3\xa8ne \xe2\x82\xac \xc5\x93"},
        {"specials", "a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"an escape-looking text stays text", "\\n", "\\\\n"},
        {"every line break", "1\r\n2\r3\n4\n\r5", "1\\n2\\n3\\n4\\n\\n5"},
        {"controls left out, tab kept", std::string("a\x01" "b\x7f" "c\td\0e", 9), "abc\tde"},
        {"colon and quote as they are", "Tel : \"01\"", "Tel : \"01\""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(texte_ical(c.cp1252), c.attendu) << c.nom;
}

TEST(LigneIcal, PlieA75OctetsSansCouperUnCaractere)
{
    struct Cas {
        const char* nom;
        std::string ligne;
        std::size_t nb_lignes;
    };
    // 60 signs make 180 octets, 188 with "SUMMARY:". The first line takes 8 + 22 x 3 = 74 octets,
    // as a 23rd sign would pass 75; the next takes its space and 24 signs, 73 octets; the last 14
    // signs go on a third line.
    std::string euros;
    for (int i = 0; i < 60; ++i)
        euros += "\xe2\x82\xac"; // three octets each
    std::string nom_long = "SUMMARY:";
    // Each round adds 17 octets, so the text ends at 8 + 24 x 17 = 416. Five lines hold at most 75
    // + 4 x 74 = 371, so a sixth is needed.
    while (nom_long.size() < 400)
        nom_long += "H\xc3\xa9l\xc3\xa8ne\\, \\; \\\\ ";
    // The space that opens a continuation line counts in its 75 octets, which leaves 74 for the
    // text: 149 octets fit on two lines, 150 need three.
    const Cas cas[] = {
        {"short", "VERSION:2.0", 1},
        {"75 octets", std::string(75, 'x'), 1},
        {"76 octets", std::string(76, 'x'), 2},
        {"75 + 74", std::string(75 + 74, 'x'), 2},
        {"75 + 74 + 1", std::string(75 + 74 + 1, 'x'), 3},
        {"three-octet characters", "SUMMARY:" + euros, 3},
        {"two-octet characters and escapes", nom_long, 6},
    };
    for (const Cas& c : cas) {
        std::string sortie;
        ajouter_ligne_ical(sortie, c.ligne);
        const std::vector<std::string> physiques = lignes_physiques(sortie);
        EXPECT_EQ(physiques.size(), c.nb_lignes) << c.nom;
        for (std::size_t i = 0; i < physiques.size(); ++i) {
            EXPECT_LE(physiques[i].size(), 75u) << c.nom << " line " << i;
            if (i > 0) {
                // Guards the two index reads below; a line with nothing after its space would also
                // be a useless fold.
                ASSERT_GE(physiques[i].size(), 2u) << c.nom;
                EXPECT_EQ(physiques[i][0], ' ') << c.nom;
                EXPECT_FALSE(suite_utf8(physiques[i][1])) << c.nom << " line " << i << " starts inside a character";
            }
        }
        // Unfolding must give back exactly the one line put in, so folding neither loses nor adds
        // an octet.
        EXPECT_EQ(lignes_logiques(sortie), std::vector<std::string>{c.ligne}) << c.nom;
    }
}

TEST(Agenda, UnEvenementParEntreeDateeEtNommee)
{
    // The book has seven entries; the one with day 0 and the one without a name give no event.
    const Agenda a = agenda(carnet_agenda(), year{2026}, horodatage_agenda());
    EXPECT_EQ(a.nb_dates, 5);
    const std::vector<std::string> l = lignes_logiques(a.ics);
    // Stops the test before begin() + 5 and back() could go past the end of a short list.
    ASSERT_GE(l.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 5),
              (std::vector<std::string>{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Rappelune//Rappelune 1.0//FR",
                                        "CALSCALE:GREGORIAN", "X-WR-CALNAME:Rappelune"}));
    EXPECT_EQ(l.back(), "END:VCALENDAR");
    // Each VEVENT is followed by its own VALARM, and a single VCALENDAR holds them all.
    EXPECT_EQ(valeurs(a.ics, "BEGIN"),
              (std::vector<std::string>{"VCALENDAR", "VEVENT", "VALARM", "VEVENT", "VALARM", "VEVENT", "VALARM",
                                        "VEVENT", "VALARM", "VEVENT", "VALARM"}));
    EXPECT_EQ(valeurs(a.ics, "DTSTAMP"), std::vector<std::string>(5, "20261216T174507Z"));
    EXPECT_EQ(valeurs(a.ics, "DTSTART;VALUE=DATE"),
              (std::vector<std::string>{"20260305", "20260629", "20261012", "20240229", "20261231"}));
    // Triggers count from the start of the day, and each alarm falls at 9:00. Marie's lead is two
    // days: 1 day and 15 hours before midnight on 5 March is 9:00 on 3 March. Léa's is the day
    // itself, so her trigger is positive, 9 hours after midnight.
    EXPECT_EQ(valeurs(a.ics, "TRIGGER"),
              (std::vector<std::string>{"-P1DT15H", "-PT15H", "PT9H", "-P3DT15H", "-P2DT15H"}));
    EXPECT_EQ(valeurs(a.ics, "CATEGORIES"),
              (std::vector<std::string>{"Anniversaire", "F\xc3\xaate", "Mariage", "Anniversaire", "F\xc3\xaate"}));
}

TEST(Agenda, LivreVideSansEvenement)
{
    // An empty book still gives a complete calendar, closed by its END line, with no event in it.
    const Agenda a = agenda(Carnet{}, year{2026}, horodatage_agenda());
    EXPECT_EQ(a.nb_dates, 0);
    EXPECT_TRUE(valeurs(a.ics, "UID").empty());
    EXPECT_EQ(lignes_logiques(a.ics).back(), "END:VCALENDAR");
}

// The occasion of 29 February starts in the last leap year not after the
// current one, and its rule puts it on the last day of February.
TEST(Agenda, VingtNeufFevrier)
{
    struct Cas {
        int annee;
        const char* debut;
    };
    // 2100 is not a leap year, being a century that 400 does not divide, so the start goes back to
    // 2096; 2000 is one and keeps its own date.
    for (const Cas c : {Cas{2024, "20240229"}, Cas{2026, "20240229"}, Cas{2027, "20240229"}, Cas{2028, "20280229"},
                        Cas{2100, "20960229"}, Cas{2000, "20000229"}}) {
        Carnet carnet;
        carnet.remplir_ligne(1, "H\xe9l\xe8ne", "Roux", "", "", "", "29", 2, "F\xe9vrier", "Autre", "Le jour m\xeame",
                             "Anniversaire");
        const Agenda a = agenda(carnet, year{c.annee}, horodatage_agenda());
        EXPECT_EQ(valeurs(a.ics, "DTSTART;VALUE=DATE"), std::vector<std::string>{c.debut}) << c.annee;
        EXPECT_EQ(valeurs(a.ics, "RRULE"), std::vector<std::string>{"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"})
            << c.annee;
    }
}

// A calendar importing the file again updates the events it has: an entry
// keeps its UID whatever the year, the time, its place in the book, its
// lead, action and numbers, and the blanks around its names.
TEST(Agenda, UidStablesEtUniques)
{
    Carnet premier = carnet_agenda();
    const Agenda a = agenda(premier, year{2026}, horodatage_agenda());

    Carnet second = carnet_agenda();
    second.trier(nom);
    // What the sort leaves in empty cells, and what a change of lead or
    // number leaves, is not what identifies the entry.
    for (int r = 1; r < second.RowCount(); ++r) {
        // The sort may have moved Marie, so her row is looked up by first name.
        if (second.cellule(r, prenom) == "Marie") {
            second.ecrire(r, prenom, " Marie ");
            second.ecrire(r, quand, "Le jour m\xeame");
            second.ecrire(r, tel1, "01 00 00 00 00");
        }
    }
    // Another year and a later timestamp: neither may enter the UID.
    const Agenda b = agenda(second, year{2031}, horodatage_agenda() + days{400});

    std::vector<std::string> uid_a = valeurs(a.ics, "UID");
    std::vector<std::string> uid_b = valeurs(b.ics, "UID");
    ASSERT_EQ(uid_a.size(), 5u);
    EXPECT_EQ(std::set<std::string>(uid_a.begin(), uid_a.end()).size(), 5u);
    // Compared as sets because the sort changes the order of the events.
    EXPECT_EQ(std::set<std::string>(uid_a.begin(), uid_a.end()), std::set<std::string>(uid_b.begin(), uid_b.end()));

    // A change of name, date or reason makes another event.
    for (const auto& [colonne, valeur] : std::vector<std::pair<int, Texte>>{
             {prenom, "Mari"}, {nom, "Durant"}, {cle_date, "0306"}, {raison, "F\xeate"}}) {
        // A fresh book each time, so that one cell of row 1, Marie's, is the sole difference from
        // the first export.
        Carnet change = carnet_agenda();
        change.ecrire(1, colonne, valeur);
        const std::vector<std::string> uid_c = valeurs(agenda(change, year{2026}, horodatage_agenda()).ics, "UID");
        ASSERT_EQ(uid_c.size(), 5u);
        EXPECT_NE(uid_c[0], uid_a[0]) << valeur;
        // The four other entries must keep their UIDs: a change in one entry does not spill over
        // to those after it.
        EXPECT_EQ(std::vector<std::string>(uid_c.begin() + 1, uid_c.end()),
                  std::vector<std::string>(uid_a.begin() + 1, uid_a.end()));
    }
}

TEST(Agenda, EntreesIdentiquesDistinctes)
{
    Carnet carnet;
    for (int i = 0; i < 3; ++i)
        carnet.remplir_ligne(carnet.ligne_pour_ajout(), "Marie", "Durand", "", "", "", "5", 3, "Mars", "Autre",
                             "Le jour m\xeame", "Anniversaire");
    const Agenda a = agenda(carnet, year{2026}, horodatage_agenda());
    const Agenda b = agenda(carnet, year{2027}, horodatage_agenda());
    const std::vector<std::string> uid = valeurs(a.ics, "UID");
    ASSERT_EQ(uid.size(), 3u);
    EXPECT_EQ(std::set<std::string>(uid.begin(), uid.end()).size(), 3u);
    // Compared in order, not as sets: the nth of several identical entries must get the same UID
    // at every export, so what tells them apart cannot be random or depend on the year.
    EXPECT_EQ(valeurs(b.ics, "UID"), uid);
}

TEST(Agenda, Description)
{
    const Agenda a = agenda(carnet_agenda(), year{2026}, horodatage_agenda());
    // Léa has no last name, and her title must not end with a blank. Her literal is split so that
    // the final a is not read as part of the hex escape.
    EXPECT_EQ(valeurs(a.ics, "SUMMARY"),
              (std::vector<std::string>{"Anniversaire de Marie Durand", "F\xc3\xaate de Paul Martin",
                                        "Mariage de L\xc3\xa9" "a", "Anniversaire de H\xc3\xa9l\xc3\xa8ne Roux",
                                        "F\xc3\xaate de Jean-Luc Dupont"}));
    // Each event's own, then its alarm's.
    std::vector<std::string> d = valeurs(a.ics, "DESCRIPTION");
    // The number or address used by the action is not listed again below it: Paul is called on his
    // first number, so just the second follows. Hélène's event has no description but her alarm
    // does, which makes nine values for five events.
    EXPECT_EQ(d, (std::vector<std::string>{
                     "Envoyer un e-mail \xc3\xa0 marie@example.org\\nTel 1 : 01 99 00 12 34",
                     "Anniversaire de Marie Durand",
                     "T\xc3\xa9l\xc3\xa9phoner au 01 99 00 12 35\\nTel 2 : 06 12 34 56 78",
                     "F\xc3\xaate de Paul Martin",
                     "T\xc3\xa9l\xc3\xa9phoner au 07 00 00 00 01\\nE-mail : lea@example.org",
                     "Mariage de L\xc3\xa9" "a",
                     // Nothing to do and nothing to reach: no description.
                     "Anniversaire de H\xc3\xa9l\xc3\xa8ne Roux",
                     "E-mail : jl@example.org",
                     "F\xc3\xaate de Jean-Luc Dupont",
                 }));
}

// A yearly event cannot say an age: its description gives the year.
TEST(Agenda, AnneeDansLaDescription)
{
    Carnet c = carnet_agenda();
    c.fixer_annee(1, 1986y); // Marie's birthday
    c.fixer_annee(2, 1990y); // Paul's feast day: no year shown
    const int r = c.ligne_pour_ajout();
    c.remplir_ligne(r, "Paul", "Martin", "", "", "", "12", 6, "Juin", actions[3], delais[0],
                    "Anniversaire de mariage");
    c.fixer_annee(r, 2001y);
    const Agenda a = agenda(c, year{2026}, horodatage_agenda());
    const std::vector<std::string> d = valeurs(a.ics, "DESCRIPTION");
    // Nine as in the plain book, plus two for the added wedding anniversary, whose event comes
    // last: its own at index 9, its alarm's at 10.
    ASSERT_EQ(d.size(), 11u);
    EXPECT_EQ(d[0], "Ann\xc3\xa9" "e de naissance : 1986\\nEnvoyer un e-mail \xc3\xa0 marie@example.org\\nTel 1 : 01 99 "
                    "00 12 34");
    EXPECT_EQ(d[2], "T\xc3\xa9l\xc3\xa9phoner au 01 99 00 12 35\\nTel 2 : 06 12 34 56 78");
    EXPECT_EQ(d[9], "Ann\xc3\xa9" "e du mariage : 2001");
    // The event keeps its UID: a calendar updates it.
    EXPECT_EQ(valeurs(a.ics, "UID")[0], valeurs(agenda(carnet_agenda(), year{2026}, horodatage_agenda()).ics, "UID")[0]);
}

TEST(ExporterAgenda, EcritLeFichier)
{
    DossierTemporaire d;
    EXPECT_EQ(exporter_agenda(carnet_agenda(), d / "rappelune.ics", year{2026}, horodatage_agenda()), 5);
    // Both calls get the same year and timestamp, so the file must match the text byte for byte.
    EXPECT_EQ(d.lire("rappelune.ics"), agenda(carnet_agenda(), year{2026}, horodatage_agenda()).ics);
}

// An export that fails leaves the calendar there as it was, and no
// temporary file.
TEST(ExporterAgenda, EchecLaisseLeFichierIntact)
{
    DossierTemporaire d;
    d.ecrire("rappelune.ics", "ancien");
    // The temporary file cannot be made where a folder has its name.
    std::filesystem::create_directory(d / "rappelune.ics.tmp");
    // Makes the folder non-empty, so that a plain std::filesystem::remove() cannot clear it out of
    // the way.
    std::filesystem::create_directory(d / "rappelune.ics.tmp" / "dedans");
    EXPECT_THROW(exporter_agenda(carnet_agenda(), d / "rappelune.ics", year{2026}, horodatage_agenda()),
                 ErreurFichier);
    EXPECT_EQ(d.lire("rappelune.ics"), "ancien");

    // A missing target folder is an error too, and the export must not create it.
    EXPECT_THROW(exporter_agenda(carnet_agenda(), d / "absent" / "rappelune.ics", year{2026}, horodatage_agenda()),
                 ErreurFichier);
    EXPECT_FALSE(std::filesystem::exists(d / "absent"));
}

} // namespace
} // namespace rappelune
