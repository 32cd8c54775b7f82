#include "stockage/copies_conflit.h"

#include "stockage/contenu_fichier.h"
#include "stockage/fichier_annees.h"
#include "stockage/fichier_dates.h"
#include "stockage/releve_carnet.h"
#include "texte/erreurs.h"

#include <algorithm>
#include <regex>
#include <string>
#include <system_error>

namespace rappelune {

namespace fs = std::filesystem;

namespace {

// What each engine puts between the book file's base name and ".txt".
const std::regex& suffixes_conflit()
{
    static const std::regex r(
        // Syncthing: date, time and the first characters of the device's id.
        R"(\.sync-conflict-\d{8}-\d{6}-[A-Z0-9]{7})"
        // Nextcloud and ownCloud, with or without the user's name.
        R"(| \(conflicted copy (.+ )?\d{4}-\d{2}-\d{2} \d{6}\))"
        // Dropbox, with the straight or the typographic apostrophe, and a
        // number when the name was taken.
        "| \\(.+(?:'|\xE2\x80\x99)s conflicted copy \\d{4}-\\d{2}-\\d{2}\\)(?: \\(\\d+\\))?"
        // Seafile.
        R"(| \(SFConflict .+ \d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2}\))"
        // OneDrive: the machine's name as Windows gives it, in capitals,
        // with at least one letter, so that "dates-2.txt" or "dates-old.txt",
        // which a person named, are not taken.
        R"(|-(?=[A-Z0-9-]*[A-Z])[A-Z0-9](?:[A-Z0-9-]{0,13}[A-Z0-9])?)",
        std::regex::ECMAScript | std::regex::optimize);
    return r;
}

bool commence_par(std::string_view texte, std::string_view debut) { return texte.substr(0, debut.size()) == debut; }

// Reads a copy of the entry file; nothing when it is not a whole number of
// records or cannot be read.
std::optional<Carnet> lire_copie_dates(const fs::path& chemin)
{
    try {
        Releve releve = releve_des_octets(contenu_fichier(chemin), std::nullopt);
        if (releve.etat == Releve::Etat::lu)
            return std::move(releve.carnet);
    } catch (const ErreurFichier&) {
    }
    return std::nullopt;
}

std::optional<Annees> lire_copie_annees(const fs::path& chemin)
{
    try {
        return annees_du_texte(contenu_fichier(chemin));
    } catch (const ErreurFichier&) {
    }
    return std::nullopt;
}

// Moves a copy into the conflicts' folder under its own name, or with a
// number added when that is taken; empty when it could not.
fs::path ranger(const fs::path& chemin)
{
    const fs::path dossier = chemin.parent_path() / nom_dossier_conflits;
    std::error_code e;
    fs::create_directories(dossier, e);
    for (int n = 0; n < 1000; ++n) {
        fs::path cible = dossier / chemin.filename();
        if (n > 0)
            cible += "." + std::to_string(n);
        if (fs::exists(cible, e) || e)
            continue;
        fs::rename(chemin, cible, e);
        return e ? fs::path{} : cible;
    }
    return {};
}

} // namespace

CopieDe copie_conflit(std::string_view nom)
{
    // Temporaries: the engines' own, hidden or starting with a tilde.
    if (nom.empty() || nom.front() == '.' || nom.front() == '~')
        return CopieDe::aucun;
    constexpr std::string_view extension = ".txt";
    if (nom.size() <= extension.size() || nom.substr(nom.size() - extension.size()) != extension)
        return CopieDe::aucun;
    const std::string_view radical = nom.substr(0, nom.size() - extension.size());
    for (const auto& [base, de] : {std::pair{std::string_view("dates"), CopieDe::dates},
                                   std::pair{std::string_view("annees"), CopieDe::annees}}) {
        if (!commence_par(radical, base) || radical.size() == base.size())
            continue;
        const std::string suffixe(radical.substr(base.size()));
        if (std::regex_match(suffixe, suffixes_conflit()))
            return de;
    }
    return CopieDe::aucun;
}

std::vector<CopieTraitee> traiter_copies_conflit(const fs::path& repertoire, const Carnet& base, Carnet& carnet,
                                                 int* suivie)
{
    std::vector<fs::path> trouvees;
    std::error_code e;
    for (fs::directory_iterator i(repertoire, e), fin; !e && i != fin; i.increment(e)) {
        std::error_code e2;
        if (!i->is_regular_file(e2))
            continue;
        const std::u8string nom = i->path().filename().u8string();
        if (copie_conflit(std::string_view(reinterpret_cast<const char*>(nom.data()), nom.size())) != CopieDe::aucun)
            trouvees.push_back(i->path());
    }
    // The entries' copies first, so that the years' copies find their
    // entries; in the order of their names, the same on every machine.
    std::vector<std::pair<CopieDe, fs::path>> copies;
    for (const fs::path& p : trouvees) {
        const std::u8string nom = p.filename().u8string();
        copies.emplace_back(copie_conflit(std::string_view(reinterpret_cast<const char*>(nom.data()), nom.size())), p);
    }
    std::sort(copies.begin(), copies.end());

    std::vector<CopieTraitee> traitees;
    for (const auto& [de, chemin] : copies) {
        CopieTraitee t;
        t.nom = chemin.filename();
        t.de = de;
        if (de == CopieDe::dates) {
            const std::optional<Carnet> copie = lire_copie_dates(chemin);
            if (copie) {
                t.bilan = fusionner_sans_retrait(base, carnet, *copie, suivie ? *suivie : 0);
                if (suivie)
                    *suivie = t.bilan.suivie;
            } else {
                t.illisible = true;
            }
        } else {
            const std::optional<Annees> annees = lire_copie_annees(chemin);
            if (annees) {
                // The years alone, over the book's own entries.
                Carnet copie = carnet;
                copie.annees() = *annees;
                const std::size_t avant = carnet.annees().taille();
                Carnet ancetre = carnet;
                ancetre.annees() = base.annees();
                t.bilan = fusionner_sans_retrait(ancetre, carnet, copie, suivie ? *suivie : 0);
                if (suivie)
                    *suivie = t.bilan.suivie;
                t.bilan.venues = static_cast<int>(carnet.annees().taille() - std::min(avant, carnet.annees().taille()));
            } else {
                t.illisible = true;
            }
        }
        t.deplacee = ranger(chemin);
        traitees.push_back(std::move(t));
    }
    return traitees;
}

} // namespace rappelune
