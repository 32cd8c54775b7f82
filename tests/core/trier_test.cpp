#include "carnet/carnet.h"

#include "trier_par_echanges.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace rappelune {
namespace {

// A book whose entries have the given texts in one column.
Carnet carnet_avec(int colonne, const std::vector<Texte>& valeurs)
{
    Carnet c;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (i > 0)
            c.ajouter_ligne();
        c.ecrire(c.RowCount() - 1, colonne, valeurs[i]);
        c.ecrire(c.RowCount() - 1, raison, std::to_string(i)); // marks the original row
    }
    return c;
}

std::vector<Texte> colonne_de(const Carnet& c, int colonne)
{
    std::vector<Texte> v;
    for (int r = 1; r < c.RowCount(); ++r)
        v.push_back(c.cellule(r, colonne));
    return v;
}

TEST(Trier, OctetsSansCasseNiLangue)
{
    Carnet c = carnet_avec(nom, {"\xc9mile", "martin", "Martin"});
    c.trier(nom);
    EXPECT_EQ(colonne_de(c, nom), (std::vector<Texte>{"Martin", "martin", "\xc9mile"}));

    Carnet d = carnet_avec(cle_date, {"1231", "0305", "0101"});
    d.trier(cle_date);
    EXPECT_EQ(colonne_de(d, cle_date), (std::vector<Texte>{"0101", "0305", "1231"}));
}

TEST(Trier, LesEgalitesNeGardentPasLeurOrdre)
{
    Carnet c = carnet_avec(cle_date, {"0305", "0305", "0101"});
    EXPECT_EQ(c.trier(cle_date, 1), 3) << "the first of two equal rows, followed";
    EXPECT_EQ(colonne_de(c, raison), (std::vector<Texte>{"2", "1", "0"}));
}

TEST(Trier, UnEchangeMetUnEspaceDansLesCellulesVides)
{
    Carnet c = carnet_avec(email, {"b@x", "", "a@x"});
    c.trier(email);
    // The first exchange turns the empty address into " ", which then sorts
    // above nothing that is empty: no address comes first.
    EXPECT_EQ(colonne_de(c, email), (std::vector<Texte>{" ", "a@x", "b@x"}));
    EXPECT_EQ(c.cellule(1, tel1), " ");
    EXPECT_EQ(c.cellule(3, tel2), " ");
}

TEST(Trier, UneEntreeOuAucuneNeBougePas)
{
    Carnet c;
    c.trier(prenom);
    EXPECT_EQ(c.cellule(1, tel1), "");
    c.ecrire(1, prenom, "Z");
    c.trier(prenom);
    EXPECT_EQ(c.cellule(1, tel1), "");
    EXPECT_EQ(c.cellule(0, prenom), "Pr\xe9" "nom") << "the title row never moves";
}

TEST(Trier, UnCarnetEnOrdreNEstPasTouche)
{
    Carnet c = carnet_avec(prenom, {"", "", "Anne", "Anne", "Bruno"});
    c.trier(prenom);
    EXPECT_EQ(colonne_de(c, raison), (std::vector<Texte>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(c.cellule(1, tel1), "") << "no exchange, so no one-space cell";
}

TEST(Trier, UneColonneHorsDeLaLigneEstIgnoree)
{
    Carnet c = carnet_avec(prenom, {"B", "A"});
    c.trier(-1);
    c.trier(nb_colonnes);
    EXPECT_EQ(colonne_de(c, prenom), (std::vector<Texte>{"B", "A"}));
}

TEST(Trier, UneLigneHorsDesEntreesNEstPasSuivie)
{
    for (int ligne : {0, -1, 3}) {
        Carnet c = carnet_avec(prenom, {"b", "a"});
        EXPECT_EQ(c.trier(prenom, ligne), 0) << ligne;
        EXPECT_EQ(colonne_de(c, prenom), (std::vector<Texte>{"a", "b"})) << "the book is sorted all the same";
    }
}

// Random books over a few short texts, so that ties, empty cells and
// one-space cells are common; some texts start below the space (only files
// written by other means hold those) or above 127. A followed row, among equal
// rows too, is found where the plain sort took it.
TEST(Trier, MemeArrangementQueLeTriParEchanges)
{
    // Some share their first eight bytes, a NUL byte included, which the
    // ranking compares as one number.
    const std::vector<Texte> morceaux = {"",         " ",         "a",           "b",
                                         "ab",       "B",         "a ",          "\xe9",
                                         "\xc9mile", "\x01",     "\x01" "a",    "\t",
                                         "0305",     "1231",      Texte("a\0", 2), "Dumarand",
                                         "Dumarandin", "Dumarand\x01", "Dumaran", "Dumarandin "};
    const std::vector<Texte> autres = {"", " ", "x"};
    std::mt19937 alea(20240305);
    const auto tirer = [&alea](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); };

    for (int essai = 0; essai < 4000; ++essai) {
        // Mostly small books; a few larger ones give long groups of ties.
        const std::size_t n = essai % 100 == 0 ? 150 + tirer(250) : tirer(61);
        std::vector<Texte> alphabet;
        for (const Texte& m : morceaux)
            if (tirer(3) == 0)
                alphabet.push_back(m);
        if (alphabet.empty())
            alphabet.push_back(morceaux[tirer(morceaux.size())]);
        const int colonne = static_cast<int>(tirer(4));

        Carnet carnet;
        for (std::size_t r = 0; r < n; ++r) {
            if (r > 0)
                carnet.ajouter_ligne();
            const int ligne = carnet.RowCount() - 1;
            for (int k = 0; k < nb_colonnes; ++k)
                carnet.ecrire(ligne, k, autres[tirer(autres.size())]);
            carnet.ecrire(ligne, colonne, alphabet[tirer(alphabet.size())]);
        }
        std::vector<Ligne> attendu = carnet.lignes();
        const std::vector<int> origine = trier_par_echanges(attendu, colonne);

        const int suivie = 1 + static_cast<int>(tirer(attendu.size() - 1));
        const int ligne = carnet.trier(colonne, suivie);
        if (carnet.lignes() != attendu || origine[static_cast<std::size_t>(ligne)] != suivie) {
            ADD_FAILURE() << "try " << essai << ", " << n << " entries, column " << colonne << ", row " << suivie;
            return;
        }
    }
}

} // namespace
} // namespace rappelune
