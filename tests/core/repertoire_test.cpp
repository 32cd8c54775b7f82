#include "repertoire.h"

#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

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

    DossierTemporaire racine;
    std::map<std::string, std::string> env;
};

#ifndef _WIN32
// Every folder made is private to the user; those there before keep their
// mode.
TEST_F(Repertoire, XdgDataHomeAvecDesParentsAbsents)
{
    fs::permissions(racine.chemin(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    env["XDG_DATA_HOME"] = (racine / "a" / "b").string();
    env["HOME"] = (racine / "home").string();
    EXPECT_EQ(resoudre(), racine / "a" / "b" / "Rappelune");
    for (const fs::path& cree : {racine / "a", racine / "a" / "b", racine / "a" / "b" / "Rappelune"})
        EXPECT_EQ(fs::status(cree).permissions(), fs::perms::owner_all) << cree;
    EXPECT_EQ(fs::status(racine.chemin()).permissions(),
              fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
}

TEST_F(Repertoire, UnDossierExistantGardeSonMode)
{
    const auto ouvert = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
    fs::create_directories(racine / "xdg" / "Rappelune");
    fs::permissions(racine / "xdg" / "Rappelune", ouvert);
    env["XDG_DATA_HOME"] = (racine / "xdg").string();
    EXPECT_EQ(resoudre(), racine / "xdg" / "Rappelune");
    EXPECT_EQ(fs::status(racine / "xdg" / "Rappelune").permissions(), ouvert);
}

// Started as root under a user's home, the program makes folders the user
// can open.
TEST_F(Repertoire, LesDossiersCreesEnRootSontAuProprietaireDuHome)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make folders for another user";
    fs::create_directory(racine / "home");
    ASSERT_EQ(::chown((racine / "home").c_str(), 12345, 23456), 0);
    env["HOME"] = (racine / "home").string();
    EXPECT_EQ(resoudre(), racine / "home" / ".local" / "share" / "Rappelune");
    for (const fs::path& cree : {racine / "home" / ".local", racine / "home" / ".local" / "share",
                                 racine / "home" / ".local" / "share" / "Rappelune"}) {
        struct stat s {};
        ASSERT_EQ(::stat(cree.c_str(), &s), 0);
        EXPECT_EQ(s.st_uid, 12345u) << cree;
        EXPECT_EQ(s.st_gid, 23456u) << cree;
    }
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
#endif

} // namespace
} // namespace rappelune
