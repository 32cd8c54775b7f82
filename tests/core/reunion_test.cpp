#include "echanges/reunion.h"

#include "carnet/carnet.h"
#include "carnet/listes.h"
#include "echanges/propositions.h"

#include <gtest/gtest.h>

#include <vector>

namespace rappelune {
namespace {

Ligne entree(std::string_view prenom_, std::string_view nom_, std::string_view jour, int mois_num,
             std::string_view tel = "")
{
    return ligne_saisie(prenom_, nom_, "", tel, "", jour, mois_num, mois[static_cast<std::size_t>(mois_num - 1)],
                        actions[3], delais[0], raisons[0]);
}

Carnet carnet_de(std::initializer_list<Ligne> lignes)
{
    Carnet c;
    ajouter_entrees(c, lignes);
    return c;
}

int nb_prenoms(const Carnet& c, std::string_view prenom_)
{
    int n = 0;
    for (int r = 1; r < c.RowCount(); ++r)
        n += c.cellule(r, prenom) == prenom_;
    return n;
}

// Two machines' books joined: each occasion once, by the import's rule for
// duplicates (the one moving keeps its version), the others added, the
// counts for the box.
TEST(Reunion, OccasionsGardeesUneFois)
{
    struct Cas {
        const char* quoi;
        Carnet ici;
        Carnet la_bas;
        Reunion attendue;
        int nb_entrees;
    };
    const Ligne marie = entree("Marie", "Durand", "5", 3);
    const Ligne paul = entree("Paul", "Martin", "12", 12);
    const Ligne lea = entree("L\xe9" "a", "Roux", "1", 7);
    const Cas cas[] = {
        {"nothing there", carnet_de({marie, paul}), Carnet{}, {2, 0, 0}, 2},
        {"an empty book moves", Carnet{}, carnet_de({marie, lea}), {0, 2, 0}, 2},
        {"disjoint", carnet_de({marie}), carnet_de({paul, lea}), {1, 2, 0}, 3},
        {"one alike, another phone", carnet_de({marie, paul}), carnet_de({entree("MARIE", "durand", "05", 3, "06"), lea}),
         {2, 1, 1}, 3},
        {"twice there", carnet_de({marie}), carnet_de({paul, paul}), {1, 1, 1}, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Carnet carnet = c.ici;
        Reunion r;
        ASSERT_TRUE(reunir_carnets(carnet, c.la_bas, r));
        EXPECT_EQ(r.de_celui_ci, c.attendue.de_celui_ci);
        EXPECT_EQ(r.de_l_autre, c.attendue.de_l_autre);
        EXPECT_EQ(r.en_double, c.attendue.en_double);
        EXPECT_EQ(carnet.nb_entrees(), c.nb_entrees);
        EXPECT_EQ(nb_prenoms(carnet, "MARIE"), 0);
    }
}

// The years of the entries that come in come with them; the book's own stay.
TEST(Reunion, AnneesGardees)
{
    Carnet ici = carnet_de({entree("Marie", "Durand", "5", 3)});
    ici.fixer_annee(1, std::chrono::year{1986});
    Carnet la_bas = carnet_de({entree("Marie", "Durand", "5", 3), entree("Paul", "Martin", "12", 12)});
    la_bas.fixer_annee(1, std::chrono::year{1990});
    la_bas.fixer_annee(2, std::chrono::year{2001});
    Reunion r;
    ASSERT_TRUE(reunir_carnets(ici, la_bas, r));
    ASSERT_EQ(ici.nb_entrees(), 2);
    EXPECT_EQ(ici.annee(1), std::chrono::year{1986});
    EXPECT_EQ(ici.annee(2), std::chrono::year{2001});
}

// Two books that together pass the limit are not joined: nothing changes.
TEST(Reunion, AuDelaDeLaLimite)
{
    Carnet ici;
    std::vector<Ligne> lignes;
    for (int i = 0; i < Carnet::max_entrees; ++i)
        lignes.push_back(entree("P" + std::to_string(i), "Nom", "1", 1 + i % 12));
    ajouter_entrees(ici, lignes);
    ASSERT_EQ(ici.nb_entrees(), Carnet::max_entrees);
    const Carnet avant = ici;
    Reunion r;
    EXPECT_FALSE(reunir_carnets(ici, carnet_de({entree("Autre", "Personne", "2", 2)}), r));
    EXPECT_EQ(ici.lignes(), avant.lignes());
    // One alike more still fits.
    EXPECT_TRUE(reunir_carnets(ici, carnet_de({entree("P0", "Nom", "1", 1)}), r));
    EXPECT_EQ(r.en_double, 1);
}

} // namespace
} // namespace rappelune
