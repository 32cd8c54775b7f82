#include "carnet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rappelune {
namespace {

// A book whose entries have the given texts in one column.
TCarnet carnet_avec(int colonne, const std::vector<Texte>& valeurs)
{
    TCarnet c;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (i > 0)
            c.ajouter_ligne();
        c.ecrire(c.RowCount() - 1, colonne, valeurs[i]);
        c.ecrire(c.RowCount() - 1, raison, std::to_string(i)); // marks the original row
    }
    return c;
}

std::vector<Texte> colonne_de(const TCarnet& c, int colonne)
{
    std::vector<Texte> v;
    for (int r = 1; r < c.RowCount(); ++r)
        v.push_back(c.cellule(r, colonne));
    return v;
}

TEST(Trier, OrdinalBytesWithoutCaseOrLocale)
{
    TCarnet c = carnet_avec(nom, {"\xc9mile", "martin", "Martin"});
    c.trier(nom);
    EXPECT_EQ(colonne_de(c, nom), (std::vector<Texte>{"Martin", "martin", "\xc9mile"}));

    TCarnet d = carnet_avec(cle_date, {"1231", "0305", "0101"});
    d.trier(cle_date);
    EXPECT_EQ(colonne_de(d, cle_date), (std::vector<Texte>{"0101", "0305", "1231"}));
}

TEST(Trier, TiesAreNotKeptInOrder)
{
    TCarnet c = carnet_avec(cle_date, {"0305", "0305", "0101"});
    c.trier(cle_date);
    EXPECT_EQ(colonne_de(c, raison), (std::vector<Texte>{"2", "1", "0"}));
}

TEST(Trier, AnExchangeLeavesEmptyCellsAsOneSpace)
{
    TCarnet c = carnet_avec(email, {"b@x", "", "a@x"});
    c.trier(email);
    // The first exchange turns the empty address into " ", which then sorts
    // above nothing that is empty: no address comes first.
    EXPECT_EQ(colonne_de(c, email), (std::vector<Texte>{" ", "a@x", "b@x"}));
    EXPECT_EQ(c.cellule(1, tel1), " ");
    EXPECT_EQ(c.cellule(3, tel2), " ");
}

TEST(Trier, OneEntryOrNoneIsLeftAlone)
{
    TCarnet c;
    c.trier(prenom);
    EXPECT_EQ(c.cellule(1, tel1), "");
    c.ecrire(1, prenom, "Z");
    c.trier(prenom);
    EXPECT_EQ(c.cellule(1, tel1), "");
    EXPECT_EQ(c.cellule(0, prenom), "Pr\xe9" "nom") << "the title row never moves";
}

} // namespace
} // namespace rappelune
