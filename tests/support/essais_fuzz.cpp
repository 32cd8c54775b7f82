#include "essais_fuzz.h"

#include "carnet/carnet.h"
#include "carnet/cle_annee.h"
#include "stockage/fichier_annees.h"
#include "dossier_temporaire.h"
#include "texte/erreurs.h"
#include "stockage/enregistrement.h"
#include "stockage/fichier_dates.h"
#include "echanges/import_contacts.h"
#include "carnet/listes.h"
#include "carnet/occasion.h"
#include "stockage/reglages.h"
#include "stockage/copies_conflit.h"
#include "stockage/fusion.h"
#include "stockage/releve_carnet.h"
#include "carnet_genere.h"
#include "texte/texte.h"
#include "trier_par_echanges.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace rappelune {

namespace {

// The entry rows of a book.
std::vector<Ligne> entrees(const Carnet& carnet) { return {carnet.lignes().begin() + 1, carnet.lignes().end()}; }

std::string verifier_lire(std::string_view octets)
{
    DossierTemporaire dossier;
    dossier.ecrire(nom_fichier_dates, octets);
    Carnet carnet;
    const Lecture lecture = lire(carnet, dossier.chemin());
    const int nb = static_cast<int>(octets.size() / Enregistrement::taille);
    if (lecture.etat != Lecture::Etat::lu || lecture.nb_lus != nb)
        return "lire did not count every whole record of a readable file";
    if (carnet.nb_entrees() != std::max(nb, 1))
        return "lire did not give one row per record, or the blank row for none";
    for (const Ligne& l : entrees(carnet))
        for (std::size_t c = 0; c < nb_colonnes; ++c)
            if (l[c].size() > Enregistrement::capacites[c])
                return "lire took a cell longer than its field";

    // The first half of the records reads the same without the rest.
    const int moitie = nb / 2;
    if (moitie > 0) {
        dossier.ecrire(nom_fichier_dates, octets.substr(0, static_cast<std::size_t>(moitie) * Enregistrement::taille));
        Carnet debut;
        lire(debut, dossier.chemin());
        if (!std::equal(debut.lignes().begin(), debut.lignes().end(), carnet.lignes().begin()))
            return "a record read differently once the records after it were gone";
    }

    sauver(carnet, dossier.chemin());
    const std::string ecrit = dossier.lire(nom_fichier_dates);
    std::vector<Ligne> gardees = entrees(carnet);
    std::erase_if(gardees, [](const Ligne& l) { return l[cle_date].empty(); });
    if (ecrit.size() != gardees.size() * Enregistrement::taille)
        return "sauver did not write one record for every row with a key";
    Carnet relu;
    lire(relu, dossier.chemin());
    if (entrees(relu) != (gardees.empty() ? entrees(Carnet()) : gardees))
        return "the rows read back differ from the rows saved";
    sauver(relu, dossier.chemin());
    if (dossier.lire(nom_fichier_dates) != ecrit)
        return "a file sauver wrote changed when read and saved again";
    return {};
}

std::optional<int> entier_ou_rien(std::string_view texte)
{
    try {
        return entier(texte);
    } catch (const ErreurConversion&) {
        return std::nullopt;
    }
}

// entier takes blanks, an optional sign and digits, within 32 bits, and gives
// the value those digits say.
std::string verifier_entier(std::string_view texte)
{
    std::string_view s = texte.substr(std::min(texte.find_first_not_of(' '), texte.size()));
    const bool negatif = s.starts_with('-');
    if (s.starts_with('-') || s.starts_with('+'))
        s.remove_prefix(1);
    const bool forme = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    s.remove_prefix(std::min(s.find_first_not_of('0'), s.size()));
    // The number written the way std::to_string writes it.
    const std::string canonique = (negatif && !s.empty() ? "-" : "") + (s.empty() ? std::string("0") : std::string(s));
    const std::string limite = std::to_string(negatif ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max());
    const bool dans_32_bits = canonique.size() < limite.size() || (canonique.size() == limite.size() && canonique <= limite);

    const std::optional<int> v = entier_ou_rien(texte);
    if (v != std::nullopt && !forme)
        return "entier took a text that is not a whole number";
    if (v != std::nullopt && std::to_string(*v) != canonique)
        return "entier gave another value than the digits say";
    if (v == std::nullopt && forme && dans_32_bits)
        return "entier refused a whole number within 32 bits";
    return {};
}

std::string_view premiere_ligne(std::string_view s)
{
    s = s.substr(0, s.find('\n'));
    return s.substr(0, s.find('\r'));
}

std::string verifier_reglages(std::string_view octets)
{
    if (std::string faute = verifier_entier(octets); !faute.empty())
        return faute;

    DossierTemporaire dossier;
    dossier.ecrire(nom_date_verif, octets);
    const Date date = lire_date_verif(dossier.chemin());
    if (date != date_zero && !(date.ok() && date.year() >= std::chrono::year{1} && date.year() <= std::chrono::year{9999}))
        return "lire_date_verif gave a date that does not exist";
    // Only day, month and year count: not the separators nor what follows.
    std::string autre(premiere_ligne(octets).substr(0, 10));
    for (const std::size_t i : {std::size_t{2}, std::size_t{5}})
        if (i < autre.size())
            autre[i] = autre[i] == '/' ? '.' : '/';
    dossier.ecrire(nom_date_verif, autre + "\r\n" + std::string(octets));
    if (lire_date_verif(dossier.chemin()) != date)
        return "lire_date_verif depends on the separators or on what follows the date";
    ecrire_date_verif(dossier.chemin(), date, '.');
    if (lire_date_verif(dossier.chemin()) != date)
        return "the date read, written and read again changed";
    // Any date of years 1 to 9999 is read back as written, whatever the
    // separator the locale gives.
    if (octets.size() >= 5) {
        const auto o = [octets](std::size_t i) { return static_cast<unsigned char>(octets[i]); };
        const std::chrono::year_month_day_last mois{std::chrono::year{1 + (o(0) * 256 + o(1)) % 9999},
                                                    std::chrono::month_day_last{std::chrono::month{1u + o(2) % 12u}}};
        const Date ecrite{mois.year(), mois.month(), std::chrono::day{1u + o(3) % static_cast<unsigned>(mois.day())}};
        ecrire_date_verif(dossier.chemin(), ecrite, octets[4] == '\r' || octets[4] == '\n' ? '/' : octets[4]);
        if (lire_date_verif(dossier.chemin()) != ecrite)
            return "a date written was read back as another";
    }

    dossier.ecrire(nom_ordre_tri, octets);
    const int ordre = lire_ordre_tri(dossier.chemin());
    const std::optional<int> nombre = entier_ou_rien(premiere_ligne(octets));
    if (ordre != (nombre && *nombre >= 0 && *nombre <= 3 ? *nombre : 0))
        return "lire_ordre_tri did not give the number 0 to 3 on the first line, or 0 for anything else";
    ecrire_ordre_tri(dossier.chemin(), ordre);
    if (lire_ordre_tri(dossier.chemin()) != ordre)
        return "the column read, written and read again changed";
    return {};
}

// A row as a multiset element: the sort may turn its empty cells into one space.
Ligne sans_vide(Ligne l)
{
    for (Texte& cellule : l)
        if (cellule.empty())
            cellule = " ";
    return l;
}

std::string verifier_trier(std::string_view octets)
{
    if (octets.empty())
        return {};
    // The first byte: the column, and which row to follow.
    const int premier = static_cast<unsigned char>(octets[0]);
    const int colonne = premier % 4;
    octets.remove_prefix(1);

    // Enough rows for every shape of ties while the plain sort stays quick.
    constexpr int lignes_au_plus = 300;
    Carnet carnet;
    for (int r = 1; r <= lignes_au_plus && !octets.empty(); ++r) {
        if (r > 1)
            carnet.ajouter_ligne();
        const std::string_view ligne = octets.substr(0, octets.find('\n'));
        octets.remove_prefix(std::min(octets.size(), ligne.size() + 1));
        std::size_t debut = 0;
        for (int c = 0; c < nb_colonnes && debut <= ligne.size(); ++c) {
            const std::size_t fin = std::min(ligne.find('\t', debut), ligne.size());
            carnet.ecrire(r, c, Texte(ligne.substr(debut, fin - debut)));
            debut = fin + 1;
        }
    }

    std::vector<Ligne> attendues = carnet.lignes();
    const std::vector<int> origines = trier_par_echanges(attendues, colonne);
    std::vector<Ligne> avant = entrees(carnet);
    const int suivie = 1 + premier / 4 % carnet.nb_entrees();
    const int arrivee = carnet.trier(colonne, suivie);
    std::vector<Ligne> apres = entrees(carnet);

    const auto c = static_cast<std::size_t>(colonne);
    // An empty cell that becomes one space in an exchange can pass a cell
    // below the space, which only files written by other means hold.
    const bool sous_l_espace = std::any_of(avant.begin(), avant.end(), [c](const Ligne& l) {
        return !l[c].empty() && static_cast<unsigned char>(l[c][0]) < ' ';
    });
    if (!sous_l_espace && !std::is_sorted(apres.begin(), apres.end(), [c](const Ligne& a, const Ligne& b) { return a[c] < b[c]; }))
        return "trier left the rows out of order";
    std::transform(avant.begin(), avant.end(), avant.begin(), sans_vide);
    std::transform(apres.begin(), apres.end(), apres.begin(), sans_vide);
    std::sort(avant.begin(), avant.end());
    std::sort(apres.begin(), apres.end());
    if (avant != apres)
        return "trier lost, added or changed rows";
    if (carnet.lignes() != attendues)
        return "trier arranged the rows differently from the plain exchange sort";
    if (arrivee < 1 || arrivee >= carnet.RowCount() || origines[static_cast<std::size_t>(arrivee)] != suivie)
        return "trier lost the row it was to follow";
    return {};
}

std::string verifier_vcard(std::string_view octets)
{
    const std::optional<ImportContacts> import = importer_vcard(octets);
    if (!import)
        return "importer_vcard stopped without being asked to";
    if (import->sans_date < 0 || import->sans_date > import->nb_contacts)
        return "more contacts without a date than contacts";
    for (const Proposition& p : import->entrees) {
        const Ligne& l = p.ligne;
        const auto md = date_de_cle(l[cle_date]);
        if (l[cle_date].size() != 4 || !md)
            return "an entry without a real day and month";
        const auto jour = static_cast<unsigned>(md->day());
        const auto mois_num = static_cast<unsigned>(md->month());
        if (l[date_texte] != (jour < 10 ? " " : "") + std::to_string(jour) + " " + mois[mois_num - 1])
            return "an entry's date text is not the editor's";
        if (trim(l[prenom]).empty() && trim(l[nom]).empty())
            return "an entry without a name";
        if (l[raison] != "Anniversaire" && l[raison] != "Anniversaire de mariage")
            return "an entry with another reason";
        if (l[action] != actions[0] && l[action] != actions[1] && l[action] != actions[3])
            return "an entry with another action";
        if (l[quand] != delais[0])
            return "an entry with another lead";
        for (const Texte& cellule : l)
            for (const char c : cellule)
                if (static_cast<unsigned char>(c) < 32)
                    return "a cell holding a control character";
    }

    // A line that ends any quoted-printable value, then a card of its own.
    // A value the input leaves open on a soft break takes that line in, as
    // it would any next line, so what came before may read differently;
    // what must hold is that the card after it is read whole, taking nothing
    // from it.
    const std::string apres = std::string(octets) + "\r\nX\r\nBEGIN:VCARD\r\nN:Witt;Zelie\r\nBDAY:--1231\r\nEND:VCARD\r\n";
    const std::optional<ImportContacts> suivi = importer_vcard(apres);
    if (!suivi || suivi->nb_contacts != import->nb_contacts + 1 || suivi->entrees.empty())
        return "a card after the input was not read as one more contact with its occasion";
    const Ligne zelie = ligne_saisie("Zelie", "Witt", "", "", "", "31", 12, mois[11], actions[3], delais[0],
                                     "Anniversaire");
    if (suivi->entrees.back().ligne != zelie)
        return "a card after damaged input took something from it";
    return {};
}

std::string verifier_texte_annees(std::string_view octets)
{
    // A key no editor makes, so that the input rarely holds it already.
    const Texte cle = cle_annee("0101", "Zo\x01" "e", "Witt\\", "Anniversaire");
    const std::optional<Annees> lues = annees_du_texte(octets);
    const std::optional<Annees> suivies = annees_du_texte(std::string(octets) + "\n1950\t" + cle + "\r\n");
    if (!lues)
        return suivies ? "a damaged text was read once a line was added after it" : "";
    if (!suivies)
        return "a well-formed line added after a text that is read was refused";
    // A later line for a key already read changes nothing.
    const std::optional<std::chrono::year> avant = lues->annee(cle);
    if (suivies->annee(cle) != (avant ? avant : std::chrono::year{1950})
        || suivies->taille() != lues->taille() + (avant ? 0 : 1))
        return "a well-formed line added after a text that is read was not read as written";
    return {};
}

std::string verifier_annees_du_carnet(std::string_view octets)
{
    constexpr int entrees_au_plus = 40;
    Carnet carnet;
    for (int n = 0; n < entrees_au_plus && !octets.empty(); ++n) {
        const std::string_view entree = octets.substr(0, octets.find('\xFF'));
        octets.remove_prefix(std::min(octets.size(), entree.size() + 1));
        std::string_view champs[3];
        std::string_view reste = entree;
        for (std::string_view& champ : champs) {
            champ = reste.substr(0, reste.find('\xFE'));
            reste.remove_prefix(std::min(reste.size(), champ.size() + 1));
        }
        unsigned somme = 0;
        for (const char c : entree)
            somme += static_cast<unsigned char>(c);
        const int mois_num = 1 + n % 12;
        const int r = carnet.ligne_pour_ajout();
        carnet.remplir_ligne(r, champs[0], champs[1], "", "", "", std::to_string(1 + somme % 28), mois_num,
                             mois[static_cast<std::size_t>(mois_num - 1)], actions[3], delais[0], champs[2]);
        // Some entries have no year; the others one from 1900 on.
        if (somme % 5 != 0)
            carnet.fixer_annee(r, std::chrono::year{1900 + static_cast<int>(somme % 127)});
    }

    DossierTemporaire dossier;
    sauver(carnet, dossier.chemin());
    Carnet relu;
    if (lire(relu, dossier.chemin()).annees.etat == LectureAnnees::Etat::illisible)
        return "annees.txt as saved could not be read";
    if (relu.RowCount() != carnet.RowCount())
        return "the book read back has another number of rows";
    for (int r = 1; r < carnet.RowCount(); ++r)
        if (relu.annee(r) != carnet.annee(r))
            return "an entry's year was not read back as saved";
    return {};
}

std::string verifier_annees(std::string_view octets)
{
    if (std::string faute = verifier_texte_annees(octets); !faute.empty())
        return faute;
    return verifier_annees_du_carnet(octets);
}

// How many times a book holds each entry, an entry being its record with a
// sort's one-space cells taken as empty.
std::map<std::string, int> comptes_entrees(const Carnet& carnet)
{
    std::map<std::string, int> comptes;
    for (Ligne l : entrees(carnet)) {
        if (l[cle_date].empty())
            continue;
        for (Texte& t : l)
            if (t == " ")
                t.clear();
        const Enregistrement e = Enregistrement::depuis_ligne(l);
        ++comptes[std::string(e.octets.begin(), e.octets.end())];
    }
    return comptes;
}

int compte(const std::map<std::string, int>& comptes, const std::string& fiche)
{
    const auto c = comptes.find(fiche);
    return c == comptes.end() ? 0 : c->second;
}

// What a merge must keep, whatever it was given: an entry that both sides
// hold, or that one side added, stays, at least as many times; none comes
// from nowhere. `retraits`: the other side may remove entries.
std::string verifier_fusion_de(const Carnet& base, const Carnet& local, const Carnet& distant, bool retraits)
{
    Carnet resultat = local;
    if (retraits)
        fusionner(base, resultat, distant);
    else
        fusionner_sans_retrait(base, resultat, distant);
    if (resultat.RowCount() < 2)
        return "a merge left the book without its blank row";
    const auto b = comptes_entrees(base), l = comptes_entrees(local), d = comptes_entrees(distant),
               r = comptes_entrees(resultat);
    for (const auto& [fiche, n] : r)
        if (n > std::max(compte(l, fiche), compte(d, fiche)))
            return "a merge made an entry that neither side has";
    std::map<std::string, int> toutes = l;
    toutes.insert(d.begin(), d.end());
    for (const auto& [fiche, n] : toutes) {
        const int nb = compte(b, fiche), nl = compte(l, fiche), nd = compte(d, fiche), nr = compte(r, fiche);
        if (nr < std::min(nl, nd))
            return "a merge lost an entry that both sides hold";
        if (nl > nb && nr < nl)
            return "a merge lost an entry added on this side";
        if (nd > nb && nr < nd)
            return "a merge lost an entry added on the other side";
        if (!retraits && nr < nl)
            return "a conflict copy removed an entry";
    }
    return {};
}

std::string verifier_fusion(std::string_view octets)
{
    const std::size_t marque = octets.find("\xFF\xFF");
    const std::string_view dates = octets.substr(0, marque);
    const std::optional<std::string_view> annees =
        marque == std::string_view::npos ? std::nullopt : std::optional(octets.substr(marque + 2));

    const Releve releve = releve_des_octets(dates, annees);
    const std::size_t nb = dates.size() / Enregistrement::taille;
    if ((releve.etat == Releve::Etat::lu) != (dates.size() % Enregistrement::taille == 0))
        return "a book on disk that is not a whole number of records was taken as read, or the reverse";
    if (releve.etat == Releve::Etat::illisible)
        return "bytes in memory read as an unreadable book";
    if (static_cast<std::size_t>(releve.carnet.nb_entrees()) != std::max<std::size_t>(nb, 1))
        return "the book on disk read as another number of records";
    const Carnet& disque = releve.carnet;

    // A small book with years, and the base it came from: one entry since
    // removed, one changed, and the disk book's first records, as if it had
    // been seen before.
    Carnet local = carnet_genere(12, 7);
    for (int r = 1; r <= 4; ++r)
        local.fixer_annee(r, std::chrono::year{1950 + r});
    Carnet base = local;
    base.RemoveLine(2);
    local.ecrire(3, email, "change@ici");
    for (int r = 1; r <= std::min(3, disque.nb_entrees()); ++r) {
        base.ajouter_ligne();
        base.lignes().back() = disque.ligne(r);
    }
    const Carnet vide;
    const std::pair<const Carnet*, bool> fusions[] = {{&base, true}, {&vide, true}, {&local, true}, {&base, false}};
    for (const auto& [ancetre, retraits] : fusions)
        if (std::string faute = verifier_fusion_de(*ancetre, local, disque, retraits); !faute.empty())
            return faute;
    // This side unchanged since the base: the merge is the other book.
    Carnet tel_quel = base;
    fusionner(base, tel_quel, disque);
    if (!memes_entrees(tel_quel, disque))
        return "a book unchanged since the base did not become the other side's";

    // As a conflict copy in the book's folder.
    DossierTemporaire dossier;
    dossier.ecrire("dates.sync-conflict-20261218-101010-ABCDEFG.txt", dates);
    if (annees)
        dossier.ecrire("annees (conflicted copy 2026-12-18 101010).txt", *annees);
    Carnet apres = local;
    const std::vector<CopieTraitee> traitees = traiter_copies_conflit(dossier.chemin(), base, apres);
    if (traitees.size() != (annees ? 2u : 1u))
        return "a conflict copy was not found";
    for (const CopieTraitee& t : traitees)
        if (t.deplacee.empty() || !std::filesystem::exists(t.deplacee) || std::filesystem::exists(dossier / t.nom.string()))
            return "a conflict copy was not moved aside";
    const auto avant = comptes_entrees(local), maintenant = comptes_entrees(apres);
    for (const auto& [fiche, n] : avant)
        if (compte(maintenant, fiche) < n)
            return "a conflict copy removed an entry";
    return {};
}

// Any exception is a finding too: none of these inputs may make the code
// under test throw.
template <typename F>
std::string sans_exception(F&& verifier, std::span<const std::uint8_t> octets)
{
    try {
        return verifier(std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()));
    } catch (const std::exception& e) {
        return std::string("unexpected exception: ") + e.what();
    }
}

} // namespace

std::string essai_lire(std::span<const std::uint8_t> octets) { return sans_exception(verifier_lire, octets); }
std::string essai_reglages(std::span<const std::uint8_t> octets) { return sans_exception(verifier_reglages, octets); }
std::string essai_trier(std::span<const std::uint8_t> octets) { return sans_exception(verifier_trier, octets); }
std::string essai_vcard(std::span<const std::uint8_t> octets) { return sans_exception(verifier_vcard, octets); }
std::string essai_annees(std::span<const std::uint8_t> octets) { return sans_exception(verifier_annees, octets); }
std::string essai_fusion(std::span<const std::uint8_t> octets) { return sans_exception(verifier_fusion, octets); }

} // namespace rappelune
