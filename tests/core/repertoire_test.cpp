#include "repertoire.h"

#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace rappelune {
namespace {

namespace fs = std::filesystem;

class Repertoire : public ::testing::Test {
protected:
    fs::path resoudre()
    {
        fs::create_directories(racine / "prog");
        return repertoire_donnees(
            [this](const char* nom) -> const char* {
                auto it = env.find(nom);
                return it == env.end() ? nullptr : it->second.c_str();
            },
            racine / "prog");
    }

    bool premier()
    {
        return premier_demarrage([this](const char* nom) -> const char* {
            auto it = env.find(nom);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    }

    DossierTemporaire racine;
    std::map<std::string, std::string> env;
};

#ifndef _WIN32
TEST_F(Repertoire, XdgDataHomeAvecDesParentsAbsents)
{
    env["XDG_DATA_HOME"] = (racine / "a" / "b").string();
    env["HOME"] = (racine / "home").string();
    EXPECT_EQ(resoudre(), racine / "a" / "b" / "Rappelune");
    EXPECT_TRUE(fs::is_directory(racine / "a" / "b" / "Rappelune"));
}

TEST_F(Repertoire, SousHomeQuandXdgEstAbsentVideOuRelatif)
{
    env["HOME"] = (racine / "home").string();
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "  ", "relatif/dossier"}) {
        if (xdg)
            env["XDG_DATA_HOME"] = xdg;
        EXPECT_EQ(resoudre(), racine / "home" / ".local" / "share" / "Rappelune") << (xdg ? xdg : "unset");
    }
}

TEST_F(Repertoire, DossierDuProgrammeEnDernierRecours)
{
    EXPECT_EQ(resoudre(), racine / "prog") << "no HOME at all";
    // A file where the folder should be: it cannot be created.
    racine.ecrire("fichier", "x");
    env["XDG_DATA_HOME"] = (racine / "fichier").string();
    EXPECT_EQ(resoudre(), racine / "prog");
}

// The first start is the one that makes the data folder; a folder made by an
// earlier start, even empty, or a file in its place is not a first start.
TEST_F(Repertoire, PremierDemarrageAvantLeDossier)
{
    EXPECT_FALSE(premier()) << "no HOME at all: no per-user place";
    env["HOME"] = (racine / "home").string();
    EXPECT_TRUE(premier()) << "not even the parents";
    EXPECT_EQ(resoudre(), racine / "home" / ".local" / "share" / "Rappelune");
    EXPECT_FALSE(premier());

    env["XDG_DATA_HOME"] = (racine / "xdg").string();
    EXPECT_TRUE(premier());
    fs::create_directories(racine / "xdg");
    racine.ecrire("xdg/Rappelune", "x");
    EXPECT_FALSE(premier());
}
#endif

} // namespace
} // namespace rappelune
