#include "stockage/repertoire.h"

#include "stockage/proprietaire.h"
#include "texte/texte.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The shell's headers build on the macros of windows.h.
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace rappelune {

namespace fs = std::filesystem;

#ifdef _WIN32

// Asked of the shell in UTF-16: the environment's narrow %APPDATA% is in the
// ANSI code page, which may not hold the user's name. A profile that lacks
// the folder gets it, as the shell makes it.
fs::path dossier_donnees_utilisateur()
{
    PWSTR chemin = nullptr;
    fs::path dossier;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &chemin)))
        dossier = chemin;
    CoTaskMemFree(chemin);
    return dossier.is_absolute() ? dossier : fs::path{};
}

#else

fs::path dossier_donnees_utilisateur(const LireEnvironnement& env)
{
    auto valeur = [&](const char* nom) -> fs::path {
        const char* v = env(nom);
        if (!v || trim(v).empty())
            return {};
        fs::path p(v);
        // A relative XDG path is invalid and must be ignored.
        return p.is_absolute() ? p : fs::path{};
    };
    if (fs::path xdg = valeur("XDG_DATA_HOME"); !xdg.empty())
        return xdg;
    if (fs::path home = valeur("HOME"); !home.empty())
        return home / ".local" / "share";
    return {};
}

fs::path dossier_donnees_utilisateur()
{
    return dossier_donnees_utilisateur([](const char* nom) { return std::getenv(nom); });
}

#endif

namespace {

// Creates the folder with its missing parents. Each folder made here is
// private to its user, as the book holds other people's addresses and phone
// numbers and a new XDG folder is to be; it takes its parent's owner, so that
// a first start as root under a user's home leaves the user able to open it.
// Folders that exist already are left as they are.
void creer(const fs::path& dossier, std::error_code& e)
{
    if (fs::exists(dossier, e) || e)
        return;
    const fs::path parent = dossier.parent_path();
    if (parent != dossier) {
        creer(parent, e);
        if (e)
            return;
    }
    if (!fs::create_directory(dossier, e) || e)
        return;
    fs::permissions(dossier, fs::perms::owner_all, e);
    if (!e)
        meme_proprietaire(dossier, parent);
}

} // namespace

fs::path repertoire_donnees(const fs::path& dossier_utilisateur, const fs::path& dossier_programme)
{
    if (!dossier_utilisateur.empty()) {
        const fs::path dossier = dossier_utilisateur / "Rappelune";
        std::error_code e;
        creer(dossier, e);
        if (!e && fs::is_directory(dossier, e))
            return dossier;
    }
    return dossier_programme;
}

fs::path repertoire_donnees_existant(const fs::path& dossier_utilisateur, const fs::path& dossier_programme)
{
    if (!dossier_utilisateur.empty()) {
        const fs::path dossier = dossier_utilisateur / "Rappelune";
        std::error_code e;
        if (fs::is_directory(dossier, e))
            return dossier;
    }
    return dossier_programme;
}

bool premier_demarrage(const fs::path& dossier_utilisateur)
{
    if (dossier_utilisateur.empty())
        return false;
    std::error_code e;
    return fs::symlink_status(dossier_utilisateur / "Rappelune", e).type() == fs::file_type::not_found;
}

} // namespace rappelune
