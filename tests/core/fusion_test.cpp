/*
 * Checks the three-way merge of books: fusionner compares a local and a distant book with their
 * common base, changes the local one in place and returns a tally of what it did. Books are
 * written as short texts, turned into a Carnet by livre() and back by lignes(), so each case reads
 * as base, local, distant and expected result. Further tests cover the years, the comparison
 * memes_entrees, the row followed through a merge, and the variant that removes nothing.
 */
#include "stockage/fusion.h"

#include "carnet/cle_annee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rappelune {
namespace {

// A book from entries written "key first name", with "=year" after for an
// entry that has one; "" is a row being typed, without a key.
Carnet livre(const std::vector<std::string>& entrees)
{
    Carnet c;
    for (const std::string& e : entrees) {
        // Comparing addresses tells the first entry from an equal one later in the list, as the
        // cases with duplicates need. The first entry takes the blank row a new book starts with,
        // and the others add their own. An empty list gives a book with just that blank row.
        if (&e != &entrees.front())
            c.ajouter_ligne();
        const int r = c.RowCount() - 1;
        if (e.empty()) {
            c.ecrire(r, prenom, "en cours");
            continue;
        }
        // In "0101 Paul=1980" the sign is at 9, so the entry is the first 9 characters and the
        // year starts at 10. Without a sign, find gives npos and substr keeps the whole text.
        const std::size_t egal = e.find('=');
        const std::string entree = e.substr(0, egal);
        c.ecrire(r, cle_date, entree.substr(0, 4));
        c.ecrire(r, prenom, entree.substr(5));
        // The year comes last because it is filed under the entry's date and names, which must be
        // in the row by then.
        if (egal != std::string::npos)
            c.fixer_annee(r, std::chrono::year{std::stoi(e.substr(egal + 1))});
    }
    return c;
}

// The book's rows as livre() takes them, in order.
std::vector<std::string> lignes(const Carnet& c)
{
    std::vector<std::string> l;
    for (int r = 1; r < c.RowCount(); ++r) {
        // Two kinds of row have no key: one being typed, which has a first name and gives "" as
        // livre() takes it, and the blank row of an empty book, shown as "<blank>" so that the two
        // cannot be confused.
        if (c.cellule(r, cle_date).empty()) {
            l.push_back(c.cellule(r, prenom).empty() ? "<blank>" : "");
            continue;
        }
        std::string e = c.cellule(r, cle_date) + " " + c.cellule(r, prenom);
        if (const auto a = c.annee(r))
            e += "=" + std::to_string(static_cast<int>(*a));
        l.push_back(e);
    }
    return l;
}

TEST(Fusion, EntreeParEntreeSelonLaBase)
{
    // `venues` counts the entries that came in from the distant book and `parties` those it took
    // away. A change made there is one of each: "0202 Anne" goes, "0203 Anne" comes. Changed apart
    // on both sides, the old entry is already gone here, so `parties` is 0 and the distant version
    // alone counts as come. Duplicates count one by one: with one in the base, two here and three
    // there, the result has three, and one came.
    const struct {
        const char* cas;
        std::vector<std::string> base, local, distant, attendu;
        int venues, parties, doublees;
    } cas[] = {
        {"nothing changed", {"0101 Paul", "0202 Anne"}, {"0101 Paul", "0202 Anne"}, {"0101 Paul", "0202 Anne"},
         {"0101 Paul", "0202 Anne"}, 0, 0, 0},
        {"added there", {"0101 Paul"}, {"0101 Paul"}, {"0101 Paul", "0303 Zoe"}, {"0101 Paul", "0303 Zoe"}, 1, 0, 0},
        {"added here", {"0101 Paul"}, {"0101 Paul", "0303 Zoe"}, {"0101 Paul"}, {"0101 Paul", "0303 Zoe"}, 0, 0, 0},
        {"added on both sides, once", {"0101 Paul"}, {"0303 Zoe", "0101 Paul"}, {"0101 Paul", "0303 Zoe"},
         {"0303 Zoe", "0101 Paul"}, 0, 0, 0},
        {"added apart on both sides", {"0101 Paul"}, {"0101 Paul", "0404 Luc"}, {"0101 Paul", "0303 Zoe"},
         {"0101 Paul", "0404 Luc", "0303 Zoe"}, 1, 0, 0},
        {"removed there", {"0101 Paul", "0202 Anne"}, {"0101 Paul", "0202 Anne"}, {"0202 Anne"}, {"0202 Anne"}, 0, 1,
         0},
        {"removed here", {"0101 Paul", "0202 Anne"}, {"0202 Anne"}, {"0101 Paul", "0202 Anne"}, {"0202 Anne"}, 0, 0,
         0},
        {"removed on both sides", {"0101 Paul", "0202 Anne"}, {"0202 Anne"}, {"0202 Anne"}, {"0202 Anne"}, 0, 0, 0},
        {"changed there", {"0101 Paul", "0202 Anne"}, {"0101 Paul", "0202 Anne"}, {"0101 Paul", "0203 Anne"},
         {"0101 Paul", "0203 Anne"}, 1, 1, 0},
        {"changed here", {"0101 Paul", "0202 Anne"}, {"0101 Paul", "0203 Anne"}, {"0101 Paul", "0202 Anne"},
         {"0101 Paul", "0203 Anne"}, 0, 0, 0},
        {"changed alike on both sides", {"0202 Anne"}, {"0203 Anne"}, {"0203 Anne"}, {"0203 Anne"}, 0, 0, 0},
        {"changed apart on both sides: both versions", {"0101 Paul", "0202 Anne"}, {"0101 Paul", "0203 Anne"},
         {"0101 Paul", "0204 Anne"}, {"0101 Paul", "0203 Anne", "0204 Anne"}, 1, 0, 0},
        {"changed in names, date and reason alike on both sides", {"0202 Anne"}, {"0202 Annie"}, {"0202 Annie"},
         {"0202 Annie"}, 0, 0, 0},
        {"removed here, changed there: the change stays", {"0101 Paul", "0202 Anne"}, {"0101 Paul"},
         {"0101 Paul", "0203 Anne"}, {"0101 Paul", "0203 Anne"}, 1, 0, 0},
        {"changed here, removed there: the change stays", {"0101 Paul", "0202 Anne"}, {"0101 Paul", "0203 Anne"},
         {"0101 Paul"}, {"0101 Paul", "0203 Anne"}, 0, 0, 0},
        {"order ignored", {"0101 Paul", "0202 Anne", "0303 Zoe"}, {"0303 Zoe", "0202 Anne", "0101 Paul"},
         {"0202 Anne", "0101 Paul", "0303 Zoe"}, {"0303 Zoe", "0202 Anne", "0101 Paul"}, 0, 0, 0},
        {"a duplicate added there", {"0101 Paul"}, {"0101 Paul"}, {"0101 Paul", "0101 Paul"},
         {"0101 Paul", "0101 Paul"}, 1, 0, 0},
        {"a duplicate removed there", {"0101 Paul", "0101 Paul"}, {"0101 Paul", "0101 Paul"}, {"0101 Paul"},
         {"0101 Paul"}, 0, 1, 0},
        {"duplicates added on both sides: the larger count", {"0101 Paul"}, {"0101 Paul", "0101 Paul"},
         {"0101 Paul", "0101 Paul", "0101 Paul"}, {"0101 Paul", "0101 Paul", "0101 Paul"}, 1, 0, 0},
        {"no base: the union", {}, {"0101 Paul", "0202 Anne"}, {"0202 Anne", "0303 Zoe"},
         {"0101 Paul", "0202 Anne", "0303 Zoe"}, 1, 0, 0},
        {"no base, nothing here: the other book", {}, {}, {"0202 Anne", "0303 Zoe"}, {"0202 Anne", "0303 Zoe"}, 2, 0,
         0},
        {"everything removed there", {"0101 Paul"}, {"0101 Paul"}, {}, {"<blank>"}, 0, 1, 0},
        {"the same person typed on both sides, apart", {}, {"0101 Paul=1980"}, {"0101 Paul"},
         {"0101 Paul=1980"}, 0, 0, 0},
        {"a row being typed stays where it is", {"0101 Paul"}, {"0101 Paul", ""}, {"0101 Paul", "0303 Zoe"},
         {"0101 Paul", "", "0303 Zoe"}, 1, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The local book is built anew for each case since the merge writes into it. Its rows keep
        // their order and the entries that come in go to the end, so the comparison of rows is
        // also one of order.
        Carnet local = livre(c.local);
        const BilanFusion bilan = fusionner(livre(c.base), local, livre(c.distant));
        EXPECT_EQ(lignes(local), c.attendu);
        EXPECT_EQ(bilan.venues, c.venues);
        EXPECT_EQ(bilan.parties, c.parties);
        // Zero in each case of the table: "0203 Anne" and "0204 Anne" have different dates, so
        // they do not pass for one person on two lines. The next test gives a case that counts.
        EXPECT_EQ(bilan.doublees, c.doublees);
    }
}

// The same person on two lines because both sides changed them apart: the
// user is told, to keep one.
TEST(Fusion, UneEntreeChangeeDesDeuxCotesEstComptee)
{
    Carnet local = livre({"0202 Anne", "0101 Paul"});
    // The two versions differ in the email alone, which lignes() does not show: both print as
    // "0202 Anne", and the cells have to be read to tell them apart.
    local.ecrire(1, email, "anne@ici");
    Carnet distant = livre({"0202 Anne", "0101 Paul"});
    distant.ecrire(1, email, "anne@la");
    const BilanFusion bilan = fusionner(livre({"0202 Anne", "0101 Paul"}), local, distant);
    EXPECT_EQ(lignes(local), (std::vector<std::string>{"0202 Anne", "0101 Paul", "0202 Anne"}));
    EXPECT_EQ(local.cellule(1, email), "anne@ici");
    // The local version keeps row 1 and the distant one is added after the last row. It counts
    // both as an arrival and as a double.
    EXPECT_EQ(local.cellule(3, email), "anne@la");
    EXPECT_EQ(bilan.venues, 1);
    EXPECT_EQ(bilan.doublees, 1);
}

TEST(Fusion, LesAnneesSuiventLeursEntrees)
{
    // The base decides what a missing year means. With 1980 here and none there, a base without a
    // year says it was given here and it stays; a base with 1980 says it was removed there and it
    // goes. When both sides changed it, the local year wins without a word in the entries.
    const struct {
        const char* cas;
        std::vector<std::string> base, local, distant, attendu;
    } cas[] = {
        {"a year given there", {"0101 Paul"}, {"0101 Paul"}, {"0101 Paul=1980"}, {"0101 Paul=1980"}},
        {"a year given here", {"0101 Paul"}, {"0101 Paul=1980"}, {"0101 Paul"}, {"0101 Paul=1980"}},
        {"a year removed there", {"0101 Paul=1980"}, {"0101 Paul=1980"}, {"0101 Paul"}, {"0101 Paul"}},
        {"a year changed there", {"0101 Paul=1980"}, {"0101 Paul=1980"}, {"0101 Paul=1981"}, {"0101 Paul=1981"}},
        {"a year changed on both sides: this side's", {"0101 Paul=1980"}, {"0101 Paul=1982"}, {"0101 Paul=1981"},
         {"0101 Paul=1982"}},
        {"an entry that came in brings its year", {}, {"0101 Paul"}, {"0101 Paul", "0202 Anne=1990"},
         {"0101 Paul", "0202 Anne=1990"}},
        {"an entry removed there takes its year away", {"0101 Paul", "0202 Anne=1990"},
         {"0101 Paul", "0202 Anne=1990"}, {"0101 Paul"}, {"0101 Paul"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        Carnet local = livre(c.local);
        fusionner(livre(c.base), local, livre(c.distant));
        EXPECT_EQ(lignes(local), c.attendu);
    }
    // No year is left for an entry that is gone.
    Carnet local = livre({"0101 Paul", "0202 Anne=1990"});
    fusionner(livre({"0101 Paul", "0202 Anne=1990"}), local, livre({"0101 Paul"}));
    // The table of years is checked directly because lignes() shows the years of present rows
    // only. A year left behind would go to the next entry typed with the same names, date and
    // reason.
    EXPECT_EQ(local.annees().taille(), 0u);
}

// An entry is its record: what the entry file cannot hold makes no
// difference, and the blank row is no entry.
TEST(Fusion, UneEntreeEstSonEnregistrement)
{
    Carnet local = livre({"0101 Paul"});
    // A record holds 60 characters of this field, so the local text is longer than the distant one
    // in memory yet gives the same bytes in the file.
    local.ecrire(1, nom, std::string(60, 'x') + "en trop");
    Carnet distant = livre({"0101 Paul"});
    distant.ecrire(1, nom, std::string(60, 'x'));
    EXPECT_TRUE(memes_entrees(local, distant));
    // A first name without a key makes no entry, so this book equals an empty one.
    EXPECT_TRUE(memes_entrees(Carnet{}, livre({""})));
    // The one-space cells of a sort.
    Carnet trie = livre({"0303 Zoe", "0101 Paul", "0202 Anne"});
    trie.trier(cle_date);
    ASSERT_EQ(trie.cellule(1, nom), " ");
    // Empty cells and cells of one space must compare equal, or sorting a book would make it look
    // changed.
    EXPECT_TRUE(memes_entrees(trie, livre({"0101 Paul", "0202 Anne", "0303 Zoe"})));

    // The base has no last name, so both sides made the same change. Nothing comes in or goes, and
    // the entry is not doubled although the local text is longer.
    const BilanFusion bilan = fusionner(livre({"0101 Paul"}), local, distant);
    EXPECT_TRUE(bilan.vide());
    EXPECT_EQ(local.nb_entrees(), 1);
}

TEST(Fusion, MemesEntreesCommeEnsemble)
{
    EXPECT_TRUE(memes_entrees(livre({"0101 Paul", "0202 Anne"}), livre({"0202 Anne", "0101 Paul"})));
    EXPECT_FALSE(memes_entrees(livre({"0101 Paul", "0101 Paul"}), livre({"0101 Paul"})));
    // Both books have two entries, and each one on the left is found on the right: the number of
    // times each occurs must be compared too.
    EXPECT_FALSE(memes_entrees(livre({"0101 Paul", "0101 Paul"}), livre({"0101 Paul", "0202 Anne"})));
    EXPECT_FALSE(memes_entrees(livre({"0101 Paul=1980"}), livre({"0101 Paul"})));
    // The same pair as above, the other way round: a year missing on either side makes the books
    // differ.
    EXPECT_FALSE(memes_entrees(livre({"0101 Paul"}), livre({"0101 Paul=1980"})));
    EXPECT_TRUE(memes_entrees(livre({"0101 Paul=1980", "0202 Anne"}), livre({"0202 Anne", "0101 Paul=1980"})));
}

// The entry being edited is followed to its row; one that went says so.
TEST(Fusion, LaLigneSuivieEstRetrouvee)
{
    Carnet local = livre({"0101 Paul", "0202 Anne", "0303 Zoe"});
    // The last argument is the row to follow. Zoe is on row 3, and the removal of Paul from row 1
    // brings her to row 2.
    BilanFusion bilan =
        fusionner(livre({"0101 Paul", "0202 Anne", "0303 Zoe"}), local, livre({"0202 Anne", "0303 Zoe"}), 3);
    EXPECT_EQ(bilan.suivie, 2);
    EXPECT_EQ(local.cellule(bilan.suivie, prenom), "Zoe");

    local = livre({"0101 Paul", "0202 Anne"});
    bilan = fusionner(livre({"0101 Paul", "0202 Anne"}), local, livre({"0202 Anne"}), 1);
    // Entries start at row 1, so 0 is free to say that the followed one is gone.
    EXPECT_EQ(bilan.suivie, 0);
}

// A book whose ancestor is not known for sure removes nothing.
TEST(Fusion, SansRetraitLAutreNeRetireRien)
{
    Carnet local = livre({"0101 Paul", "0202 Anne=1990", "0404 Luc"});
    // The base equals the local book, so fusionner would take away Luc and the year 1990, both
    // missing there. Here they stay, while Zoe still comes in: the distant book can add but not
    // remove.
    const BilanFusion bilan = fusionner_sans_retrait(livre({"0101 Paul", "0202 Anne=1990", "0404 Luc"}), local,
                                                     livre({"0101 Paul", "0202 Anne", "0303 Zoe"}));
    EXPECT_EQ(lignes(local), (std::vector<std::string>{"0101 Paul", "0202 Anne=1990", "0404 Luc", "0303 Zoe"}));
    EXPECT_EQ(bilan.venues, 1);
    EXPECT_EQ(bilan.parties, 0);
}

} // namespace
} // namespace rappelune
