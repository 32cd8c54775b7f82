#include "stockage/copies_conflit.h"

#include "stockage/fichier_dates.h"

#include "carnet_par_prenoms.h"
#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rappelune {
namespace {

namespace fs = std::filesystem;

TEST(CopiesConflit, LesNomsDesMoteurs)
{
    const struct {
        const char* nom;
        CopieDe de;
    } cas[] = {
        {"dates.sync-conflict-20261218-101010-ABCDEFG.txt", CopieDe::dates},
        {"annees.sync-conflict-20261218-101010-ABCDEFG.txt", CopieDe::annees},
        {"dates (conflicted copy 2026-12-18 101010).txt", CopieDe::dates},
        {"dates (conflicted copy marie 2026-12-18 101010).txt", CopieDe::dates},
        {"annees (conflicted copy Marie Dupont 2026-12-18 101010).txt", CopieDe::annees},
        {"dates (Marie's conflicted copy 2026-12-18).txt", CopieDe::dates},
        {"dates (Marie's conflicted copy 2026-12-18) (1).txt", CopieDe::dates},
        {"dates (Marie\xE2\x80\x99s conflicted copy 2026-12-18).txt", CopieDe::dates},
        {"annees (Marie's conflicted copy 2026-12-18).txt", CopieDe::annees},
        {"dates (SFConflict marie 2026-12-18-10-10-10).txt", CopieDe::dates},
        {"annees (SFConflict marie@exemple.fr 2026-12-18-10-10-10).txt", CopieDe::annees},
        {"dates-PORTABLE-MARIE.txt", CopieDe::dates},
        {"dates-DESKTOP-4F2K9QA.txt", CopieDe::dates},
        {"annees-BUREAU.txt", CopieDe::annees},
        // The book itself, its other files and this program's own.
        {"dates.txt", CopieDe::aucun},
        {"annees.txt", CopieDe::aucun},
        {"dates.txt.tmp", CopieDe::aucun},
        {"dates.txt.illisible", CopieDe::aucun},
        {"dates.txt.illisible.1", CopieDe::aucun},
        {"date_verif.txt", CopieDe::aucun},
        {"ordre_tri.txt", CopieDe::aucun},
        {"st.txt", CopieDe::aucun},
        // The engines' temporaries, on Linux and Windows.
        {".syncthing.dates.txt.tmp", CopieDe::aucun},
        {"~syncthing~dates.txt.tmp", CopieDe::aucun},
        {".syncthing.dates.sync-conflict-20261218-101010-ABCDEFG.txt.tmp", CopieDe::aucun},
        {"~syncthing~dates.sync-conflict-20261218-101010-ABCDEFG.txt.tmp", CopieDe::aucun},
        {".dates.txt.~1a2b", CopieDe::aucun},
        {".dates-PORTABLE.txt", CopieDe::aucun},
        // Files a person named, and near misses.
        {"dates-2.txt", CopieDe::aucun},
        {"dates-2026.txt", CopieDe::aucun},
        {"dates-ancien.txt", CopieDe::aucun},
        {"dates-Ancien.txt", CopieDe::aucun},
        {"dates-.txt", CopieDe::aucun},
        {"dates--MARIE.txt", CopieDe::aucun},
        {"dates-MARIE-.txt", CopieDe::aucun},
        {"dates-PORTABLE MARIE.txt", CopieDe::aucun},
        {"dates-PORTABLE-MARIE-TROP-LONG.txt", CopieDe::aucun},
        {"dates copie.txt", CopieDe::aucun},
        {"dates (1).txt", CopieDe::aucun},
        {"dates.sync-conflict-20261218-101010-ABCDEFG.txt.tmp", CopieDe::aucun},
        {"dates.sync-conflict-20261218-101010-ABC.txt", CopieDe::aucun},
        {"dates (conflicted copy).txt", CopieDe::aucun},
        {"dates (conflicted copy 2026-12-18 101010).vcf", CopieDe::aucun},
        {"mesdates (conflicted copy 2026-12-18 101010).txt", CopieDe::aucun},
        {"datesPORTABLE.txt", CopieDe::aucun},
        {"dates-PORTABLE-MARIE.TXT", CopieDe::aucun},
        {"", CopieDe::aucun},
    };
    for (const auto& c : cas)
        EXPECT_EQ(copie_conflit(c.nom), c.de) << c.nom;
}

// A book of entries given as key and first name, in that order.
Carnet carnet(std::initializer_list<std::pair<const char*, const char*>> entrees) { return carnet_par_prenoms(entrees); }

void ecrire(const fs::path& chemin, const std::string& octets)
{
    std::ofstream(chemin, std::ios::binary) << octets;
}

std::string octets(const Carnet& c)
{
    DossierTemporaire d;
    sauver(c, d.chemin());
    std::ifstream f(d / "dates.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Both machines added while apart; each copy brings what this book lacks,
// removes nothing, and goes into "conflits", the book's folder left with the
// book alone.
TEST(CopiesConflit, FusionneesPuisRangees)
{
    DossierTemporaire d;
    const Carnet base = carnet({{"0101", "Paul"}, {"0202", "Anne"}});
    Carnet livre = carnet({{"0101", "Paul"}, {"0202", "Anne"}, {"0303", "Zoe"}});
    sauver(livre, d.chemin());
    ecrire(d / "dates.sync-conflict-20261218-101010-ABCDEFG.txt",
           octets(carnet({{"0101", "Paul"}, {"0404", "Luc"}})));
    ecrire(d / "dates (Marie's conflicted copy 2026-12-18).txt", std::string(364 + 10, 'x'));
    ecrire(d / "annees-PORTABLE-MARIE.txt", "1990\t0202\tAnne\t\t\r\n");
    fs::create_directory(d / "conflits");
    ecrire(d / "conflits" / "annees-PORTABLE-MARIE.txt", "deja la");
    ecrire(d / "~syncthing~dates.txt.tmp", "en cours");

    int suivie = 3;
    const std::vector<CopieTraitee> traitees = traiter_copies_conflit(d.chemin(), base, livre, &suivie);
    EXPECT_EQ(prenoms(livre), "Paul Anne Zoe Luc") << "Anne is not removed: the copy may never have seen her";
    EXPECT_EQ(suivie, 3);
    EXPECT_EQ(livre.annee(2), std::chrono::year{1990});

    ASSERT_EQ(traitees.size(), 3u);
    EXPECT_EQ(traitees[0].nom, "dates (Marie's conflicted copy 2026-12-18).txt");
    EXPECT_TRUE(traitees[0].illisible);
    EXPECT_EQ(traitees[1].nom, "dates.sync-conflict-20261218-101010-ABCDEFG.txt");
    EXPECT_FALSE(traitees[1].illisible);
    EXPECT_EQ(traitees[1].bilan.venues, 1);
    EXPECT_EQ(traitees[2].de, CopieDe::annees);
    EXPECT_EQ(traitees[2].bilan.venues, 1);
    EXPECT_EQ(traitees[2].deplacee, d / "conflits" / "annees-PORTABLE-MARIE.txt.1");
    for (const CopieTraitee& t : traitees) {
        EXPECT_EQ(t.deplacee.parent_path(), d / "conflits") << t.nom;
        EXPECT_TRUE(fs::exists(t.deplacee)) << t.nom;
        EXPECT_FALSE(fs::exists(d.chemin() / t.nom)) << t.nom;
    }
    EXPECT_TRUE(fs::exists(d / "~syncthing~dates.txt.tmp"));

    // Nothing left to do the next time.
    EXPECT_TRUE(traiter_copies_conflit(d.chemin(), base, livre).empty());
}

} // namespace
} // namespace rappelune
