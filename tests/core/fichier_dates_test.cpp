/*
 * Checks the entry file dates.txt at byte level: what sauver writes from a book, what lire and
 * consulter take back from it, and what stays on disk when a save fails. Expected files are built
 * by enregistrement, which takes its field sizes from Enregistrement::capacites, so the test of
 * the offsets pins those sizes with plain numbers. A book that cannot be read is made by putting a
 * folder under the file's name, which works whatever user runs the tests. The SauverEchoue tests
 * start from a stored book of one entry and a larger one to save over it, then check that the
 * stored one is still there.
 */
#include "texte/erreurs.h"
#include "stockage/enregistrement.h"
#include "stockage/fichier_dates.h"
#include "carnet/listes.h"

#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace rappelune {
namespace {

namespace fs = std::filesystem;

// A record as another program may have written it: each field's length byte,
// its text, then `reste` repeated to fill the capacity.
std::string enregistrement(const Ligne& ligne, char reste = '\0', const std::array<int, nb_colonnes>* longueurs = nullptr)
{
    // The length byte counts the whole text while the text itself is cut to the capacity. A caller
    // who wants a well-formed record must therefore pass fields that already fit. `longueurs`
    // replaces the length bytes alone, to make a record whose lengths do not match its text.
    std::string r;
    for (std::size_t i = 0; i < nb_colonnes; ++i) {
        const std::size_t cap = Enregistrement::capacites[i];
        r += static_cast<char>(longueurs ? (*longueurs)[i] : static_cast<int>(ligne[i].size()));
        std::string champ = ligne[i].substr(0, cap);
        champ.resize(cap, reste);
        r += champ;
    }
    return r;
}

// The fields stand in file order, and each fits its capacity. The key is month then day, so "0305"
// goes with the " 5 Mars" shown to the user. The second phone is left empty to cover a field of
// length 0.
const Ligne marie = {"0305", "Marie", "Durand", "marie@exemple.fr", "01 23", "", " 5 Mars",
                     actions[0], delais[2], raisons[0]};

TEST(Fiche, DecalagesEtCapacites)
{
    // Each field takes one length byte plus its capacity: the key of 4 starts at 0, so the next
    // field starts at 5, and that one, of 60, puts the third at 66. The eleventh number is the end
    // of the last field, hence the size of a record, which is why the loop runs up to nb_colonnes
    // included.
    const std::size_t decalages[] = {0, 5, 66, 127, 188, 219, 250, 281, 302, 323, 364};
    for (int c = 0; c <= nb_colonnes; ++c)
        EXPECT_EQ(Enregistrement::decalage(c), decalages[c]) << c;
}

TEST(FichierDates, SauveLesFichesOctetPourOctet)
{
    DossierTemporaire d;
    Carnet c;
    c.lignes()[1] = marie;
    c.ajouter_ligne(); // a row without a key is not saved
    c.ajouter_ligne();
    c.lignes()[3] = marie;
    c.ecrire(3, prenom, std::string(65, 'x'));
    sauver(c, d.chemin());

    // The first name of 65 characters must reach the file as its first 60, with a length byte of
    // 60 and not 65. The two records follow each other directly: the row without a key leaves no
    // gap.
    Ligne coupee = marie;
    coupee[prenom] = std::string(60, 'x');
    EXPECT_EQ(d.lire("dates.txt"), enregistrement(marie) + enregistrement(coupee));
    EXPECT_EQ(c.cellule(3, prenom).size(), 65u) << "the book keeps the whole text";
}

TEST(FichierDates, UnCarnetVideSauveUnFichierVide)
{
    DossierTemporaire d;
    // A record is there beforehand, so a save that did nothing for an empty book would leave 364
    // bytes and fail the test.
    d.ecrire("dates.txt", enregistrement(marie));
    sauver(Carnet{}, d.chemin());
    EXPECT_TRUE(fs::exists(d / "dates.txt"));
    EXPECT_EQ(fs::file_size(d / "dates.txt"), 0u);
}

TEST(FichierDates, LitLesFichiersDuProgrammeDOrigine)
{
    DossierTemporaire d;
    Ligne espaces = marie;
    espaces[tel1] = " ";
    espaces[tel2] = " ";
    Ligne bizarre = marie;
    // The explicit size of 6 keeps what follows the zero byte; without it the string would stop at
    // "a". The length byte, not a terminator, must decide where a cell ends.
    bizarre[nom] = std::string("a\0b\r\nc", 6);
    std::array<int, nb_colonnes> trop_long{};
    for (std::size_t i = 0; i < nb_colonnes; ++i)
        trop_long[i] = static_cast<int>(marie[i].size());
    trop_long[email] = 200; // above the capacity of 60
    Ligne longue = marie;
    // What the reader should make of the length 200: the whole field of 60 and not a byte of the
    // next one. The address has 16 characters, and 44 of the filler complete it.
    longue[email] = std::string("marie@exemple.fr") + std::string(44, 'Z');

    // Each record has its own filler after the texts (Q, 0xff, zero, Z), so a reader that took
    // bytes past a field's length would show it. The last 100 bytes are less than a record.
    const std::string fichier = enregistrement(marie, 'Q') + enregistrement(espaces, '\xff')
                                + enregistrement(bizarre) + enregistrement(longue, 'Z', &trop_long)
                                + std::string(100, '\x07');
    d.ecrire("dates.txt", fichier);

    Carnet c;
    const Lecture l = lire(c, d.chemin());
    EXPECT_EQ(l.etat, Lecture::Etat::lu);
    ASSERT_EQ(l.nb_lus, 4);
    ASSERT_EQ(c.RowCount(), 5);
    EXPECT_EQ(c.ligne(1), marie);
    EXPECT_EQ(c.ligne(2), espaces);
    EXPECT_EQ(c.ligne(3), bizarre);
    EXPECT_EQ(c.cellule(4, email).size(), 60u);

    sauver(c, d.chemin());
    Carnet relu;
    lire(relu, d.chemin());
    // Cells are compared after a second reading because the filler is not kept: the saved file may
    // differ from the one read, but not in its cells.
    EXPECT_EQ(relu.lignes(), c.lignes()) << "every byte of every cell goes back unchanged";
    EXPECT_EQ(fs::file_size(d / "dates.txt"), 4 * 364u) << "the partial record is dropped";
}

TEST(FichierDates, UnFichierCourtOuVideNeChargeRien)
{
    // 363 bytes is one short of a record. Both files count as read, with no entry, and leave the
    // book with its header and one blank row; a missing file is told apart by the state absent.
    for (const std::string& octets : {std::string(), std::string(363, 'a')}) {
        DossierTemporaire d;
        d.ecrire("dates.txt", octets);
        Carnet c;
        const Lecture l = lire(c, d.chemin());
        EXPECT_EQ(l.etat, Lecture::Etat::lu);
        EXPECT_EQ(l.nb_lus, 0);
        EXPECT_EQ(c.RowCount(), 2);
        EXPECT_FALSE(a_un_nom(c, 1));
    }
    DossierTemporaire vide;
    Carnet c;
    EXPECT_EQ(lire(c, vide.chemin()).etat, Lecture::Etat::absent);
}

// Read from beside the program (the command line), an unreadable book is
// left where it is; a readable one reads as lire reads it.
TEST(FichierDates, ConsulterNeChangeRien)
{
    DossierTemporaire d;
    fs::create_directory(d / "dates.txt");
    Carnet c;
    const Lecture l = consulter(c, d.chemin());
    EXPECT_EQ(l.etat, Lecture::Etat::illisible);
    EXPECT_TRUE(l.mis_de_cote.empty());
    EXPECT_TRUE(fs::is_directory(d / "dates.txt"));
    EXPECT_FALSE(fs::exists(d / "dates.txt.illisible"));

    DossierTemporaire lisible;
    lisible.ecrire("dates.txt", enregistrement(marie));
    Carnet lu;
    EXPECT_EQ(consulter(lu, lisible.chemin()).nb_lus, 1);
    EXPECT_EQ(lu.ligne(1), marie);
    DossierTemporaire vide;
    EXPECT_EQ(consulter(lu, vide.chemin()).etat, Lecture::Etat::absent);
}

TEST(FichierDates, UnCarnetIllisibleEstMisDeCoteEtJamaisRemplace)
{
    DossierTemporaire d;
    fs::create_directory(d / "dates.txt");
    // A file inside the folder shows that it was moved whole, and not replaced by a new one of
    // that name.
    d.ecrire("dates.txt/contenu", "le livre");
    Carnet c;
    const Lecture l = lire(c, d.chemin());
    EXPECT_EQ(l.etat, Lecture::Etat::illisible);
    EXPECT_EQ(l.mis_de_cote, d / "dates.txt.illisible");
    EXPECT_EQ(d.lire("dates.txt.illisible/contenu"), "le livre");
    EXPECT_EQ(c.RowCount(), 2);

    c.lignes()[1] = marie;
    sauver(c, d.chemin());
    EXPECT_EQ(d.lire("dates.txt"), enregistrement(marie));
    EXPECT_EQ(d.lire("dates.txt.illisible/contenu"), "le livre");

    // Should it come back under its name, a save refuses to replace it.
    fs::remove(d / "dates.txt");
    fs::create_directory(d / "dates.txt");
    // No reading comes between the folder's return and this save, so the save itself has to notice
    // what stands under the name.
    EXPECT_THROW(sauver(c, d.chemin()), ErreurFichier);
    EXPECT_TRUE(fs::is_directory(d / "dates.txt"));
}

// Whatever fails on the way, the previous book stays whole and nothing is
// left behind.
class SauverEchoue : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.ecrire("dates.txt", enregistrement(marie));
        // Twenty entries make 20 * 364 = 7280 bytes, well over the limit of 1000 set in the full
        // disk test. The first one takes the blank row of the new book.
        for (int i = 0; i < 20; ++i) {
            const int r = grand.ligne_pour_ajout();
            grand.lignes()[static_cast<std::size_t>(r)] = marie;
        }
    }
    void precedent_intact()
    {
        EXPECT_EQ(d.lire("dates.txt"), enregistrement(marie));
        EXPECT_FALSE(fs::exists(d / "dates.txt.tmp"));
    }
    DossierTemporaire d;
    Carnet grand;
};

#ifndef _WIN32
TEST_F(SauverEchoue, EcritureCourteSurUnDisquePlein)
{
    // A file size limit makes write() stop short with EFBIG, as a full disk
    // stops it with ENOSPC.
    rlimit avant{};
    getrlimit(RLIMIT_FSIZE, &avant);
    // The default action of SIGXFSZ ends the process. Ignored, it lets write() return the error
    // that the save must report.
    auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant;
    // Only the soft limit goes down: an ordinary process may raise it again up to the hard limit,
    // which the restore below depends on. Later tests in the same process would otherwise inherit
    // the limit.
    limite.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    try {
        sauver(grand, d.chemin());
        ADD_FAILURE() << "the save reported success";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.code(), 101);
        EXPECT_STREQ(e.what(), "Disque plein");
    }
    setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancien_signal);
    precedent_intact();
}
#endif

TEST_F(SauverEchoue, DossierAbsent)
{
    try {
        sauver(grand, d / "absent");
        ADD_FAILURE() << "the save reported success";
    } catch (const ErreurFichier& e) {
        // Windows says the path, not the file, is missing.
#ifdef _WIN32
        EXPECT_STREQ(e.what(), "Nom de fichier incorrect");
#else
        EXPECT_STREQ(e.what(), "Fichier introuvable");
#endif
    }
    precedent_intact();
}

TEST_F(SauverEchoue, NomTemporairePrisParUnDossier)
{
    fs::create_directory(d / "dates.txt.tmp");
    EXPECT_THROW(sauver(grand, d.chemin()), ErreurFichier);
    // precedent_intact() does not fit here, as it wants no dates.txt.tmp and the folder in the way
    // has that name.
    EXPECT_EQ(d.lire("dates.txt"), enregistrement(marie));
}

TEST_F(SauverEchoue, UnCarnetEnLectureSeuleNEstPasRemplace)
{
    // On POSIX a rename over a file asks for rights on the folder, not on the file. The refusal
    // must therefore come from a look at the book's own mode.
    fs::permissions(d / "dates.txt", fs::perms::owner_read | fs::perms::group_read);
    try {
        sauver(grand, d.chemin());
        ADD_FAILURE() << "the save reported success";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.code(), 5);
    }
    precedent_intact();
}

TEST(FichierDates, SauverGardeLesDroitsDuCarnet)
{
    DossierTemporaire d;
    d.ecrire("dates.txt", "");
    // Windows keeps no more than a read-only mark, which a save refuses.
    fs::permissions(d / "dates.txt", fs::perms::owner_read | fs::perms::owner_write);
    // The mode is read back instead of assumed, since Windows reports other bits than those asked
    // for. On POSIX, 0600 differs from the 0644 that a usual umask gives a new file, so a lost
    // mode shows.
    const fs::perms avant = fs::status(d / "dates.txt").permissions();
    Carnet c;
    c.lignes()[1] = marie;
    sauver(c, d.chemin());
    EXPECT_EQ(fs::status(d / "dates.txt").permissions(), avant);
    EXPECT_EQ(d.lire("dates.txt"), enregistrement(marie));
}

// Windows opens narrow names in the ANSI code page, which holds "é" but not
// "Ł": the book must be found under the folder's own name.
TEST(FichierDates, SauveEtLitDansUnDossierNommeHorsDeLaPageDeCodeAnsi)
{
    DossierTemporaire d;
    // The u8 literal makes the path take the name as UTF-8 on each platform, with no passage
    // through the code page.
    const fs::path dossier = d.chemin() / u8"\u0141ukasz H\u00e9l\u00e8ne";
    fs::create_directory(dossier);
    Carnet c;
    c.lignes()[1] = marie;
    sauver(c, dossier);
    Carnet relu;
    EXPECT_EQ(lire(relu, dossier).nb_lus, 1);
    EXPECT_EQ(relu.ligne(1), marie);

    std::vector<fs::path> noms;
    for (const fs::directory_entry& f : fs::directory_iterator(d.chemin()))
        noms.push_back(f.path().filename());
    // A garbled name could be written and read back alike, and the checks above would still pass.
    // Listing both folders catches it, along with a temporary file left behind.
    EXPECT_EQ(noms, std::vector<fs::path>{dossier.filename()}) << "nothing beside the folder";
    noms.clear();
    for (const fs::directory_entry& f : fs::directory_iterator(dossier))
        noms.push_back(f.path().filename());
    EXPECT_EQ(noms, std::vector<fs::path>{"dates.txt"});
}

} // namespace
} // namespace rappelune
