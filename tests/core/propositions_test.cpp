#include "carnet/carnet.h"
#include "carnet/listes.h"
#include "echanges/doublons.h"
#include "echanges/propositions.h"

#include <gtest/gtest.h>

#include <vector>

namespace rappelune {
namespace {

Ligne entree(std::string_view prenom_, std::string_view nom_, std::string_view jour, int mois_num,
             std::string_view raison_ = "Anniversaire")
{
    return ligne_saisie(prenom_, nom_, "", "", "", jour, mois_num, mois[static_cast<std::size_t>(mois_num - 1)],
                        actions[3], delais[0], raison_);
}

TEST(Doublons, MemeOccasion)
{
    const Ligne marie = entree("Marie", "Durand", "5", 3);
    struct Cas {
        const char* quoi;
        Ligne autre;
        bool meme;
    };
    const Cas cas[] = {
        {"itself", marie, true},
        {"case and blanks of the names", entree("  MARIE ", "durand  ", "5", 3), true},
        {"accented capitals", entree("\xc9lodie", "L\xc8" "FEVRE", "1", 1), false},
        {"a day typed 05", entree("Marie", "Durand", "05", 3), true},
        {"reason with blanks around", entree("Marie", "Durand", "5", 3, " Anniversaire "), true},
        {"another day", entree("Marie", "Durand", "6", 3), false},
        {"another month", entree("Marie", "Durand", "5", 4), false},
        {"another reason", entree("Marie", "Durand", "5", 3, "Anniversaire de mariage"), false},
        {"reason in another case", entree("Marie", "Durand", "5", 3, "anniversaire"), false},
        {"first and last names swapped", entree("Durand", "Marie", "5", 3), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(meme_occasion(marie, c.autre), c.meme);
    }
    // Windows-1252 capitals and small letters are the same letters.
    EXPECT_TRUE(meme_occasion(entree("\xc9lodie \x8a\x8c\x9f", "L\xc8" "FEVRE", "1", 1),
                              entree("\xe9LODIE \x9a\x9c\xff", "l\xe8" "fevre", "1", 1)));
}

std::vector<Proposition> propositions(std::initializer_list<Ligne> lignes)
{
    std::vector<Proposition> p;
    for (const Ligne& l : lignes)
        p.push_back({l, {}, true, Proposition::Motif::aucun});
    return p;
}

TEST(Propositions, DejaDansLeCarnetOuPlusHautDansLaListe)
{
    Carnet carnet;
    ajouter_entrees(carnet, {entree("Marie", "Durand", "5", 3)});
    std::vector<Proposition> p = propositions({entree("marie", "DURAND", "05", 3), entree("Paul", "Martin", "1", 2),
                                               entree("Paul", "Martin", "1", 2), entree("Paul", "Martin", "1", 2,
                                                                                        "Anniversaire de mariage")});
    marquer_propositions(p, carnet);
    using M = Proposition::Motif;
    EXPECT_EQ(std::vector<bool>({p[0].cochee, p[1].cochee, p[2].cochee, p[3].cochee}),
              std::vector<bool>({false, true, false, true}));
    EXPECT_EQ(std::vector<M>({p[0].motif, p[1].motif, p[2].motif, p[3].motif}),
              std::vector<M>({M::deja_dans_le_carnet, M::aucun, M::deja_dans_le_carnet, M::aucun}));
}

TEST(Propositions, LaLimiteDuCarnetTient)
{
    Carnet carnet;
    // The blank row of an empty book is room.
    EXPECT_EQ(places_libres(carnet), Carnet::max_entrees);
    std::vector<Ligne> pleines;
    for (int i = 0; i < Carnet::max_entrees - 2; ++i)
        pleines.push_back(entree("P" + std::to_string(i), "N", "1", 1));
    EXPECT_EQ(ajouter_entrees(carnet, pleines), Carnet::max_entrees - 2);
    EXPECT_EQ(places_libres(carnet), 2);

    std::vector<Proposition> p = propositions({entree("P0", "N", "1", 1), entree("A", "N", "1", 1),
                                               entree("B", "N", "1", 1), entree("C", "N", "1", 1)});
    marquer_propositions(p, carnet);
    using M = Proposition::Motif;
    EXPECT_EQ(std::vector<M>({p[0].motif, p[1].motif, p[2].motif, p[3].motif}),
              std::vector<M>({M::deja_dans_le_carnet, M::aucun, M::aucun, M::carnet_plein}));
    EXPECT_EQ(std::vector<bool>({p[0].cochee, p[1].cochee, p[2].cochee, p[3].cochee}),
              std::vector<bool>({false, true, true, false}));

    // Writing stops at the limit, whatever it is asked.
    EXPECT_EQ(ajouter_entrees(carnet, {p[1].ligne, p[2].ligne, p[3].ligne}), 2);
    EXPECT_EQ(carnet.nb_entrees(), Carnet::max_entrees);
    EXPECT_EQ(places_libres(carnet), 0);
}

TEST(Propositions, EcritesApresLeCarnetDansLaLigneVideDAbord)
{
    Carnet carnet;
    const Ligne a = entree("A", "", "1", 1);
    const Ligne sans_nom = entree("", " ", "2", 1);
    const Ligne b = entree("", "B", "3", 1);
    EXPECT_EQ(ajouter_entrees(carnet, {a, sans_nom, b}), 2);
    ASSERT_EQ(carnet.RowCount(), 3);
    EXPECT_EQ(carnet.ligne(1), a);
    EXPECT_EQ(carnet.ligne(2), b);
}

// The years offered come into the book with their entries, as far as an
// entry may have them; the book's own stay.
TEST(Propositions, AnneesDesEntreesAjoutees)
{
    using namespace std::chrono;
    Carnet carnet;
    ajouter_entrees(carnet, {entree("Marie", "Durand", "5", 3)});
    carnet.fixer_annee(1, 1986y);

    std::vector<Proposition> p = propositions({entree("Marie", "Durand", "5", 3), entree("Paul", "Roy", "1", 1),
                                               entree("Luc", "Roy", "2", 1), entree("Eve", "Roy", "3", 1),
                                               entree("Zoe", "Roy", "4", 1), entree("Noe", "Roy", "5", 1)});
    const std::optional<year> annees[] = {1990y, 1900y, 2026y, 1899y, 2027y, std::nullopt};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i].annee = annees[i];
    std::vector<Ligne> lignes;
    for (const Proposition& e : p)
        lignes.push_back(e.ligne);
    ASSERT_EQ(ajouter_entrees(carnet, lignes, annees_de(p, 2026y)), 6);

    const std::optional<year> attendues[] = {1986y, 1986y, 1900y, 2026y, std::nullopt, std::nullopt, std::nullopt};
    for (int r = 1; r < carnet.RowCount(); ++r)
        EXPECT_EQ(carnet.annee(r), attendues[r - 1]) << carnet.cellule(r, prenom);
}

} // namespace
} // namespace rappelune
