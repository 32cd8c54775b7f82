/*
 * Settles which folder holds the book and keeps the user's choice as one line in the data folder.
 * Both the reading side (dossier_carnet) and the writing side (ecrire_emplacement) pass paths
 * through chemin_normal, so folders are compared and stored in one form. Reading a bad line gives
 * no choice, while a failed write throws.
 */
#include "stockage/emplacement.h"

#include "stockage/fichier_sur.h"
#include "texte/erreurs.h"

#include <fstream>
#include <string>
#include <system_error>

namespace rappelune {

namespace fs = std::filesystem;

namespace {

std::string en_octets(const fs::path& chemin)
{
#ifdef _WIN32
    const std::u8string u8 = chemin.u8string();
    return {u8.begin(), u8.end()};
#else
    return chemin.native();
#endif
}

fs::path depuis_octets(const std::string& octets)
{
#ifdef _WIN32
    return fs::path(std::u8string(octets.begin(), octets.end()));
#else
    return fs::path(octets);
#endif
}

} // namespace

fs::path chemin_normal(const fs::path& dossier)
{
    if (dossier.empty())
        return dossier;
    std::error_code e;
    // Links are resolved in the part of the path that exists, so the folder itself need not exist
    // yet. When that fails, the path is only made absolute and tidied as text.
    fs::path normal = fs::weakly_canonical(dossier, e);
    if (e)
        normal = fs::absolute(dossier, e).lexically_normal();
    // "/a/b/" and "/a/b" are one folder.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

std::optional<fs::path> lire_emplacement(const fs::path& donnees)
{
    std::error_code e;
    const fs::path fichier = donnees / nom_emplacement;
    if (!fs::is_regular_file(fichier, e))
        return std::nullopt;
    std::ifstream f(fichier, std::ios::binary);
    std::string ligne;
    if (!f || !std::getline(f, ligne))
        return std::nullopt;
    // The file is opened in binary, so getline leaves the CR of the CR LF ending in the line;
    // without this cut it would become part of the folder's name.
    if (const auto cr = ligne.find('\r'); cr != std::string::npos)
        ligne.resize(cr);
    const fs::path dossier = depuis_octets(ligne);
    if (ligne.empty() || !dossier.is_absolute())
        return std::nullopt;
    return dossier;
}

void ecrire_emplacement(const fs::path& donnees, const fs::path& dossier)
{
    // Back home, the data folder is as it was before any choice.
    if (chemin_normal(dossier) == chemin_normal(donnees)) {
        supprimer_fichier(donnees / nom_emplacement);
        return;
    }
    // The bytes are checked before anything is written: a refused name leaves the earlier choice
    // in place.
    const std::string octets = en_octets(chemin_normal(dossier));
    // The file holds one line: a name with a line break could not be read
    // back.
    if (octets.find_first_of("\r\n") != std::string::npos)
        throw ErreurFichier(3);
    ecrire_fichier(donnees / nom_emplacement, octets + "\r\n");
}

fs::path dossier_carnet(const fs::path& donnees, const fs::path& demande)
{
    if (!demande.empty())
        return chemin_normal(demande);
    if (const std::optional<fs::path> choisi = lire_emplacement(donnees))
        return chemin_normal(*choisi);
    return chemin_normal(donnees);
}

} // namespace rappelune
