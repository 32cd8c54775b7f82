#include "stockage/base_partage.h"

#include "stockage/fichier_dates.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

namespace rappelune {

namespace fs = std::filesystem;

namespace {

// The folder as the system resolves it, so that two spellings of one folder
// share one base.
fs::path resolu(const fs::path& dossier)
{
    std::error_code e;
    fs::path p = fs::weakly_canonical(fs::absolute(dossier, e), e);
    if (e)
        p = dossier.lexically_normal();
    // "a/b/" and "a/b" are one folder.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path())
        p = p.parent_path();
    return p;
}

} // namespace

fs::path dossier_base_partage(const fs::path& donnees, const fs::path& dossier_carnet)
{
    const fs::path carnet = resolu(dossier_carnet);
    if (carnet == resolu(donnees))
        return {};
    // FNV-1a over the whole path, so that two folders of one name differ.
    const std::u8string chemin = carnet.generic_u8string();
    std::uint64_t h = 14695981039346656037ULL;
    for (const char8_t c : chemin) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    // The folder's own name, for a person who looks: letters, digits and a
    // few signs that every system takes.
    std::string nom;
    for (const char8_t c : carnet.filename().u8string()) {
        if (nom.size() >= 40)
            break;
        const bool sur = (c >= u8'a' && c <= u8'z') || (c >= u8'A' && c <= u8'Z') || (c >= u8'0' && c <= u8'9')
                         || c == u8'-' || c == u8'_';
        nom += sur ? static_cast<char>(c) : '_';
    }
    if (nom.empty())
        nom = "racine";
    char empreinte[17];
    std::snprintf(empreinte, sizeof empreinte, "%016llx", static_cast<unsigned long long>(h));
    return donnees / "partage" / (nom + "-" + empreinte);
}

bool lire_base_partage(Carnet& base, const fs::path& dossier)
{
    if (dossier.empty()) {
        base.vider();
        return false;
    }
    const Lecture lecture = consulter(base, dossier);
    if (lecture.etat != Lecture::Etat::lu) {
        base.vider();
        return false;
    }
    return true;
}

void ecrire_base_partage(const Carnet& base, const fs::path& dossier)
{
    // A folder that cannot be made fails the save below, with its reason.
    std::error_code e;
    fs::create_directories(dossier, e);
    sauver(base, dossier);
}

} // namespace rappelune
