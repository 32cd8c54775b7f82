#include "carnet/age.h"

#include "carnet/listes.h"
#include "carnet/occasion.h"
#include "rappels/texte_prochaine.h"

#include <gtest/gtest.h>

#include <optional>

namespace rappelune {
namespace {

using namespace std::chrono;

Ligne entree(Texte raison_, Texte cle = "0305")
{
    Ligne e{};
    e[cle_date] = std::move(cle);
    e[prenom] = "Marie";
    e[nom] = "Durand";
    e[raison] = std::move(raison_);
    return e;
}

TEST(Age, SelonLaRaisonEtLAnnee)
{
    const Date occasion = 2026y / March / 5;
    const struct {
        const char* quoi;
        Texte raison;
        std::optional<year> annee;
        Texte attendu;
    } cas[] = {
        {"an age", "Anniversaire", 1986y, " (40 ans)"},
        {"one year: singular", "Anniversaire", 2025y, " (1 an)"},
        {"a wedding", raison_mariage, 2001y, " (25 ans de mariage)"},
        {"one year married", raison_mariage, 2025y, " (1 an de mariage)"},
        {"the reason is trimmed", " Anniversaire\t", 1986y, " (40 ans)"},
        {"no year, no age", "Anniversaire", std::nullopt, ""},
        {"born this year: no birthday yet", "Anniversaire", 2026y, ""},
        {"a year to come", "Anniversaire", 2030y, ""},
        {"a feast day counts no years", "F\xeate", 1986y, ""},
        {"nor does a reason of the user's", "Mariage", 1986y, ""},
        {"case counts", "anniversaire", 1986y, ""},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.quoi);
        EXPECT_EQ(texte_age(entree(k.raison), k.annee, occasion), k.attendu);
    }
}

Carnet carnet_annees(std::initializer_list<std::pair<Ligne, year>> entrees)
{
    Carnet c;
    for (const auto& [e, annee] : entrees) {
        const int r = c.ligne_pour_ajout();
        c.lignes()[static_cast<std::size_t>(r)] = e;
        c.fixer_annee(r, annee);
    }
    return c;
}

// The age is the one reached on the occasion's date, whichever side of it
// the day looked from lies.
TEST(Age, DesDeuxCotesDeLAnniversaire)
{
    const Carnet c = carnet_annees({{entree("Anniversaire"), 1986y}, {entree(raison_mariage, "0307"), 2001y}});
    auto premiere = [&](Date jour) {
        const std::vector<Prochaine> p = prochaines(c, jour, max_jours_prochains);
        return p.empty() ? Texte{} : texte_prochaine(c, p.front());
    };
    EXPECT_EQ(premiere(2026y / March / 4), "Anniversaire de Marie Durand (40 ans)");
    EXPECT_EQ(premiere(2026y / March / 5), "Anniversaire de Marie Durand (40 ans)");
    EXPECT_EQ(premiere(2026y / March / 6), "Anniversaire de mariage de Marie Durand (25 ans de mariage)");
    EXPECT_EQ(premiere(2026y / March / 8), "Anniversaire de Marie Durand (41 ans)");

    EXPECT_EQ(bulle_icone(c, 2026y / March / 4),
              "Rappelune\nDemain : Anniversaire de Marie Durand (40 ans)\n"
              "Dans 3 jours : Anniversaire de mariage de Marie Durand (25 ans de mariage)");
}

// Born on 29 February: in a common year the occasion falls on the 28th, and
// its year counts there.
TEST(Age, VingtNeufFevrier)
{
    const Carnet c = carnet_annees({{entree("Anniversaire", "0229"), 2000y}});
    const struct {
        Date jour;
        Texte attendu;
    } cas[] = {
        {2025y / February / 27, "vendredi 28 F\xe9vrier : Anniversaire de Marie Durand (25 ans)"},
        {2025y / March / 1, "samedi 28 F\xe9vrier : Anniversaire de Marie Durand (26 ans)"},
        {2027y / March / 1, "mardi 29 F\xe9vrier : Anniversaire de Marie Durand (28 ans)"},
        {2028y / March / 1, "mercredi 28 F\xe9vrier : Anniversaire de Marie Durand (29 ans)"},
    };
    for (const auto& k : cas) {
        const std::vector<Prochaine> p = prochaines(c, k.jour, max_jours_prochains);
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(texte_date(p.front().date) + " : " + texte_prochaine(c, p.front()), k.attendu)
            << static_cast<int>(k.jour.year());
    }
}

} // namespace
} // namespace rappelune
