#include "rappels/liste_prochaines.h"

#include "carnet/listes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rappelune {
namespace {

using namespace std::chrono;

TEST(ListeProchaines, JoursDemandes)
{
    EXPECT_EQ(jours_demandes("0"), 0);
    EXPECT_EQ(jours_demandes("30"), 30);
    EXPECT_EQ(jours_demandes("007"), 7);
    EXPECT_EQ(jours_demandes("366"), 366);
    for (const char* refuse : {"", "367", "1000", "-1", "+5", " 5", "5 ", "5j", "1e2", "0x10", "99999999999"})
        EXPECT_EQ(jours_demandes(refuse), std::nullopt) << refuse;
}

TEST(ListeProchaines, UneLigneParOccasionEnUtf8)
{
    Carnet c;
    c.remplir_ligne(1, "H\xe9l\xe8ne", "", "", "", "", "5", 3, mois[2], actions[3], delais[2], "F\xeate");
    c.ajouter_ligne();
    c.remplir_ligne(2, "Marie", "Durand", "", "", "", "4", 3, mois[2], actions[0], delais[0], "Anniversaire");
    c.ajouter_ligne();
    // Written by other means: a line break and an escape inside the names.
    c.remplir_ligne(3, "Faux\nligne", "X\x1b[2J\x9dY", "", "", "", "3", 3, mois[2], actions[0], delais[0], "Autre");

    std::ostringstream sortie;
    ecrire_prochaines(c, 2025y / March / 3, 2, sortie);
    EXPECT_EQ(sortie.str(), "2025-03-03\taujourd'hui\tAutre de Faux ligne X [2J Y\n"
                            "2025-03-04\tdemain\tAnniversaire de Marie Durand\n"
                            "2025-03-05\tdans 2 jours\tF\xc3\xaate de H\xc3\xa9l\xc3\xa8ne\n");

    std::ostringstream rien;
    ecrire_prochaines(c, 2025y / March / 6, 30, rien);
    EXPECT_EQ(rien.str(), "");
}

// The age goes inside the occasion's column: scripts still read three.
TEST(ListeProchaines, LAgeDansLaColonneDeLOccasion)
{
    Carnet c;
    c.remplir_ligne(1, "Marie", "Durand", "", "", "", "4", 3, mois[2], actions[0], delais[0], "Anniversaire");
    c.fixer_annee(1, 1986y);
    std::ostringstream sortie;
    ecrire_prochaines(c, 2025y / March / 3, 2, sortie);
    EXPECT_EQ(sortie.str(), "2025-03-04\tdemain\tAnniversaire de Marie Durand (39 ans)\n");
}

} // namespace
} // namespace rappelune
