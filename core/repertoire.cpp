#include "repertoire.h"

#include "proprietaire.h"
#include "texte.h"

#include <cstdlib>
#include <system_error>

namespace rappelune {

namespace fs = std::filesystem;

namespace {

// The folder under which "Rappelune" goes; empty when there is none.
fs::path base(const LireEnvironnement& env)
{
    auto valeur = [&](const char* nom) -> fs::path {
        const char* v = env(nom);
        if (!v || trim(v).empty())
            return {};
        fs::path p(v);
        // A relative XDG path is invalid and must be ignored.
        return p.is_absolute() ? p : fs::path{};
    };
#ifdef _WIN32
    return valeur("APPDATA");
#else
    if (fs::path xdg = valeur("XDG_DATA_HOME"); !xdg.empty())
        return xdg;
    if (fs::path home = valeur("HOME"); !home.empty())
        return home / ".local" / "share";
    return {};
#endif
}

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

fs::path repertoire_donnees(const LireEnvironnement& env, const fs::path& dossier_programme)
{
    if (const fs::path b = base(env); !b.empty()) {
        const fs::path dossier = b / "Rappelune";
        std::error_code e;
        creer(dossier, e);
        if (!e && fs::is_directory(dossier, e))
            return dossier;
    }
    return dossier_programme;
}

fs::path repertoire_donnees(const fs::path& dossier_programme)
{
    return repertoire_donnees([](const char* nom) { return std::getenv(nom); }, dossier_programme);
}

} // namespace rappelune
