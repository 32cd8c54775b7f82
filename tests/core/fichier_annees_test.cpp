#include "stockage/carnet_enregistre.h"
#include "carnet/cle_annee.h"
#include "stockage/fichier_annees.h"
#include "stockage/fichier_dates.h"
#include "carnet/listes.h"

#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rappelune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// An entry as the editor writes it, with its year if any.
void ajouter(Carnet& c, std::string_view prenom_, std::string_view nom_, std::string_view jour, int mois_num,
             std::string_view raison_, std::optional<year> annee = std::nullopt)
{
    const int r = c.ligne_pour_ajout();
    c.remplir_ligne(r, prenom_, nom_, "", "", "", jour, mois_num, mois[static_cast<std::size_t>(mois_num - 1)],
                    actions[3], delais[0], raison_);
    if (annee)
        c.fixer_annee(r, annee);
}

// The row of the first entry with that first name.
int ligne_de(const Carnet& c, std::string_view prenom_)
{
    for (int r = 1; r < c.RowCount(); ++r)
        if (c.cellule(r, prenom) == prenom_)
            return r;
    ADD_FAILURE() << "no entry for " << prenom_;
    return 1;
}

// Marie (1986) and Paul's wedding (1999).
Carnet deux_annees()
{
    Carnet c;
    ajouter(c, "Marie", "Durand", "5", 3, "Anniversaire", 1986y);
    ajouter(c, "Paul", "Martin", "12", 12, "Anniversaire de mariage", 1999y);
    return c;
}

constexpr const char* texte_deux_annees = "1986\t0305\tMarie\tDurand\tAnniversaire\r\n"
                                          "1999\t1212\tPaul\tMartin\tAnniversaire de mariage\r\n";

TEST(FichierAnnees, AllerRetour)
{
    DossierTemporaire d;
    Carnet c = deux_annees();
    // Names that hold a tab or a backslash keep their fields apart.
    ajouter(c, "Jean\tLuc", "C:\\Roy", "1", 1, "Anniversaire", 2001y);
    ajouter(c, "H\xe9l\xe8ne", "", "3", 3, "F\xeate");
    // Alike in names, date and reason: the same person's, who has one year.
    ajouter(c, "Marie", "Durand", "5", 3, "Anniversaire");
    sauver(c, d.chemin());

    EXPECT_EQ(d.lire("annees.txt"), std::string(texte_deux_annees) + "2001\t0101\tJean\\09Luc\tC:\\5CRoy\tAnniversaire\r\n");
    // The entry file is the one a book without years gives.
    DossierTemporaire sans;
    Carnet sans_annees = c;
    sans_annees.annees().vider();
    sauver(sans_annees, sans.chemin());
    EXPECT_EQ(d.lire("dates.txt"), sans.lire("dates.txt"));
    EXPECT_FALSE(fs::exists(sans / "annees.txt"));

    Carnet relu;
    const Lecture l = lire(relu, d.chemin());
    EXPECT_EQ(l.annees.etat, LectureAnnees::Etat::lues);
    ASSERT_EQ(relu.RowCount(), 6);
    const std::optional<year> attendues[] = {1986y, 1999y, 2001y, std::nullopt, 1986y};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(relu.annee(r), attendues[r - 1]) << relu.cellule(r, prenom);
}

TEST(FichierAnnees, PasDeFichierSansAnnee)
{
    DossierTemporaire d;
    Carnet c;
    ajouter(c, "Marie", "Durand", "5", 3, "Anniversaire");
    sauver(c, d.chemin());
    EXPECT_FALSE(fs::exists(d / "annees.txt"));

    c.fixer_annee(1, 1986y);
    sauver(c, d.chemin());
    EXPECT_TRUE(fs::exists(d / "annees.txt"));
    // The last year gone, the file goes: the folder is again the original
    // program's.
    c.fixer_annee(1, std::nullopt);
    sauver(c, d.chemin());
    EXPECT_FALSE(fs::exists(d / "annees.txt"));
}

// A damaged or unreadable file costs the years, never the book, and is kept
// aside for the user.
TEST(FichierAnnees, AbimeIlCouteLesAnneesPasLeCarnet)
{
    const std::string bonne = "1986\t0305\tMarie\tDurand\tAnniversaire\r\n";
    const struct {
        const char* quoi;
        std::string octets;
    } cas[] = {
        {"a year that is not digits", "19x6\t0305\tMarie\tDurand\tAnniversaire\r\n"},
        {"a year of three digits", "986\t0305\tMarie\tDurand\tAnniversaire\r\n"},
        {"a year before 1900", "1899\t0305\tMarie\tDurand\tAnniversaire\r\n"},
        {"a space for the tab", "1986 0305\tMarie\tDurand\tAnniversaire\r\n"},
        {"a field missing", "1986\t0305\tMarie\tDurand\r\n"},
        {"a field too many", "1986\t0305\tMarie\tDurand\tAnniversaire\t\r\n"},
        {"a backslash without its digits", "1986\t0305\tMarie\tC:\\Roy\tAnniversaire\r\n"},
        {"an escape cut short", "1986\t0305\tMarie\tDurand\tAnniversaire\\0"},
        {"a control byte as it is", "1986\t0305\tMa\x01rie\tDurand\tAnniversaire\r\n"},
        {"a CR inside a line", "1986\t0305\tMarie\rDurand\tAnniversaire\r\n"},
        {"a good line, then a bad one", bonne + "2001\r\n"},
        {"a year alone", "1986\r\n"},
        {"other bytes", std::string(40, '\0')},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.quoi);
        DossierTemporaire d;
        sauver(deux_annees(), d.chemin());
        d.ecrire("annees.txt", k.octets);

        Carnet c;
        const Lecture l = lire(c, d.chemin());
        EXPECT_EQ(l.etat, Lecture::Etat::lu);
        EXPECT_EQ(l.nb_lus, 2);
        EXPECT_EQ(l.annees.etat, LectureAnnees::Etat::illisible);
        EXPECT_EQ(l.annees.mis_de_cote, d / "annees.txt.illisible");
        EXPECT_EQ(d.lire("annees.txt.illisible"), k.octets);
        EXPECT_FALSE(fs::exists(d / "annees.txt"));
        EXPECT_TRUE(c.annees().vide());

        // The next save writes the years known since, and leaves the damaged
        // file where it was put.
        c.fixer_annee(ligne_de(c, "Paul"), 2000y);
        sauver(c, d.chemin());
        EXPECT_EQ(d.lire("annees.txt"), "2000\t1212\tPaul\tMartin\tAnniversaire de mariage\r\n");
        EXPECT_EQ(d.lire("annees.txt.illisible"), k.octets);
    }
}

TEST(FichierAnnees, IllisibleMisDeCote)
{
    DossierTemporaire d;
    sauver(deux_annees(), d.chemin());
    fs::remove(d / "annees.txt");
    fs::create_directory(d / "annees.txt");

    Carnet c;
    const Lecture l = lire(c, d.chemin());
    EXPECT_EQ(l.nb_lus, 2);
    EXPECT_EQ(l.annees.etat, LectureAnnees::Etat::illisible);
    EXPECT_TRUE(fs::is_directory(d / "annees.txt.illisible"));
    EXPECT_TRUE(c.annees().vide());
}

// An unreadable book set aside takes its years with it: the new book saved
// in its place must not drop them.
TEST(FichierAnnees, SuiventLeCarnetMisDeCote)
{
    DossierTemporaire d;
    sauver(deux_annees(), d.chemin());
    const std::string annees = d.lire("annees.txt");
    fs::remove(d / "dates.txt");
    fs::create_directory(d / "dates.txt");

    Carnet c;
    const Lecture l = lire(c, d.chemin());
    ASSERT_EQ(l.etat, Lecture::Etat::illisible);
    EXPECT_EQ(l.annees.mis_de_cote, d / "annees.txt.illisible");
    ajouter(c, "Zoe", "Witt", "1", 1, "Anniversaire", year{1999});
    sauver(c, d.chemin());
    EXPECT_EQ(d.lire("annees.txt.illisible"), annees);
    EXPECT_EQ(d.lire("annees.txt"), "1999\t0101\tZoe\tWitt\tAnniversaire\r\n");
}

TEST(FichierAnnees, ConsulterNeDeplaceRien)
{
    DossierTemporaire d;
    sauver(deux_annees(), d.chemin());
    d.ecrire("annees.txt", "19x6\r\n");
    Carnet c;
    const Lecture l = consulter(c, d.chemin());
    EXPECT_EQ(l.annees.etat, LectureAnnees::Etat::illisible);
    EXPECT_TRUE(l.annees.mis_de_cote.empty());
    EXPECT_EQ(d.lire("annees.txt"), "19x6\r\n");
    EXPECT_EQ(c.nb_entrees(), 2);
}

// One that could not be moved aside stays as it is: the book is saved
// without its years.
TEST(FichierAnnees, UnFichierIllisibleResteEnPlace)
{
    DossierTemporaire d;
    fs::create_directory(d / "annees.txt");
    d.ecrire("annees.txt/1986", "");
    Carnet c = deux_annees();
    sauver(c, d.chemin());
    EXPECT_TRUE(fs::exists(d / "annees.txt" / "1986"));
    Carnet relu;
    EXPECT_EQ(consulter(relu, d.chemin()).nb_lus, 2);
}

// What a text editor may leave: still read.
TEST(FichierAnnees, FormesLaisseesParUnEditeurDeTexte)
{
    const struct {
        const char* quoi;
        std::string texte;
    } cas[] = {
        {"LF alone", "1986\t0305\tMarie\tDurand\tAnniversaire\n1999\t1212\tPaul\tMartin\tAnniversaire de mariage\n"},
        {"no end to the last line",
         "1986\t0305\tMarie\tDurand\tAnniversaire\r\n1999\t1212\tPaul\tMartin\tAnniversaire de mariage"},
        {"blank lines and blanks around the fields",
         "\r\n1986\t0305\t Marie \tDurand\tAnniversaire\r\n\r\n1999\t1212\tPaul\tMartin\tAnniversaire de mariage\r\n"},
        {"escapes in small letters, a later line for the same entry",
         "1986\t0305\tMar\\69e\tDurand\tAnniversaire\r\n1999\t1212\tPaul\tMartin\tAnniversaire de mariage\r\n"
         "1950\t0305\tMarie\tDurand\tAnniversaire\r\n"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.quoi);
        const std::optional<Annees> a = annees_du_texte(k.texte);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->taille(), 2u);
        EXPECT_EQ(a->annee(cle_annee("0305", "Marie", "Durand", "Anniversaire")), 1986y);
        EXPECT_EQ(a->annee(cle_annee("1212", "Paul", "Martin", "Anniversaire de mariage")), 1999y);
    }
    EXPECT_TRUE(annees_du_texte(""));
}

TEST(FichierAnnees, LaCleSuitLEntree)
{
    DossierTemporaire d;
    Carnet c = deux_annees();
    ajouter(c, "Zoe", "", "1", 1, "Anniversaire", 2010y);
    sauver(c, d.chemin());

    // An edit of the names, the date or the reason keeps the year; the old
    // line goes at the save.
    const int marie = ligne_de(c, "Marie");
    c.remplir_ligne(marie, "Marie", "Martin", "", "", "", "6", 3, "Mars", actions[0], delais[1], "Anniversaire");
    EXPECT_EQ(c.annee(marie), 1986y);
    // A sort gives the empty cells of the rows it exchanges one space, here
    // or in the original program: still the same entry.
    c.trier(cle_date);
    const int zoe = ligne_de(c, "Zoe");
    ASSERT_EQ(c.cellule(zoe, nom), " ");
    EXPECT_EQ(c.annee(zoe), 2010y);
    sauver(c, d.chemin());
    EXPECT_EQ(d.lire("annees.txt"), "2010\t0101\tZoe\t\tAnniversaire\r\n"
                                    "1986\t0306\tMarie\tMartin\tAnniversaire\r\n"
                                    "1999\t1212\tPaul\tMartin\tAnniversaire de mariage\r\n");

    // A book changed by another program: Paul renamed, Zoe as it was, an
    // entry added. The years of the entries that still match stay; the line
    // left without an entry goes at the next save.
    Carnet autre;
    ajouter(autre, "Zoe", "", "1", 1, "Anniversaire");
    ajouter(autre, "Paul", "Marten", "12", 12, "Anniversaire de mariage");
    ajouter(autre, "Marie", "Martin", "6", 3, "Anniversaire");
    ajouter(autre, "Luc", "Petit", "2", 2, "Anniversaire");
    fs::create_directory(d / "autre");
    sauver(autre, d / "autre");
    // Removed first: MinGW's copy_file does not overwrite.
    fs::remove(d / "dates.txt");
    fs::copy_file(d / "autre" / "dates.txt", d / "dates.txt");

    Carnet relu;
    lire(relu, d.chemin());
    EXPECT_EQ(relu.annee(ligne_de(relu, "Zoe")), 2010y);
    EXPECT_EQ(relu.annee(ligne_de(relu, "Marie")), 1986y);
    EXPECT_EQ(relu.annee(ligne_de(relu, "Paul")), std::nullopt);
    EXPECT_EQ(relu.annee(ligne_de(relu, "Luc")), std::nullopt);
    sauver(relu, d.chemin());
    EXPECT_EQ(d.lire("annees.txt"), "2010\t0101\tZoe\t\tAnniversaire\r\n1986\t0306\tMarie\tMartin\tAnniversaire\r\n");
}

// A stored book taken in before a save brings its years; those typed since
// the start stay.
TEST(FichierAnnees, UnCarnetReprisApporteSesAnnees)
{
    DossierTemporaire d;
    CarnetEnregistre livre(d.chemin());
    Carnet c;
    livre.charge(lire(c, d.chemin()));
    ajouter(c, "Marie", "Durand", "5", 3, "Anniversaire", 1990y);

    // Meanwhile another copy saved a book of its own.
    sauver(deux_annees(), d.chemin());
    const Reprise r = livre.reprendre(c);
    EXPECT_EQ(r.etat, Reprise::Etat::ajoutee);
    ASSERT_EQ(c.nb_entrees(), 3);
    EXPECT_EQ(c.annee(ligne_de(c, "Paul")), 1999y);
    EXPECT_EQ(c.annee(ligne_de(c, "Marie")), 1990y);
}

} // namespace
} // namespace rappelune
