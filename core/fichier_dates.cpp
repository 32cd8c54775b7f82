#include "fichier_dates.h"

#include "erreurs.h"
#include "fiche.h"
#include "fichier_sur.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace rappelune {

namespace {

namespace fs = std::filesystem;

// Whether the file opens for reading; a folder does not.
bool lisible(const fs::path& chemin, std::ifstream& f)
{
    std::error_code e;
    if (fs::is_directory(chemin, e))
        return false;
    f.open(chemin, std::ios::binary);
    return f.is_open();
}

// The whole file, or nothing when it does not open or a read fails.
std::optional<std::string> contenu(const fs::path& chemin)
{
    std::ifstream f;
    if (!lisible(chemin, f))
        return std::nullopt;
    std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad())
        return std::nullopt;
    return octets;
}

fs::path mettre_de_cote(const fs::path& chemin)
{
    for (int n = 0; n < 1000; ++n) {
        fs::path cible = chemin;
        cible += ".illisible";
        if (n > 0)
            cible += "." + std::to_string(n);
        std::error_code e;
        if (fs::exists(cible, e) || e)
            continue;
        fs::rename(chemin, cible, e);
        return e ? fs::path{} : cible;
    }
    return {};
}

} // namespace

void sauver(const TCarnet& carnet, const fs::path& repertoire)
{
    const fs::path chemin = repertoire / nom_fichier_dates;
    std::error_code e;
    // A book that cannot be read may be the user's whole book: it is never
    // replaced. Closed before the rename, which an open file would block on
    // some systems.
    std::ifstream existant;
    if (fs::exists(chemin, e) && !lisible(chemin, existant))
        throw ErreurFichier(5);
    existant.close();

    std::string octets;
    octets.reserve(static_cast<std::size_t>(carnet.nb_entrees()) * TFiche::taille);
    for (int r = 1; r < carnet.RowCount(); ++r) {
        const Ligne& ligne = carnet.ligne(r);
        if (ligne[cle_date].empty())
            continue;
        const TFiche fiche = TFiche::depuis_ligne(ligne);
        octets.append(reinterpret_cast<const char*>(fiche.octets.data()), fiche.octets.size());
    }
    ecrire_fichier(chemin, octets);
}

Lecture lire(TCarnet& carnet, const fs::path& repertoire)
{
    const fs::path chemin = repertoire / nom_fichier_dates;
    Lecture lecture;
    std::error_code e;
    const fs::file_status etat = fs::symlink_status(chemin, e);
    // A folder that cannot be searched hides whether there is a book: it is
    // taken as one that cannot be read, never as none.
    if (etat.type() == fs::file_type::not_found)
        return lecture;

    carnet.vider();
    const std::optional<std::string> octets = fs::exists(etat) ? contenu(chemin) : std::nullopt;
    if (!octets) {
        lecture.etat = Lecture::Etat::illisible;
        lecture.mis_de_cote = mettre_de_cote(chemin);
        return lecture;
    }

    lecture.etat = Lecture::Etat::lu;
    const std::size_t n = octets->size() / TFiche::taille;
    auto& lignes = carnet.lignes();
    lignes.reserve(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        TFiche fiche;
        std::memcpy(fiche.octets.data(), octets->data() + i * TFiche::taille, TFiche::taille);
        if (i > 0)
            carnet.ajouter_ligne();
        lignes.back() = fiche.vers_ligne();
    }
    lecture.nb_lus = static_cast<int>(n);
    return lecture;
}

} // namespace rappelune
