/*
 * Turns the entries' years into text and back, and loads and saves the file that holds them. A
 * line is a four-digit year, a tab, then the entry's key: four fields separated by tabs, with
 * special bytes written as a backslash and two hexadecimal digits. Reading is all or nothing, so
 * one bad line makes the file unreadable. Saving goes through the book's entries, so a year whose
 * entry is gone is dropped.
 */
#include "stockage/fichier_annees.h"

#include "carnet/cle_annee.h"
#include "stockage/contenu_fichier.h"
#include "stockage/fichier_sur.h"
#include "texte/erreurs.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace rappelune {

namespace fs = std::filesystem;

namespace {

// A field of a line back to its bytes; nothing when it is not as the file
// writes fields.
std::optional<Texte> champ(std::string_view ecrit)
{
    Texte texte;
    for (std::size_t i = 0; i < ecrit.size(); ++i) {
        const char c = ecrit[i];
        if (static_cast<unsigned char>(c) < 32)
            return std::nullopt;
        if (c != '\\') {
            texte += c;
            continue;
        }
        // Both digits must be there, so a backslash at the end of a field is refused. For example,
        // a\09b gives 0 * 16 + 9 = 9, a tab between a and b.
        const auto fort = i + 1 < ecrit.size() ? chiffre_hexadecimal(ecrit[i + 1]) : std::nullopt;
        const auto faible = i + 2 < ecrit.size() ? chiffre_hexadecimal(ecrit[i + 2]) : std::nullopt;
        if (!fort || !faible)
            return std::nullopt;
        texte += static_cast<char>(*fort * 16 + *faible);
        i += 2;
    }
    return texte;
}

// One line, its end removed: the year and the entry's key.
std::optional<std::pair<std::chrono::year, Texte>> ligne_annee(std::string_view ligne)
{
    // More than five characters are required, which makes the reads of ligne[4] and of the text
    // after it valid below.
    const std::optional<unsigned> annee = ligne.size() > 5 ? chiffres(ligne.substr(0, 4)) : std::nullopt;
    if (!annee || ligne[4] != '\t' || std::chrono::year{static_cast<int>(*annee)} < premiere_annee)
        return std::nullopt;
    std::vector<Texte> champs;
    std::string_view reste = ligne.substr(5);
    for (;;) {
        const std::size_t tab = reste.find('\t');
        const std::optional<Texte> c = champ(reste.substr(0, tab));
        if (!c)
            return std::nullopt;
        // Empty fields count: two tabs in a row, or a tab at the end, give an empty text, so the
        // count of four stays exact.
        champs.push_back(*c);
        if (tab == std::string_view::npos)
            break;
        reste.remove_prefix(tab + 1);
    }
    if (champs.size() != 4)
        return std::nullopt;
    // The key is built again from the decoded fields, not copied from the line, so a letter
    // needlessly escaped (\41 for A) still finds its entry.
    return std::pair{std::chrono::year{static_cast<int>(*annee)},
                     cle_annee(champs[0], champs[1], champs[2], champs[3])};
}

} // namespace

Texte texte_annees(const Carnet& carnet)
{
    Texte texte;
    if (carnet.annees().vide())
        return texte;
    std::unordered_set<Texte> ecrites;
    for (int r = 1; r < carnet.RowCount(); ++r) {
        const Ligne& e = carnet.ligne(r);
        // Only what the entry file holds.
        if (e[cle_date].empty())
            continue;
        Texte cle = cle_annee(e);
        const std::optional<std::chrono::year> annee = carnet.annees().annee(cle);
        // Entries with the same key share one year, which is written once, at the first of them.
        if (!annee || !ecrites.insert(cle).second)
            continue;
        char debut[8];
        std::snprintf(debut, sizeof debut, "%04d\t", static_cast<int>(*annee));
        texte += debut + cle + "\r\n";
    }
    return texte;
}

std::optional<Annees> annees_du_texte(std::string_view texte)
{
    Annees annees;
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        if (ligne.empty())
            continue;
        const auto lue = ligne_annee(ligne);
        // Stopping at the first bad line keeps a partial set of years from passing for the whole
        // file.
        if (!lue)
            return std::nullopt;
        // When a key comes twice, the first line wins.
        if (!annees.annee(lue->second))
            annees.fixer(lue->second, lue->first);
    }
    return annees;
}

LectureAnnees lire_annees(Annees& annees, const fs::path& repertoire, bool mettre_de_cote_si_illisible)
{
    // Emptied first, so a missing or unreadable file leaves no years from an earlier load.
    annees.vider();
    LectureAnnees lecture;
    const fs::path chemin = repertoire / nom_fichier_annees;
    std::error_code e;
    // The link itself is looked at, not its target: a link that leads nowhere counts as a file
    // that is there, and ends up unreadable rather than missing.
    if (fs::symlink_status(chemin, e).type() == fs::file_type::not_found)
        return lecture;

    std::optional<Annees> lues;
    try {
        lues = annees_du_texte(contenu_fichier(chemin));
    } catch (const ErreurFichier&) {
        // It does not open or read (a folder, no access): unreadable too.
    }
    if (!lues) {
        lecture.etat = LectureAnnees::Etat::illisible;
        if (mettre_de_cote_si_illisible)
            lecture.mis_de_cote = mettre_de_cote(chemin);
        return lecture;
    }
    // The caller's years are replaced only here, once the whole text has been read.
    annees = std::move(*lues);
    lecture.etat = LectureAnnees::Etat::lues;
    return lecture;
}

void sauver_annees(const Carnet& carnet, const fs::path& repertoire)
{
    const fs::path chemin = repertoire / nom_fichier_annees;
    // A file that cannot be read, and could not be moved aside, may hold
    // years the user wants back: it stays, and the book is saved without.
    std::error_code e;
    if (fs::symlink_status(chemin, e).type() != fs::file_type::not_found
        && (fs::is_directory(chemin, e) || !std::ifstream(chemin, std::ios::binary)))
        return;
    const Texte texte = texte_annees(carnet);
    // With no year left the file is removed, otherwise the old years would come back at the next
    // load; lire_annees takes a missing file as no years.
    if (texte.empty())
        supprimer_fichier(chemin);
    else
        ecrire_fichier(chemin, texte);
}

} // namespace rappelune
