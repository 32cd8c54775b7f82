#include "rappels/prochaines.h"

#include "carnet/listes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace rappelune {
namespace {

using namespace std::chrono;

// A book of first names and keys, in this table order; a name of "-" leaves
// the row without a name, " " puts a single space in both name cells.
Carnet carnet(std::initializer_list<std::pair<Texte, Texte>> entrees)
{
    Carnet c;
    bool premiere = true;
    for (const auto& [qui, cle] : entrees) {
        if (!std::exchange(premiere, false))
            c.ajouter_ligne();
        const int r = c.RowCount() - 1;
        if (qui != "-") {
            c.ecrire(r, prenom, qui);
            c.ecrire(r, nom, qui == " " ? " " : "");
        }
        c.ecrire(r, cle_date, cle);
    }
    return c;
}

// The list as "name yyyy-mm-dd +dans", one per occasion.
std::vector<std::string> noms(const Carnet& c, const std::vector<Prochaine>& liste)
{
    std::vector<std::string> v;
    for (const Prochaine& p : liste) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(p.date.year()),
                      static_cast<unsigned>(p.date.month()), static_cast<unsigned>(p.date.day()));
        v.push_back(c.cellule(p.ligne, prenom) + " " + date + " +" + std::to_string(p.dans));
    }
    return v;
}

struct Cas {
    const char* nom;
    Carnet carnet;
    Date jour;
    int nb_jours;
    std::vector<std::string> attendu;
};

TEST(Prochaines, TableDeCarnetsEtDeJours)
{
    const Cas cas[] = {
        {"ordre par date puis table, sans le jour d'avant ni celui d'après la fin",
         carnet({{"Zoe", "0310"}, {"Anne", "0305"}, {"Bea", "0302"}, {"Carl", "0305"}, {"Dan", "0311"}}),
         2025y / March / 3, 7,
         {"Anne 2025-03-05 +2", "Carl 2025-03-05 +2", "Zoe 2025-03-10 +7"}},
        {"le Nouvel An dans la période",
         carnet({{"Jan", "0102"}, {"Dec", "1231"}, {"Nov", "1230"}}), 2025y / December / 31, 2,
         {"Dec 2025-12-31 +0", "Jan 2026-01-02 +2"}},
        {"29 février d'une année bissextile", carnet({{"Leo", "0229"}}), 2024y / February / 27, 3,
         {"Leo 2024-02-29 +2"}},
        {"29 février le 28 d'une année commune", carnet({{"Leo", "0229"}, {"Mia", "0301"}}), 2025y / February / 27, 3,
         {"Leo 2025-02-28 +1", "Mia 2025-03-01 +2"}},
        {"N = 0 : le jour même seulement", carnet({{"Anne", "0303"}, {"Bea", "0304"}}), 2025y / March / 3, 0,
         {"Anne 2025-03-03 +0"}},
        {"N = 366 : une date deux fois, d'une année à l'autre",
         carnet({{"Anne", "0303"}, {"Bea", "0304"}, {"Carl", "0305"}, {"Dan", "0302"}}), 2025y / March / 3, 366,
         {"Anne 2025-03-03 +0", "Bea 2025-03-04 +1", "Carl 2025-03-05 +2", "Dan 2026-03-02 +364",
          "Anne 2026-03-03 +365", "Bea 2026-03-04 +366"}},
        {"N = 366 depuis le 31 décembre : trois années", carnet({{"Dec", "1231"}, {"Jan", "0101"}}),
         2025y / December / 31, 366, {"Dec 2025-12-31 +0", "Jan 2026-01-01 +1", "Dec 2026-12-31 +365",
                                       "Jan 2027-01-01 +366"}},
        {"un carnet vide", Carnet{}, 2025y / March / 3, 366, {}},
        {"la ligne vide, une ligne sans nom, un nom d'une espace",
         carnet({{"-", ""}, {"-", "0303"}, {" ", "0303"}, {"Anne", "0303"}}), 2025y / March / 3, 30,
         {"Anne 2025-03-03 +0"}},
        {"des clés qui ne donnent pas de date",
         carnet({{"Zero", "0300"}, {"Trente", "0231"}, {"Blanc", " 303"}, {"Court", "033"}, {"Vide", " "},
                 {"Cinq", "03045"}}),
         2025y / March / 3, 30, {"Cinq 2025-03-04 +1"}},
        {"une période trop longue s'arrête à 366 jours", carnet({{"Anne", "0303"}}), 2025y / March / 3, 800,
         {"Anne 2025-03-03 +0", "Anne 2026-03-03 +365"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(noms(c.carnet, prochaines(c.carnet, c.jour, c.nb_jours)), c.attendu) << c.nom;
}

TEST(Prochaines, LaLigneDeChaqueEntreeEstCelleDuCarnet)
{
    const Carnet c = carnet({{"Anne", "0305"}, {"Bea", "0304"}});
    const std::vector<Prochaine> attendu = {{2025y / March / 4, 1, 2}, {2025y / March / 5, 2, 1}};
    EXPECT_EQ(prochaines(c, 2025y / March / 3, 7), attendu);
}

} // namespace
} // namespace rappelune
