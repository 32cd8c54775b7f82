#include "stockage/releve_carnet.h"

#include "stockage/contenu_fichier.h"
#include "stockage/enregistrement.h"
#include "stockage/fichier_annees.h"
#include "stockage/fichier_dates.h"
#include "texte/erreurs.h"

#include <string>
#include <system_error>

namespace rappelune {

namespace fs = std::filesystem;

namespace {

Marque::Fichier marquer_fichier(const fs::path& chemin)
{
    Marque::Fichier m;
    std::error_code e;
    const fs::file_status etat = fs::status(chemin, e);
    if (e || !fs::is_regular_file(etat))
        return m;
    const std::uintmax_t taille = fs::file_size(chemin, e);
    if (e)
        return m;
    const fs::file_time_type modifie = fs::last_write_time(chemin, e);
    if (e)
        return m;
    m.present = true;
    m.taille = taille;
    m.modifie = static_cast<std::int64_t>(modifie.time_since_epoch().count());
    return m;
}

// Fills the book from the whole records; false when the bytes are not a
// whole number of them.
bool remplir(Carnet& carnet, std::string_view octets)
{
    carnet.vider();
    const std::size_t n = octets.size() / Enregistrement::taille;
    carnet.lignes().reserve(1 + n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            carnet.ajouter_ligne();
        Enregistrement::remplir(reinterpret_cast<const unsigned char*>(octets.data() + i * Enregistrement::taille),
                                carnet.lignes().back());
    }
    return octets.size() % Enregistrement::taille == 0;
}

} // namespace

Marque marquer(const fs::path& repertoire)
{
    return {marquer_fichier(repertoire / nom_fichier_dates), marquer_fichier(repertoire / nom_fichier_annees)};
}

Releve releve_des_octets(std::string_view dates, std::optional<std::string_view> annees)
{
    Releve releve;
    if (!remplir(releve.carnet, dates))
        return releve;
    releve.etat = Releve::Etat::lu;
    if (annees) {
        std::optional<Annees> lues = annees_du_texte(*annees);
        if (lues)
            releve.carnet.annees() = std::move(*lues);
        else
            releve.annees_illisibles = true;
    }
    return releve;
}

Releve relever(const fs::path& repertoire)
{
    Releve releve;
    const fs::path chemin = repertoire / nom_fichier_dates;
    // The marks first: bytes fewer than they say were read while the file
    // was being replaced or cut.
    releve.marque = marquer(repertoire);
    std::error_code e;
    const fs::file_status etat = fs::status(chemin, e);
    if (etat.type() == fs::file_type::not_found)
        return releve;
    if (!releve.marque.dates.present) {
        releve.etat = Releve::Etat::illisible;
        return releve;
    }

    std::string dates;
    try {
        dates = contenu_fichier(chemin);
    } catch (const ErreurFichier&) {
        // Gone between the look and the read: being replaced.
        if (fs::status(chemin, e).type() != fs::file_type::not_found)
            releve.etat = Releve::Etat::illisible;
        return releve;
    }
    if (dates.size() != releve.marque.dates.taille) {
        remplir(releve.carnet, dates);
        return releve;
    }

    std::optional<std::string> annees;
    bool annees_illisibles = false;
    if (releve.marque.annees.present) {
        try {
            annees = contenu_fichier(repertoire / nom_fichier_annees);
            // A years' file caught being replaced would take the years away.
            if (annees->size() != releve.marque.annees.taille)
                return releve;
        } catch (const ErreurFichier&) {
            if (fs::status(repertoire / nom_fichier_annees, e).type() == fs::file_type::not_found)
                return releve;
            annees_illisibles = true;
        }
    }

    Releve lu = releve_des_octets(dates, annees ? std::optional<std::string_view>(*annees) : std::nullopt);
    lu.marque = releve.marque;
    lu.annees_illisibles = lu.annees_illisibles || annees_illisibles;
    return lu;
}

} // namespace rappelune
