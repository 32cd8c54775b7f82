#include "stockage/repertoire.h"

#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#ifdef _WIN32
#include <cstdlib>
#include <optional>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rappelune {
namespace {

namespace fs = std::filesystem;

class Repertoire : public ::testing::Test {
protected:
    fs::path resoudre(const fs::path& dossier_utilisateur)
    {
        fs::create_directories(racine / "prog");
        return repertoire_donnees(dossier_utilisateur, racine / "prog");
    }

    DossierTemporaire racine;
};

TEST_F(Repertoire, DansLeDossierDeLUtilisateurAvecDesParentsAbsents)
{
    // The user's name may hold letters outside the ANSI code page.
    const fs::path utilisateur = racine.chemin() / fs::path(u8"\u0141ukasz H\u00e9l\u00e8ne") / "AppData" / "Roaming";
    EXPECT_EQ(resoudre(utilisateur), utilisateur / "Rappelune");
    EXPECT_TRUE(fs::is_directory(utilisateur / "Rappelune"));
    EXPECT_EQ(resoudre(utilisateur), utilisateur / "Rappelune") << "an existing folder is kept";
}

TEST_F(Repertoire, DossierDuProgrammeEnDernierRecours)
{
    EXPECT_EQ(resoudre({}), racine / "prog") << "no user folder at all";
    // A file where the folder should be: it cannot be created.
    racine.ecrire("fichier", "x");
    EXPECT_EQ(resoudre(racine / "fichier"), racine / "prog");
}

// A reader beside the program finds the book where the program keeps it,
// and makes nothing: the user's first start stays to come.
TEST_F(Repertoire, ExistantSansRienCreer)
{
    fs::create_directories(racine / "prog");
    const fs::path utilisateur = racine / "home" / ".local" / "share";
    EXPECT_EQ(repertoire_donnees_existant(utilisateur, racine / "prog"), racine / "prog");
    EXPECT_FALSE(fs::exists(racine / "home"));
    EXPECT_TRUE(premier_demarrage(utilisateur));
    EXPECT_EQ(repertoire_donnees_existant({}, racine / "prog"), racine / "prog");

    resoudre(utilisateur);
    EXPECT_EQ(repertoire_donnees_existant(utilisateur, racine / "prog"), utilisateur / "Rappelune");
}

// The first start is the one that makes the data folder; a folder made by an
// earlier start, even empty, or a file in its place is not a first start.
TEST_F(Repertoire, PremierDemarrageAvantLeDossier)
{
    EXPECT_FALSE(premier_demarrage({})) << "no per-user place";
    const fs::path utilisateur = racine / "home" / ".local" / "share";
    EXPECT_TRUE(premier_demarrage(utilisateur)) << "not even the parents";
    EXPECT_EQ(resoudre(utilisateur), utilisateur / "Rappelune");
    EXPECT_FALSE(premier_demarrage(utilisateur));
    racine.ecrire("Rappelune", "x");
    EXPECT_FALSE(premier_demarrage(racine.chemin())) << "a file in its place";
}

#ifdef _WIN32
TEST(RepertoireWindows, DonneesDApplicationItinerantesSelonLeShell)
{
    const fs::path dossier = dossier_donnees_utilisateur();
    ASSERT_FALSE(dossier.empty());
    EXPECT_TRUE(dossier.is_absolute());
    EXPECT_TRUE(fs::is_directory(dossier));
    // The environment's copy, read in UTF-16 as the shell gives it.
    if (const wchar_t* appdata = _wgetenv(L"APPDATA")) {
        EXPECT_EQ(dossier, fs::path(appdata));
    }
}

// Points the current user's roaming folder elsewhere for the life of the
// object, as a profile of another name would have it.
class ProfilDetourne {
public:
    explicit ProfilDetourne(const fs::path& roaming)
    {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)",
                          0, KEY_QUERY_VALUE | KEY_SET_VALUE, &cle_) != ERROR_SUCCESS)
            throw std::runtime_error("no User Shell Folders key");
        DWORD taille = 0;
        if (RegQueryValueExW(cle_, L"AppData", nullptr, nullptr, nullptr, &taille) == ERROR_SUCCESS) {
            ancien_.emplace(taille / sizeof(wchar_t), L'\0');
            RegQueryValueExW(cle_, L"AppData", nullptr, nullptr, reinterpret_cast<BYTE*>(ancien_->data()), &taille);
            while (!ancien_->empty() && ancien_->back() == L'\0')
                ancien_->pop_back();
        }
        ecrire(roaming.wstring());
    }
    ~ProfilDetourne()
    {
        if (ancien_)
            ecrire(*ancien_);
        else
            RegDeleteValueW(cle_, L"AppData");
        RegCloseKey(cle_);
    }
    ProfilDetourne(const ProfilDetourne&) = delete;
    ProfilDetourne& operator=(const ProfilDetourne&) = delete;

private:
    void ecrire(const std::wstring& valeur)
    {
        RegSetValueExW(cle_, L"AppData", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(valeur.c_str()),
                       static_cast<DWORD>((valeur.size() + 1) * sizeof(wchar_t)));
    }

    HKEY cle_ = nullptr;
    std::optional<std::wstring> ancien_;
};

// The name of a user whose letters the ANSI code page cannot hold reaches the
// data folder whole. Only under Wine, whose registry is the build's own; a
// test has no business in a real user's profile.
TEST(RepertoireWindows, UnUtilisateurNommeHorsDeLaPageDeCodeAnsi)
{
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "changes the user's profile: run under Wine only";
    DossierTemporaire d;
    const fs::path roaming = d.chemin() / fs::path(u8"\u0141ukasz H\u00e9l\u00e8ne") / "AppData" / "Roaming";
    fs::create_directories(roaming);
    fs::create_directory(d / "prog");
    const ProfilDetourne profil(roaming);
    EXPECT_EQ(dossier_donnees_utilisateur(), roaming);
    EXPECT_EQ(repertoire_donnees(dossier_donnees_utilisateur(), d / "prog"), roaming / "Rappelune");
    EXPECT_TRUE(fs::is_directory(roaming / "Rappelune"));
}
#else
class RepertoireXdg : public Repertoire {
protected:
    fs::path utilisateur()
    {
        return dossier_donnees_utilisateur([this](const char* nom) -> const char* {
            auto it = env.find(nom);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    }

    std::map<std::string, std::string> env;
};

TEST_F(RepertoireXdg, XdgDataHome)
{
    env["XDG_DATA_HOME"] = (racine / "a" / "b").string();
    env["HOME"] = (racine / "home").string();
    EXPECT_EQ(utilisateur(), racine / "a" / "b");
}

// Every folder made is private to the user; those there before keep their
// mode.
TEST_F(RepertoireXdg, LesDossiersCreesSontPrives)
{
    fs::permissions(racine.chemin(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    env["XDG_DATA_HOME"] = (racine / "a" / "b").string();
    EXPECT_EQ(resoudre(utilisateur()), racine / "a" / "b" / "Rappelune");
    for (const fs::path& cree : {racine / "a", racine / "a" / "b", racine / "a" / "b" / "Rappelune"})
        EXPECT_EQ(fs::status(cree).permissions(), fs::perms::owner_all) << cree;
    EXPECT_EQ(fs::status(racine.chemin()).permissions(),
              fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
}

TEST_F(RepertoireXdg, UnDossierExistantGardeSonMode)
{
    const auto ouvert = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
    fs::create_directories(racine / "xdg" / "Rappelune");
    fs::permissions(racine / "xdg" / "Rappelune", ouvert);
    env["XDG_DATA_HOME"] = (racine / "xdg").string();
    EXPECT_EQ(resoudre(utilisateur()), racine / "xdg" / "Rappelune");
    EXPECT_EQ(fs::status(racine / "xdg" / "Rappelune").permissions(), ouvert);
}

// Started as root under a user's home, the program makes folders the user
// can open.
TEST_F(RepertoireXdg, LesDossiersCreesEnRootSontAuProprietaireDuHome)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make folders for another user";
    fs::create_directory(racine / "home");
    ASSERT_EQ(::chown((racine / "home").c_str(), 12345, 23456), 0);
    env["HOME"] = (racine / "home").string();
    EXPECT_EQ(resoudre(utilisateur()), racine / "home" / ".local" / "share" / "Rappelune");
    for (const fs::path& cree : {racine / "home" / ".local", racine / "home" / ".local" / "share",
                                 racine / "home" / ".local" / "share" / "Rappelune"}) {
        struct stat s {};
        ASSERT_EQ(::stat(cree.c_str(), &s), 0);
        EXPECT_EQ(s.st_uid, 12345u) << cree;
        EXPECT_EQ(s.st_gid, 23456u) << cree;
    }
}

TEST_F(RepertoireXdg, SousHomeQuandXdgEstAbsentVideOuRelatif)
{
    env["HOME"] = (racine / "home").string();
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "  ", "relatif/dossier"}) {
        if (xdg)
            env["XDG_DATA_HOME"] = xdg;
        EXPECT_EQ(utilisateur(), racine / "home" / ".local" / "share") << (xdg ? xdg : "unset");
    }
}

TEST_F(RepertoireXdg, AucunSansHome)
{
    EXPECT_EQ(utilisateur(), fs::path{});
    env["HOME"] = "  ";
    EXPECT_EQ(utilisateur(), fs::path{});
}

#endif

} // namespace
} // namespace rappelune
