#include "rappels/verif.h"

#include "texte/erreurs.h"
#include "carnet/listes.h"
#include "stockage/reglages.h"

#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rappelune {
namespace {

using namespace std::chrono;

struct Avis {
    Texte message, ligne_action, adresse, sujet;
    bool operator==(const Avis&) const = default;
};

void PrintTo(const Avis& a, std::ostream* os)
{
    *os << "{" << a.message << " | " << a.ligne_action << " | " << a.adresse << " | " << a.sujet << "}";
}

// Records what the check hands to the windows; "|" marks each new stack.
class FauxAfficheur : public Afficheur {
public:
    void nouvelle_pile() override { ++piles; }
    void afficher(const Texte& message, const Texte& ligne_action, const Texte& adresse,
                  const Texte& sujet) override
    {
        avis.push_back({message, ligne_action, adresse, sujet});
    }
    int piles = 0;
    std::vector<Avis> avis;
};

std::vector<Texte> messages(const std::vector<Avis>& avis)
{
    std::vector<Texte> m;
    for (const Avis& x : avis)
        m.push_back(x.message);
    return m;
}

// The first names in the messages, which follow "Anniversaire de ".
std::vector<Texte> prenoms(const std::vector<Avis>& avis)
{
    std::vector<Texte> p;
    for (const Avis& x : avis)
        p.push_back(x.message.substr(16, x.message.find(' ', 16) - 16));
    return p;
}

std::string iso(Date d)
{
    return std::to_string(static_cast<int>(d.year())) + "-" + std::to_string(static_cast<unsigned>(d.month())) + "-"
           + std::to_string(static_cast<unsigned>(d.day()));
}

Instant a(Date d, int heure = 9) { return Instant{local_days{d}} + hours{heure}; }

struct Entree {
    Texte cle = "0305";
    Texte prenom = "Marie";
    Texte nom = "Durand";
    Texte email = "marie@durand.fr";
    Texte tel1 = "01 23 45 67 89";
    Texte tel2 = "06 12 34 56 78";
    Texte date = " 5 Mars";
    Texte action = actions[0];
    Texte quand = delais[2];
    Texte raison = raisons[0];
};

void ajouter(Carnet& c, const Entree& e)
{
    int r = c.RowCount() - 1;
    if (!c.cellule(r, cle_date).empty() || !c.cellule(r, prenom).empty()) {
        c.ajouter_ligne();
        ++r;
    }
    const Texte cellules[nb_colonnes] = {e.cle,  e.prenom, e.nom,    e.email, e.tel1,
                                         e.tel2, e.date,   e.action, e.quand, e.raison};
    for (int col = 0; col < nb_colonnes; ++col)
        c.ecrire(r, col, cellules[col]);
}

// The key "mmdd" of a day.
Texte cle(month_day md)
{
    const unsigned m = static_cast<unsigned>(md.month());
    const unsigned j = static_cast<unsigned>(md.day());
    return (m < 10 ? "0" : "") + std::to_string(m) + (j < 10 ? "0" : "") + std::to_string(j);
}

// The days of `du` to `au`, both included, by their keys.
std::vector<Texte> cles(Date du, Date au)
{
    std::vector<Texte> c;
    for (local_days d{du}; d <= local_days{au}; d += days{1}) {
        const year_month_day j{d};
        c.push_back(cle(j.month() / j.day()));
    }
    return c;
}

// One entry for each day of a leap year, due on the day itself and named by
// its key, in date order.
std::vector<Entree> chaque_jour()
{
    std::vector<Entree> entrees;
    for (unsigned m = 1; m <= 12; ++m)
        for (unsigned j = 1; j <= 31; ++j) {
            const month_day md = month{m} / day{j};
            if (!md.ok())
                continue;
            Entree e;
            e.cle = cle(md);
            e.prenom = e.cle;
            e.quand = delais[0];
            entrees.push_back(e);
        }
    return entrees;
}

class Verif : public ::testing::Test {
protected:
    // One check on `jour` of a book holding `entrees`, by default the first
    // check ever.
    std::vector<Avis> verifier(Date jour, const std::vector<Entree>& entrees, Date derniere = date_zero)
    {
        Carnet c;
        for (const Entree& e : entrees)
            ajouter(c, e);
        Date date_verif = derniere;
        FauxAfficheur f;
        verif(c, date_verif, a(jour), dossier.chemin(), f);
        EXPECT_EQ(f.piles, 1);
        EXPECT_EQ(date_verif, jour);
        return f.avis;
    }

    DossierTemporaire dossier;
};

TEST_F(Verif, ExempleComplet)
{
    Carnet c;
    ajouter(c, Entree{});
    Date date_verif = 2025y / March / 2;
    FauxAfficheur f;
    verif(c, date_verif, a(2025y / March / 3, 0), dossier.chemin(), f);

    EXPECT_EQ(f.piles, 1);
    ASSERT_EQ(f.avis.size(), 1u);
    EXPECT_EQ(f.avis[0], (Avis{"Anniversaire de Marie Durand le mercredi 5 Mars.", "Envoyer un e-mail \xe0 ",
                               "marie@durand.fr", "Joyeux anniversaire"}));
    EXPECT_EQ(date_verif, 2025y / March / 3);
    EXPECT_EQ(dossier.lire("date_verif.txt"), "03/03/2025\r\n");
}

// The age, when the year is known, ends the first line before its full
// stop; without a year the line is as it always was.
TEST_F(Verif, LAgeQuandLAnneeEstConnue)
{
    Carnet c;
    ajouter(c, Entree{});
    c.fixer_annee(1, 1986y);
    ajouter(c, Entree{.prenom = "Paul", .raison = "Anniversaire de mariage"});
    c.fixer_annee(2, 2000y);
    ajouter(c, Entree{.prenom = "Luc"});
    Date date_verif = date_zero;
    FauxAfficheur f;
    verif(c, date_verif, a(2025y / March / 3), dossier.chemin(), f);
    EXPECT_EQ(messages(f.avis), (std::vector<Texte>{
                                    "Anniversaire de Marie Durand le mercredi 5 Mars (39 ans).",
                                    "Anniversaire de mariage de Paul Durand le mercredi 5 Mars (25 ans de mariage).",
                                    "Anniversaire de Luc Durand le mercredi 5 Mars.",
                                }));
}

TEST_F(Verif, ActionsEtRaisons)
{
    const Texte tel = "T\xe9" "l\xe9" "phoner au ";
    const struct {
        Texte action, raison;
        Avis attendu;
    } cas[] = {
        {actions[0], raisons[0],
         {"Anniversaire de Marie Durand le mercredi 5 Mars.", "Envoyer un e-mail \xe0 ", "marie@durand.fr",
          "Joyeux anniversaire"}},
        {actions[1], raisons[1],
         {"F\xea" "te de Marie Durand le mercredi 5 Mars.", tel + "01 23 45 67 89", "", "Joyeuse f\xea" "te"}},
        {actions[2], raisons[2], {"Autre de Marie Durand le mercredi 5 Mars.", tel + "06 12 34 56 78", "", ""}},
        {actions[3], "Mariage", {"Mariage de Marie Durand le mercredi 5 Mars.", "", "", ""}},
        // Both lists are compared byte for byte, untrimmed.
        {"Fax", " Anniversaire", {"Anniversaire de Marie Durand le mercredi 5 Mars.", "", "", ""}},
        {"envoyer un e-mail", "anniversaire", {"anniversaire de Marie Durand le mercredi 5 Mars.", "", "", ""}},
        {actions[0] + " ", "F\xea" "te ", {"F\xea" "te de Marie Durand le mercredi 5 Mars.", "", "", ""}},
        {"", "", {" de Marie Durand le mercredi 5 Mars.", "", "", ""}},
    };
    for (const auto& k : cas) {
        Entree e;
        e.action = k.action;
        e.raison = k.raison;
        const auto avis = verifier(2025y / March / 3, {e});
        ASSERT_EQ(avis.size(), 1u) << k.action;
        EXPECT_EQ(avis[0], k.attendu) << k.action << " / " << k.raison;
    }
}

TEST_F(Verif, MorceauxVidesOuEntouresDeBlancs)
{
    Entree sans_nom;
    sans_nom.nom = "";
    Entree sans_adresse;
    sans_adresse.email = "  ";
    Entree avec_blancs;
    avec_blancs.prenom = " Marie\t";
    avec_blancs.email = " marie@durand.fr ";
    avec_blancs.date = " 5 Mars ";
    avec_blancs.raison = "  Mariage ";

    const auto avis = verifier(2025y / March / 3, {sans_nom, sans_adresse, avec_blancs});
    ASSERT_EQ(avis.size(), 3u);
    EXPECT_EQ(avis[0].message, "Anniversaire de Marie  le mercredi 5 Mars.");
    EXPECT_EQ(avis[1], (Avis{"Anniversaire de Marie Durand le mercredi 5 Mars.", "Envoyer un e-mail \xe0 ", "",
                             "Joyeux anniversaire"}));
    EXPECT_EQ(avis[2], (Avis{"Mariage de Marie Durand le mercredi 5 Mars.", "Envoyer un e-mail \xe0 ",
                             "marie@durand.fr", ""}));
}

TEST_F(Verif, Delais)
{
    // On Monday 3 March 2025, an entry on 3 + n March is due with a lead of n days.
    const struct {
        Texte quand;
        const char* cle_due; // the one date of 3 to 7 March that is due
    } cas[] = {
        {delais[0], "0303"},        {delais[1], "0304"},          {delais[2], "0305"},
        {delais[3], "0306"},        {delais[4], "0307"},          {"  " + delais[3] + " ", "0306"},
        {"5 jours avant", "0303"},  {"2 JOURS AVANT", "0303"},    {"", "0303"},
    };
    for (const auto& k : cas) {
        std::vector<Entree> entrees;
        for (const char* cle : {"0303", "0304", "0305", "0306", "0307"}) {
            Entree e;
            e.cle = cle;
            e.prenom = cle;
            e.quand = k.quand;
            entrees.push_back(e);
        }
        const auto avis = verifier(2025y / March / 3, entrees);
        ASSERT_EQ(avis.size(), 1u) << k.quand;
        EXPECT_EQ(avis[0].message.substr(16, 4), k.cle_due) << k.quand;
    }
}

TEST_F(Verif, PlusieursAvisDansLOrdreDeLaTable)
{
    std::vector<Entree> entrees;
    for (const char* prenom : {"Zoe", "Anne", "Paul", "Luc"}) {
        Entree e;
        e.prenom = prenom;
        entrees.push_back(e);
    }
    entrees[1].cle = "0306"; // Anne is not due
    entrees.insert(entrees.begin() + 2, Entree{.cle = "", .prenom = "Sans date"});

    EXPECT_EQ(prenoms(verifier(2025y / March / 3, entrees)), (std::vector<Texte>{"Zoe", "Paul", "Luc"}));
}

TEST_F(Verif, UneFoisParJour)
{
    Carnet c;
    ajouter(c, Entree{});
    Date date_verif = date_zero;
    FauxAfficheur f;

    verif(c, date_verif, a(2025y / March / 3, 0), dossier.chemin(), f);
    ASSERT_EQ(f.avis.size(), 1u);
    std::filesystem::remove(dossier / "date_verif.txt");

    // Later ticks of the same day do nothing at all, up to the last second.
    verif(c, date_verif, a(2025y / March / 3, 12), dossier.chemin(), f);
    verif(c, date_verif, a(2025y / March / 4, 0) - seconds{1}, dossier.chemin(), f);
    EXPECT_EQ(f.piles, 1);
    EXPECT_EQ(f.avis.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dossier / "date_verif.txt"));

    // The next day checks again, and finds nothing due.
    verif(c, date_verif, a(2025y / March / 4, 0), dossier.chemin(), f);
    EXPECT_EQ(f.piles, 2);
    EXPECT_EQ(f.avis.size(), 1u);
    EXPECT_EQ(dossier.lire("date_verif.txt"), "04/03/2025\r\n");

    // A clock set back by a day checks again, and the notice comes again.
    verif(c, date_verif, a(2025y / March / 3, 23), dossier.chemin(), f);
    EXPECT_EQ(f.piles, 3);
    EXPECT_EQ(f.avis.size(), 2u);
    EXPECT_EQ(date_verif, 2025y / March / 3);
    EXPECT_EQ(dossier.lire("date_verif.txt"), "03/03/2025\r\n");
}

TEST_F(Verif, DelaiAuDelaDuNouvelAn)
{
    Entree premier{.cle = "0101", .prenom = "Jean", .date = " 1 Janvier", .quand = delais[1]};
    Entree deux{.cle = "0102", .prenom = "Yves", .date = " 2 Janvier", .quand = delais[3]};
    const Texte p = "Anniversaire de ";

    EXPECT_EQ(messages(verifier(2024y / December / 31, {premier, deux})),
              (std::vector<Texte>{p + "Jean Durand le mercredi 1 Janvier."}));
    EXPECT_EQ(messages(verifier(2024y / December / 30, {premier, deux})),
              (std::vector<Texte>{p + "Yves Durand le jeudi 2 Janvier."}));
    EXPECT_TRUE(verifier(2025y / January / 1, {premier, deux}).empty());
    EXPECT_TRUE(verifier(2024y / January / 1, {premier, deux}).empty());
}

TEST_F(Verif, VingtNeufFevrier)
{
    const Entree le_29{.cle = "0229", .prenom = "Leo", .date = "29 F\xe9" "vrier", .quand = delais[0]};
    const Entree le_28{.cle = "0228", .prenom = "Eve", .date = "28 F\xe9" "vrier", .quand = delais[0]};
    Entree le_29_avant = le_29;
    le_29_avant.quand = delais[2];
    const Texte p = "Anniversaire de ";

    const struct {
        Date jour;
        std::vector<Texte> attendus;
    } cas[] = {
        {2024y / February / 28, {p + "Eve Durand le mercredi 28 F\xe9" "vrier."}},
        {2024y / February / 27, {p + "Leo Durand le jeudi 29 F\xe9" "vrier."}},
        {2024y / February / 29, {p + "Leo Durand le jeudi 29 F\xe9" "vrier."}},
        {2024y / March / 1, {}},
        // Without a 29th, the day is kept on the 28th.
        {2025y / February / 26, {p + "Leo Durand le vendredi 29 F\xe9" "vrier."}},
        {2025y / February / 28,
         {p + "Leo Durand le vendredi 29 F\xe9" "vrier.", p + "Eve Durand le vendredi 28 F\xe9" "vrier."}},
        {2025y / March / 1, {}},
        {2100y / February / 28,
         {p + "Leo Durand le dimanche 29 F\xe9" "vrier.", p + "Eve Durand le dimanche 28 F\xe9" "vrier."}},
    };
    for (const auto& k : cas) {
        EXPECT_EQ(messages(verifier(k.jour, {le_29, le_28, le_29_avant})), k.attendus) << iso(k.jour);
    }
}

TEST_F(Verif, UneCleIncorrecteEstSauteeEtLaVerifContinue)
{
    std::vector<Entree> entrees;
    for (const char* cle : {"0300", "0100", "0005", "1301", "0230", "0431", "1232", "03a5", "3", "030", " 305",
                            "03+5", "03 5", "-305", " "}) {
        Entree e;
        e.cle = cle;
        e.prenom = cle;
        e.quand = delais[0];
        entrees.push_back(e);
    }
    Entree bonne;
    bonne.prenom = "Bonne";
    entrees.push_back(bonne);
    Entree longue; // a key made from the day "005": its fifth character is not looked at
    longue.cle = "03055";
    longue.prenom = "Longue";
    entrees.push_back(longue);

    for (Date jour : {2025y / March / 3, 2025y / March / 5, 2025y / January / 1, 2025y / February / 28}) {
        const auto vus = prenoms(verifier(jour, entrees));
        if (jour == 2025y / March / 3)
            EXPECT_EQ(vus, (std::vector<Texte>{"Bonne", "Longue"}));
        else
            EXPECT_TRUE(vus.empty()) << vus.front();
    }
}

TEST_F(Verif, NomsDesJoursSurDeNombreusesAnnees)
{
    // Every day of the year as an entry due the same day; each check over two
    // centuries names the weekday that std::chrono gives, counted from Sunday.
    const Texte depuis_dimanche[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
    Carnet c;
    for (const Entree& e : chaque_jour())
        ajouter(c, e);

    int jours_vus = 0;
    for (sys_days d = sys_days{1901y / January / 1}; d < sys_days{2101y / January / 1}; d += days{97}) {
        const year_month_day jour{d};
        Date date_verif = date_zero;
        FauxAfficheur f;
        verif(c, date_verif, a(jour), dossier.chemin(), f);
        ASSERT_FALSE(f.avis.empty());
        const Texte& attendu = depuis_dimanche[weekday{d}.c_encoding()];
        for (const Avis& x : f.avis) {
            const std::size_t le = x.message.find(" le ") + 4;
            EXPECT_EQ(x.message.substr(le, attendu.size() + 1), attendu + " ") << x.message << " " << iso(jour);
        }
        ++jours_vus;
    }
    EXPECT_GT(jours_vus, 700);
}

TEST_F(Verif, LesJoursManquesViennentDAbordParJourPuisDansLOrdreDeLaTable)
{
    // Last check Thursday 27 February 2025, today Monday 3 March: the 28th,
    // the 1st and the 2nd were missed.
    const std::vector<Entree> entrees = {
        {.cle = "0305", .prenom = "Zoe", .date = " 5 Mars", .quand = delais[2]},          // today
        {.cle = "0302", .prenom = "Anne", .date = " 2 Mars", .quand = delais[0]},         // 2 March
        {.cle = "0303", .prenom = "Paul", .date = " 3 Mars", .quand = delais[2]},         // 1 March
        {.cle = "0301", .prenom = "Eve", .date = " 1 Mars", .quand = delais[1]},          // 28 February
        {.cle = "0228", .prenom = "Luc", .date = "28 F\xe9" "vrier", .quand = delais[0]}, // 28 February
        {.cle = "0227", .prenom = "Max", .date = "27 F\xe9" "vrier", .quand = delais[0]}, // the last check's day
        {.cle = "0304", .prenom = "Ines", .date = " 4 Mars", .quand = delais[0]},         // tomorrow
    };
    const auto avis = verifier(2025y / March / 3, entrees, 2025y / February / 27);

    EXPECT_EQ(prenoms(avis), (std::vector<Texte>{"Eve", "Luc", "Paul", "Anne", "Zoe"}));
    // A late notice reads as any other: it names the occasion's weekday and date.
    ASSERT_EQ(avis.size(), 5u);
    EXPECT_EQ(avis[2], (Avis{"Anniversaire de Paul Durand le lundi 3 Mars.", "Envoyer un e-mail \xe0 ",
                             "marie@durand.fr", "Joyeux anniversaire"}));
    EXPECT_EQ(dossier.lire("date_verif.txt"), "03/03/2025\r\n");
}

TEST_F(Verif, JoursRattrapes)
{
    const Date le_15 = 2025y / June / 15;
    const struct {
        const char* quoi;
        Date derniere, jour;
        std::vector<Texte> attendus;
    } cas[] = {
        {"first check ever", date_zero, le_15, {"0615"}},
        {"yesterday", 2025y / June / 14, le_15, {"0615"}},
        {"clock set back a day", 2025y / June / 16, le_15, {"0615"}},
        {"clock set back a year", 2026y / June / 15, le_15, {"0615"}},
        {"two days back", 2025y / June / 13, le_15, {"0614", "0615"}},
        {"four days back", 2025y / June / 11, le_15, {"0612", "0613", "0614", "0615"}},
        // Thirty days at most are made up.
        {"thirty days back", 2025y / May / 16, le_15, cles(2025y / May / 17, le_15)},
        {"thirty-one days back", 2025y / May / 15, le_15, cles(2025y / May / 16, le_15)},
        {"a year back", 2024y / June / 15, le_15, cles(2025y / May / 16, le_15)},
        {"in the year 1", 1y / January / 1, le_15, cles(2025y / May / 16, le_15)},
        {"over New Year", 2024y / December / 29, 2025y / January / 2, {"1230", "1231", "0101", "0102"}},
        {"over 29 February", 2024y / February / 27, 2024y / March / 1, {"0228", "0229", "0301"}},
        // Without a 29th, that entry's day is the 28th, after the 28th's own.
        {"over 28 February", 2025y / February / 26, 2025y / March / 1, {"0227", "0228", "0229", "0301"}},
    };
    const std::vector<Entree> entrees = chaque_jour();
    for (const auto& k : cas)
        EXPECT_EQ(prenoms(verifier(k.jour, entrees, k.derniere)), k.attendus) << k.quoi;
}

TEST_F(Verif, DelaisDansLesJoursManques)
{
    const Entree premier{.cle = "0101", .prenom = "Jean", .date = " 1 Janvier", .quand = delais[1]};
    const Entree deux{.cle = "0102", .prenom = "Yves", .date = " 2 Janvier", .quand = delais[3]};
    const Entree le_29{.cle = "0229", .prenom = "Leo", .date = "29 F\xe9" "vrier", .quand = delais[2]};
    const Texte p = "Anniversaire de ";

    // Due on 30 and 31 December, for dates in the new year.
    EXPECT_EQ(messages(verifier(2025y / January / 2, {premier, deux, le_29}, 2024y / December / 28)),
              (std::vector<Texte>{p + "Yves Durand le jeudi 2 Janvier.", p + "Jean Durand le mercredi 1 Janvier."}));
    // Due on 27 February in a leap year, on the 26th in others.
    EXPECT_EQ(messages(verifier(2024y / March / 1, {premier, deux, le_29}, 2024y / February / 26)),
              (std::vector<Texte>{p + "Leo Durand le jeudi 29 F\xe9" "vrier."}));
    EXPECT_TRUE(verifier(2024y / March / 1, {premier, deux, le_29}, 2024y / February / 27).empty());
    EXPECT_EQ(messages(verifier(2025y / March / 1, {premier, deux, le_29}, 2025y / February / 25)),
              (std::vector<Texte>{p + "Leo Durand le vendredi 29 F\xe9" "vrier."}));
    EXPECT_TRUE(verifier(2025y / March / 1, {premier, deux, le_29}, 2025y / February / 26).empty());
}

TEST_F(Verif, DateNonEnregistrableMontreQuandMemeLesAvisPuisEchoue)
{
    Carnet c;
    ajouter(c, Entree{});
    ajouter(c, Entree{.prenom = "Paul"});
    Date date_verif = date_zero;
    FauxAfficheur f;
    const auto absent = dossier / "absent";

    EXPECT_THROW(verif(c, date_verif, a(2025y / March / 3), absent, f), ErreurFichier);
    EXPECT_EQ(f.piles, 1);
    EXPECT_EQ(f.avis.size(), 2u);
    EXPECT_EQ(date_verif, 2025y / March / 3);

    // The day stays checked in memory: the next tick neither fails nor repeats.
    EXPECT_NO_THROW(verif(c, date_verif, a(2025y / March / 3, 10), absent, f));
    EXPECT_EQ(f.avis.size(), 2u);
}

} // namespace
} // namespace rappelune
