#include "texte/cp1252.h"
#include "almanach/fetes.h"
#include "almanach/fetes_calendrier.h"
#include "almanach/fetes_carnet.h"
#include "carnet/listes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rappelune {
namespace {

namespace chr = std::chrono;

// The feast days of a name as "3 Janvier" texts, main one first.
std::vector<std::string> dates(const CalendrierFetes& c, std::string_view prenom)
{
    std::vector<std::string> textes;
    for (const chr::month_day j : c.fetes(prenom))
        textes.push_back(texte_fete(j));
    return textes;
}

using Jours = std::vector<std::string>;

TEST(Fetes, PrenomsConnus)
{
    const CalendrierFetes c;
    const struct {
        const char* prenom; // Windows-1252
        Jours attendu;
    } cas[] = {
        {"Genevi\xe8ve", {"3 Janvier"}},
        {"Nicolas", {"6 D\xe9" "cembre"}},
        {"Marie", {"15 Ao\xfbt"}},
        // Case and accents do not count, either way.
        {"helene", {"18 Ao\xfbt"}},
        {"H\xc9L\xc8NE", {"18 Ao\xfbt"}},
        {"  Hel\xe9ne \t", {"18 Ao\xfbt"}},
        {"genevieve", {"3 Janvier"}},
        {"CHLO\xc9", {}},
        {"Ga\xebtane", {"7 Ao\xfbt"}},
        {"Gaetan", {"7 Ao\xfbt"}},
        {"No\xebl", {"25 D\xe9" "cembre"}},
        // The usual variants share the saint's day.
        {"Luc", {"18 Octobre"}},
        {"Lucas", {"18 Octobre"}},
        {"Hugues", {"1 Avril"}},
        {"Hugo", {"1 Avril"}},
        {"L\xe9on", {"10 Novembre"}},
        {"L\xe9o", {"10 Novembre"}},
        // A compound name whole, else its first part.
        {"Jean-Baptiste", {"24 Juin", "7 Avril"}},
        {"jean baptiste", {"24 Juin", "7 Avril"}},
        {"Jean - Baptiste", {"24 Juin", "7 Avril"}},
        {"Jean-Pierre", {"24 Juin", "27 D\xe9" "cembre"}},
        {"Marie-Claire", {"15 Ao\xfbt"}},
        {"Marie-Madeleine", {"22 Juillet"}},
        {"Anne Sophie", {"26 Juillet"}},
        {"Xyz-Marie", {}},
        // Several days: the main one first, then the others in calendar
        // order.
        {"Jean", {"24 Juin", "27 D\xe9" "cembre"}},
        {"Catherine", {"25 Novembre", "24 Mars", "29 Avril"}},
        {"Jacques", {"25 Juillet", "3 Mai", "28 Novembre"}},
        {"Th\xe9r\xe8se", {"1 Octobre", "15 Octobre"}},
        {"Charles", {"4 Novembre", "2 Mars"}},
        {"S\xe9verine", {"27 Novembre", "11 F\xe9" "vrier"}},
        // Unknown, empty or blank.
        {"Zorglub", {}},
        {"", {}},
        {"  -  ", {}},
        {"Jea", {}},
        {"Jeanne-", {"30 Mai"}},
    };
    for (const auto& k : cas)
        EXPECT_EQ(dates(c, k.prenom), k.attendu) << k.prenom;
}

// The first names of the younger generations, one or two of each kind.
TEST(Fetes, PrenomsDesGenerations)
{
    const CalendrierFetes c;
    const struct {
        const char* prenom; // Windows-1252
        Jours attendu;
    } cas[] = {
        // A saint of their own.
        {"Zo\xe9", {"2 Mai"}},
        {"Corentin", {"12 D\xe9" "cembre"}},
        {"Axel", {"21 Mars"}},
        // No saint of their own: the day of the name they come from.
        {"Lola", {"15 Septembre"}},
        {"Jade", {"29 Juin"}},
        {"Enzo", {"13 Juillet"}},
        // A feminine form or a spelling of a name the almanac fêtes.
        {"Jo\xeblle", {"13 Juillet"}},
        {"Mathys", {"14 Mai"}},
        // Several days, as the name they come from.
        {"Tom", {"3 Juillet", "28 Janvier"}},
        {"Jacky", {"25 Juillet", "3 Mai", "28 Novembre"}},
        {"Yoann", {"24 Juin", "27 D\xe9" "cembre"}},
        // Several days of their own, the main one first even when it comes
        // later in the year.
        {"Sarah", {"9 Octobre", "24 Mai"}},
        {"Maxence", {"20 Novembre", "26 Juin"}},
        // Left out: no day, or no day two sources agree on.
        {"Chlo\xe9", {}},
        {"Lou", {}},
        {"Inaya", {}},
    };
    for (const auto& k : cas)
        EXPECT_EQ(dates(c, k.prenom), k.attendu) << k.prenom;
}

TEST(Fetes, CleDUnPrenom)
{
    EXPECT_EQ(cle_prenom("\xc9lo\xefse"), "eloise");
    EXPECT_EQ(cle_prenom("\x8C" "dipe \x9C"), "oedipe-oe");
    EXPECT_EQ(cle_prenom("  Jean--Baptiste  "), "jean-baptiste");
    EXPECT_EQ(cle_prenom("Fran\xe7ois\x96Xavier"), "francois-xavier");
    EXPECT_EQ(cle_prenom("Zo\xeb"), "zoe");
    EXPECT_EQ(cle_prenom("O'Neil"), "o'neil");
}

// Every day of the calendar exists, New Year's Day is left out, days come
// in calendar order, and every name is Windows-1252 once converted.
TEST(Fetes, LeCalendrierEstBienForme)
{
    const auto calendrier = calendrier_fetes();
    ASSERT_FALSE(calendrier.empty());
    chr::month_day precedent{chr::January, chr::day{1}};
    std::set<std::string> dans_le_jour;
    for (const JourDeFete& j : calendrier) {
        const chr::month_day jour{chr::month{j.mois}, chr::day{j.jour}};
        EXPECT_TRUE(jour.ok()) << int(j.mois) << '/' << int(j.jour);
        EXPECT_LT(precedent, jour) << int(j.mois) << '/' << int(j.jour);
        precedent = jour;
        ASSERT_FALSE(j.prenoms.empty());
        EXPECT_NE(j.prenoms.front(), ' ');
        EXPECT_NE(j.prenoms.back(), ' ');
        EXPECT_EQ(j.prenoms.find("  "), std::string_view::npos);
        dans_le_jour.clear();
        std::string_view reste = j.prenoms;
        while (!reste.empty()) {
            const std::size_t fin = std::min(reste.find(' '), reste.size());
            std::string_view nom = reste.substr(0, fin);
            reste.remove_prefix(std::min(fin + 1, reste.size()));
            if (nom.ends_with('*'))
                nom.remove_suffix(1);
            const ConversionCp1252 conversion = depuis_utf8(nom);
            EXPECT_TRUE(conversion.exacte()) << nom;
            const Texte cle = cle_prenom(conversion.texte);
            EXPECT_EQ(cle.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), Texte::npos) << nom;
            EXPECT_TRUE(dans_le_jour.insert(cle).second) << "twice on one day: " << nom;
        }
    }
}

// A '*' marks a name's main day only where it is not its first day anyway,
// and only once.
TEST(Fetes, JourPrincipalMarqueUneSeuleFois)
{
    const CalendrierFetes c;
    std::map<std::string, int> marques;
    for (const JourDeFete& j : calendrier_fetes()) {
        std::string_view reste = j.prenoms;
        while (!reste.empty()) {
            const std::size_t fin = std::min(reste.find(' '), reste.size());
            const std::string_view nom = reste.substr(0, fin);
            reste.remove_prefix(std::min(fin + 1, reste.size()));
            if (!nom.ends_with('*'))
                continue;
            const Texte texte = depuis_utf8(nom.substr(0, nom.size() - 1)).texte;
            ++marques[texte];
            const auto tous = c.fetes(texte);
            ASSERT_GE(tous.size(), 2u) << texte;
            EXPECT_EQ(tous.front(), (chr::month_day{chr::month{j.mois}, chr::day{j.jour}})) << texte;
            EXPECT_LT(tous[1], tous.front()) << texte;
        }
    }
    for (const auto& [nom, n] : marques)
        EXPECT_EQ(n, 1) << nom;
}

TEST(Fetes, NombreDePrenoms)
{
    const CalendrierFetes c;
    EXPECT_GE(c.nb_prenoms(), 610u);
}

TEST(Fetes, AutresFetes)
{
    using chr::day;
    const chr::month_day un[] = {{chr::June, day{24}}};
    const chr::month_day deux[] = {{chr::June, day{24}}, {chr::December, day{27}}};
    const chr::month_day trois[] = {{chr::July, day{25}}, {chr::May, day{3}}, {chr::November, day{28}}};
    const chr::month_day quatre[] = {
        {chr::July, day{25}}, {chr::May, day{3}}, {chr::August, day{15}}, {chr::November, day{28}}};
    EXPECT_EQ(autres_fetes({}), "");
    EXPECT_EQ(autres_fetes(un), "");
    EXPECT_EQ(autres_fetes(deux), "Aussi f\xea" "t\xe9 le 27 D\xe9" "cembre.");
    EXPECT_EQ(autres_fetes(trois), "Aussi f\xea" "t\xe9 le 3 Mai et le 28 Novembre.");
    EXPECT_EQ(autres_fetes(quatre), "Aussi f\xea" "t\xe9 le 3 Mai, le 15 Ao\xfbt et le 28 Novembre.");
}

// A book of people, some already with their feast day.
class FetesDuCarnet : public ::testing::Test {
protected:
    void ajouter(std::string_view p, std::string_view n, int jour, int m, std::string_view raison,
                 std::string_view email = {}, int action_num = 0)
    {
        const int r = carnet.ligne_pour_ajout();
        carnet.remplir_ligne(r, p, n, email, "01 23", "06 78", std::to_string(jour), m,
                             mois[static_cast<std::size_t>(m - 1)], actions[static_cast<std::size_t>(action_num)],
                             delais[0], raison);
    }
    Carnet carnet;
    CalendrierFetes calendrier;
};

TEST_F(FetesDuCarnet, UneFeteParPersonneQuiNEnAPas)
{
    ajouter("Marie", "Durand", 5, 3, raisons[0], "marie@exemple.fr", 1);
    ajouter(" MARIE", "durand ", 9, 9, raisons[2]);         // same person: one proposal
    ajouter(" Paul ", "Roy", 1, 2, raisons[0]);              // has a feast day below
    ajouter("paul", "ROY", 29, 6, " F\xea" "te ");
    ajouter("Zorglub", "Martin", 3, 3, raisons[0]);          // unknown name
    ajouter("Jean-Pierre", "Zola", 7, 7, raisons[0]);
    ajouter("Marie", "Zola", 4, 4, raisons[0]);              // another Marie
    ajouter("", "Sansprenom", 4, 4, raisons[0]);
    ajouter("Anne", "Roy", 4, 4, "f\xeate");                 // not the list's "Fête"

    const std::vector<FeteAAjouter> a_ajouter = fetes_a_ajouter(carnet, calendrier);
    std::vector<std::string> vus;
    for (const FeteAAjouter& f : a_ajouter)
        vus.push_back(carnet.cellule(f.source, prenom) + " " + carnet.cellule(f.source, nom) + " "
                      + texte_fete(f.jour));
    EXPECT_EQ(vus, (std::vector<std::string>{"Marie Durand 15 Ao\xfbt", "Jean-Pierre Zola 24 Juin",
                                             "Marie Zola 15 Ao\xfbt", "Anne Roy 26 Juillet"}));
    EXPECT_EQ(a_ajouter.front().source, 1);
}

TEST_F(FetesDuCarnet, EcrireUneFete)
{
    ajouter("Marie", "Durand", 5, 3, raisons[0], "marie@exemple.fr", 1);
    const std::vector<FeteAAjouter> a_ajouter = fetes_a_ajouter(carnet, calendrier);
    ASSERT_EQ(a_ajouter.size(), 1u);
    const int r = carnet.ligne_pour_ajout();
    ecrire_fete(carnet, r, a_ajouter.front(), delais[2]);
    const Ligne& l = carnet.ligne(r);
    EXPECT_EQ(l, (Ligne{"0815", "Marie", "Durand", "marie@exemple.fr", "01 23", "06 78", "15 Ao\xfbt",
                        actions[1], delais[2], "F\xea" "te"}));
    // Now she has one.
    EXPECT_TRUE(fetes_a_ajouter(carnet, calendrier).empty());
}

// Offered for adding in one go, held against the book's room as entries
// from elsewhere are. A person is the same whatever the case of their names,
// as for the import's duplicates: Marie Durand has her feast day already.
TEST_F(FetesDuCarnet, PropositionsMarqueesContreLeCarnet)
{
    ajouter("Marie", "Durand", 5, 3, raisons[0], "marie@exemple.fr", 1);
    ajouter("marie", "DURAND", 15, 8, raisons[1]);
    ajouter("Luc", "Roy", 1, 2, raisons[0]);
    ajouter("Anne", "Roy", 1, 2, raisons[0]);

    std::vector<Proposition> p = propositions_fetes(carnet, calendrier);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].ligne, ligne_saisie("Luc", "Roy", "", "01 23", "06 78", "18", 10, mois[9], actions[0], delais[0],
                                       raisons[1]));
    EXPECT_TRUE(p[0].cochee);
    EXPECT_TRUE(p[1].cochee);

    // Room for one more entry only.
    std::vector<Ligne> autres(static_cast<std::size_t>(Carnet::max_entrees - carnet.nb_entrees() - 1),
                              ligne_saisie("Zorglub", "Martin", "", "", "", "1", 1, mois[0], actions[0], delais[0],
                                           raisons[0]));
    ajouter_entrees(carnet, autres);
    p = propositions_fetes(carnet, calendrier);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0].cochee);
    EXPECT_FALSE(p[1].cochee);
    EXPECT_EQ(p[1].motif, Proposition::Motif::carnet_plein);
}

TEST_F(FetesDuCarnet, CarnetVide)
{
    EXPECT_TRUE(fetes_a_ajouter(carnet, calendrier).empty());
    EXPECT_TRUE(propositions_fetes(carnet, calendrier).empty());
    EXPECT_EQ(sans_fete_connue(carnet, calendrier).personnes, 0u);
}

// Those whom fetes_a_ajouter leaves out for their first name: each person
// once, as that function sees people; each name once, as first written.
TEST_F(FetesDuCarnet, PersonnesSansFeteConnue)
{
    ajouter("Zorglub", "Martin", 3, 3, raisons[0]);
    ajouter("Zorglub", "Martin", 9, 9, raisons[2]);         // same person
    ajouter(" zorglub ", "Roux", 4, 4, raisons[0]);          // another Zorglub
    ajouter("Marie", "Durand", 5, 3, raisons[0]);            // known name
    ajouter("Blip", "Roy", 1, 2, raisons[0]);
    ajouter("Xyz", "Roy", 1, 2, raisons[0]);                 // has a feast day below
    ajouter("Xyz", "Roy", 2, 2, "F\xeate");
    ajouter("", "Sansprenom", 4, 4, raisons[0]);             // no first name

    const SansFete sans_fete = sans_fete_connue(carnet, calendrier);
    EXPECT_EQ(sans_fete.personnes, 3u);
    EXPECT_EQ(sans_fete.prenoms, (std::vector<Texte>{"Zorglub", "Blip"}));
    EXPECT_EQ(fetes_a_ajouter(carnet, calendrier).size(), 1u);
}

TEST(Fetes, TexteSansFete)
{
    const struct {
        std::size_t personnes;
        std::vector<Texte> prenoms;
        std::size_t max;
        const char* attendu;
    } cas[] = {
        {0, {}, 8, ""},
        {1, {"Inaya"}, 8, "1 personne sans f\xeate connue : Inaya"},
        {3, {"Inaya", "Lina", "Romy"}, 8, "3 personnes sans f\xeate connue : Inaya, Lina, Romy"},
        // Two people named alike: counted twice, named once.
        {2, {"Inaya"}, 8, "2 personnes sans f\xeate connue : Inaya"},
        {3, {"Inaya", "Lina", "Romy"}, 3, "3 personnes sans f\xeate connue : Inaya, Lina, Romy"},
        // A long list: the first names, then an ellipsis.
        {5, {"Inaya", "Lina", "Romy", "Zorglub", "Blip"}, 3,
         "5 personnes sans f\xeate connue : Inaya, Lina, Romy\x85"},
    };
    for (const auto& k : cas)
        EXPECT_EQ(texte_sans_fete({k.personnes, k.prenoms}, k.max), k.attendu) << k.attendu;
    EXPECT_EQ(texte_sans_fete({12, std::vector<Texte>(12, "Zorglub")}),
              "12 personnes sans f\xeate connue : Zorglub, Zorglub, Zorglub, Zorglub, Zorglub, Zorglub, Zorglub, "
              "Zorglub\x85");
}

} // namespace
} // namespace rappelune
