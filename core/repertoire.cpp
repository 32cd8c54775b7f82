#include "repertoire.h"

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

} // namespace

fs::path repertoire_donnees(const LireEnvironnement& env, const fs::path& dossier_programme)
{
    if (const fs::path b = base(env); !b.empty()) {
        const fs::path dossier = b / "Rappelune";
        std::error_code e;
        fs::create_directories(dossier, e);
        if (!e && fs::is_directory(dossier, e))
            return dossier;
    }
    return dossier_programme;
}

fs::path repertoire_donnees(const fs::path& dossier_programme)
{
    return repertoire_donnees([](const char* nom) { return std::getenv(nom); }, dossier_programme);
}

bool premier_demarrage(const LireEnvironnement& env)
{
    const fs::path b = base(env);
    if (b.empty())
        return false;
    std::error_code e;
    return fs::symlink_status(b / "Rappelune", e).type() == fs::file_type::not_found;
}

bool premier_demarrage()
{
    return premier_demarrage([](const char* nom) { return std::getenv(nom); });
}

} // namespace rappelune
