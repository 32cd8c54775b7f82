#include "rappels/texte_prochaine.h"

#include "carnet/listes.h"
#include "carnet/occasion.h"

#include <gtest/gtest.h>

namespace rappelune {
namespace {

using namespace std::chrono;

Ligne entree(Texte prenom_, Texte nom_, Texte raison_, Texte cle = "0305", Texte quand_ = delais[0])
{
    Ligne e{};
    e[cle_date] = std::move(cle);
    e[prenom] = std::move(prenom_);
    e[nom] = std::move(nom_);
    e[quand] = std::move(quand_);
    e[raison] = std::move(raison_);
    return e;
}

TEST(TexteOccasion, EspacesSimplesQuandUnNomManque)
{
    const struct {
        Ligne e;
        Texte attendu;
    } cas[] = {
        {entree("Marie", "Durand", "Anniversaire"), "Anniversaire de Marie Durand"},
        {entree("Marie", "", "Anniversaire"), "Anniversaire de Marie"},
        {entree("", "Durand", "F\xeate"), "F\xeate de Durand"},
        {entree("  Marie ", " ", " Mariage\t"), "Mariage de Marie"},
        {entree("Marie", "Durand", ""), " de Marie Durand"},
        {entree("", "", "Autre"), "Autre de"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(texte_occasion(c.e), c.attendu);
}

TEST(TextesProchaine, DateDistanceEtRappel)
{
    EXPECT_EQ(texte_date(2025y / March / 5), "mercredi 5 Mars");
    EXPECT_EQ(texte_date(2025y / December / 14), "dimanche 14 D\xe9" "cembre");
    // 29 February of a common year is named as the day it falls on.
    EXPECT_EQ(texte_date(date_occasion(2025y, February / 29)), "vendredi 28 F\xe9vrier");

    EXPECT_EQ(texte_dans(0), "aujourd'hui");
    EXPECT_EQ(texte_dans(1), "demain");
    EXPECT_EQ(texte_dans(5), "dans 5 jours");
    EXPECT_EQ(texte_dans(366), "dans 366 jours");

    EXPECT_EQ(texte_rappel(entree("A", "", "", "0305", delais[2])), "2 jours avant");
    EXPECT_EQ(texte_rappel(entree("A", "", "", "0305", " 1 jour avant ")), "1 jour avant");
    EXPECT_EQ(texte_rappel(entree("A", "", "", "0305", "")), "Le jour m\xeame");
    EXPECT_EQ(texte_rappel(entree("A", "", "", "0305", "2 JOURS AVANT")), "Le jour m\xeame");
}

Carnet carnet(std::initializer_list<Ligne> entrees)
{
    Carnet c;
    bool premiere = true;
    for (const Ligne& e : entrees) {
        if (!std::exchange(premiere, false))
            c.ajouter_ligne();
        c.lignes().back() = e;
    }
    return c;
}

TEST(BulleIcone, LesTroisPlusProchesDansLaSemaine)
{
    const Date jour = 2025y / March / 3;
    EXPECT_EQ(bulle_icone(Carnet{}, jour), "Rappelune");
    EXPECT_EQ(bulle_icone(carnet({entree("Loin", "", "Anniversaire", "0311")}), jour), "Rappelune")
        << "eight days ahead is beyond the week";

    const Carnet c = carnet({entree("Zoe", "", "Anniversaire", "0310"), entree("Marie", "Durand", "Anniversaire", "0304"),
                              entree("Paul", "", "F\xeate", "0308"), entree("Anne", "Roy", "Mariage", "0303"),
                              entree("Carl", "", "Anniversaire", "0308")});
    EXPECT_EQ(bulle_icone(c, jour), "Rappelune\n"
                                    "Aujourd'hui : Mariage de Anne Roy\n"
                                    "Demain : Anniversaire de Marie Durand\n"
                                    "Dans 5 jours : F\xeate de Paul");
}

} // namespace
} // namespace rappelune
