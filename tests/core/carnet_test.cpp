#include "carnet/carnet.h"
#include "carnet/listes.h"

#include <gtest/gtest.h>

namespace rappelune {
namespace {

TEST(Carnet, CommenceParLesTitresEtUneLigneVide)
{
    Carnet c;
    ASSERT_EQ(c.RowCount(), 2);
    EXPECT_EQ(c.cellule(0, prenom), "Pr\xe9" "nom");
    EXPECT_EQ(c.cellule(0, cle_date), "");
    EXPECT_EQ(c.cellule(0, raison), "Raison");
    for (int col = 0; col < nb_colonnes; ++col)
        EXPECT_EQ(c.cellule(1, col), "");
    EXPECT_FALSE(a_un_nom(c, 1));
}

TEST(Carnet, UnNomEstUnPrenomOuUnNomSansBlancs)
{
    Carnet c;
    c.ecrire(1, prenom, " \t");
    EXPECT_FALSE(a_un_nom(c, 1));
    c.ecrire(1, nom, " Durand ");
    EXPECT_TRUE(a_un_nom(c, 1));
}

struct CasRemplir {
    const char* jour;
    int mois_num;
    const char* cle;
    const char* date;
};

TEST(Carnet, RemplirLigneFaitLaCleEtLaDate)
{
    const CasRemplir cas[] = {
        {"5", 3, "0305", " 5 Mars"},
        {"05", 3, "0305", "05 Mars"},
        {" 12 ", 12, "1212", "12 D\xe9" "cembre"},
        {"0", 0, "0000", " 0 "},
        {"007", 1, "01007", "007 Janvier"},
    };
    for (const auto& k : cas) {
        Carnet c;
        const int m = k.mois_num;
        c.remplir_ligne(1, " Marie ", " Durand", "m@d.fr ", " 01", "02 ", k.jour, m,
                        m ? mois[static_cast<std::size_t>(m - 1)] : "", actions[0], delais[2], " Anniversaire");
        EXPECT_EQ(c.cellule(1, cle_date), k.cle) << k.jour;
        EXPECT_EQ(c.cellule(1, date_texte), k.date) << k.jour;
        EXPECT_EQ(c.cellule(1, prenom), "Marie");
        EXPECT_EQ(c.cellule(1, nom), "Durand");
        EXPECT_EQ(c.cellule(1, email), "m@d.fr");
        EXPECT_EQ(c.cellule(1, tel1), "01");
        EXPECT_EQ(c.cellule(1, tel2), "02");
        EXPECT_EQ(c.cellule(1, action), actions[0]);
        EXPECT_EQ(c.cellule(1, quand), delais[2]);
        EXPECT_EQ(c.cellule(1, raison), " Anniversaire") << "the reason is kept untrimmed";
    }
}

TEST(Carnet, UneNouvelleEntreePrendLaLigneVidePuisUneNouvelle)
{
    Carnet c;
    EXPECT_FALSE(c.ajout_en_nouvelle_ligne());
    EXPECT_EQ(c.ligne_pour_ajout(), 1);
    EXPECT_EQ(c.RowCount(), 2);
    c.ecrire(1, nom, "Durand");
    EXPECT_TRUE(c.ajout_en_nouvelle_ligne());
    EXPECT_EQ(c.ligne_pour_ajout(), 2);
    EXPECT_EQ(c.RowCount(), 3);
    // The test is untrimmed: a one-space name counts as a name here.
    c.ecrire(2, prenom, " ");
    EXPECT_EQ(c.ligne_pour_ajout(), 3);
}

// Only a new row can overflow: a last row without a name takes the entry.
TEST(Carnet, PleinQuandLaNouvelleEntreeDepasserait)
{
    Carnet c;
    while (c.nb_entrees() < Carnet::max_entrees)
        c.ajouter_ligne();
    EXPECT_FALSE(c.plein());
    c.ecrire(c.RowCount() - 1, prenom, "Zoe");
    EXPECT_TRUE(c.plein());
    c.supprimer(1);
    EXPECT_FALSE(c.plein());
}

TEST(Carnet, SupprimerDecaleLesLignesOuVideLaSeuleEntree)
{
    Carnet c;
    for (const char* n : {"A", "B", "C"}) {
        const int r = c.ligne_pour_ajout();
        c.ecrire(r, nom, n);
        c.ecrire(r, tel1, " ");
    }
    c.supprimer(2);
    ASSERT_EQ(c.RowCount(), 3);
    EXPECT_EQ(c.cellule(1, nom), "A");
    EXPECT_EQ(c.cellule(2, nom), "C");
    EXPECT_EQ(c.cellule(2, tel1), " ") << "cells are moved unchanged";
    c.supprimer(2);
    c.supprimer(1);
    ASSERT_EQ(c.RowCount(), 2);
    EXPECT_FALSE(a_un_nom(c, 1));
    EXPECT_EQ(c.cellule(1, tel1), "") << "blanking empties every cell";
    c.RemoveLine(1);
    EXPECT_EQ(c.RowCount(), 2) << "the last entry row is never removed";
}

} // namespace
} // namespace rappelune
