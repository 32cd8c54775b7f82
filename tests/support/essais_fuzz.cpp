#include "essais_fuzz.h"

#include "carnet.h"
#include "dossier_temporaire.h"
#include "erreurs.h"
#include "fiche.h"
#include "fichier_dates.h"
#include "reglages.h"
#include "trier_par_echanges.h"

#include <charconv>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace rappelune {

namespace {

std::string_view en_texte(std::span<const std::uint8_t> octets)
{
    return {reinterpret_cast<const char*>(octets.data()), octets.size()};
}

// The rows a record file holds, read field by field from the layout.
std::vector<Ligne> lignes_du_fichier(std::string_view octets)
{
    std::vector<Ligne> lignes;
    for (std::size_t debut = 0; debut + TFiche::taille <= octets.size(); debut += TFiche::taille) {
        Ligne l;
        for (int c = 0; c < nb_colonnes; ++c) {
            const std::size_t d = debut + TFiche::decalage(c);
            const std::size_t capacite = TFiche::capacites[static_cast<std::size_t>(c)];
            const std::size_t longueur = std::min<std::size_t>(static_cast<unsigned char>(octets[d]), capacite);
            l[static_cast<std::size_t>(c)] = Texte(octets.substr(d + 1, longueur));
        }
        lignes.push_back(std::move(l));
    }
    return lignes;
}

// Entry rows of a book read from a file holding these rows: an empty file
// leaves the blank row.
std::vector<Ligne> lignes_d_un_carnet(std::vector<Ligne> entrees)
{
    std::vector<Ligne> lignes = TCarnet().lignes();
    if (!entrees.empty())
        lignes.resize(1);
    for (Ligne& l : entrees)
        lignes.push_back(std::move(l));
    return lignes;
}

std::string verifier_lire(std::string_view octets)
{
    DossierTemporaire dossier;
    dossier.ecrire(nom_fichier_dates, octets);

    TCarnet carnet;
    const Lecture lecture = lire(carnet, dossier.chemin());
    std::vector<Ligne> attendues = lignes_du_fichier(octets);
    if (lecture.etat != Lecture::Etat::lu)
        return "a readable file was not read";
    if (lecture.nb_lus != static_cast<int>(attendues.size()))
        return "lire did not count every whole record";
    if (carnet.lignes() != lignes_d_un_carnet(attendues))
        return "lire did not take the fields as stored";

    sauver(carnet, dossier.chemin());
    std::vector<Ligne> gardees;
    for (Ligne& l : attendues)
        if (!l[cle_date].empty())
            gardees.push_back(std::move(l));
    if (dossier.lire(nom_fichier_dates).size() != gardees.size() * TFiche::taille)
        return "sauver did not write one record for every row with a key";

    TCarnet relu;
    lire(relu, dossier.chemin());
    if (relu.lignes() != lignes_d_un_carnet(std::move(gardees)))
        return "the rows read back differ from the rows saved";
    return {};
}

// Whole numbers as the settings files hold them: blanks, a sign, digits and
// nothing else, within 32 bits.
std::optional<int> nombre(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    bool negatif = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negatif = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() < '0' || s.front() > '9')
        return std::nullopt;
    long long v = 0;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (erreur != std::errc() || fin != s.data() + s.size())
        return std::nullopt;
    v = negatif ? -v : v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

std::string_view premiere_ligne(std::string_view s)
{
    s = s.substr(0, s.find('\n'));
    return s.substr(0, s.find('\r'));
}

std::string_view morceau(std::string_view s, std::size_t debut, std::size_t n)
{
    return debut < s.size() ? s.substr(debut, n) : std::string_view{};
}

std::string verifier_reglages(std::string_view octets)
{
    std::optional<int> obtenu;
    try {
        obtenu = entier(octets);
    } catch (const ErreurConversion&) {
    }
    if (obtenu != nombre(octets))
        return "entier disagrees on whether the text is a whole number, or on its value";

    DossierTemporaire dossier;
    dossier.ecrire(nom_ordre_tri, octets);
    dossier.ecrire(nom_date_verif, octets);

    const std::string_view ligne = premiere_ligne(octets);
    const std::optional<int> ordre = nombre(ligne);
    if (lire_ordre_tri(dossier.chemin()) != (ordre && *ordre >= 0 && *ordre <= 3 ? *ordre : 0))
        return "lire_ordre_tri did not give the digit, or 0 for anything else";

    Date attendue = date_zero;
    const auto j = nombre(morceau(ligne, 0, 2));
    const auto m = nombre(morceau(ligne, 3, 2));
    const auto a = nombre(morceau(ligne, 6, 4));
    if (j && m && a && *j >= 1 && *m >= 1 && *a >= 1) {
        const Date d{std::chrono::year{*a}, std::chrono::month{static_cast<unsigned>(*m)},
                     std::chrono::day{static_cast<unsigned>(*j)}};
        if (d.ok())
            attendue = d;
    }
    if (lire_date_verif(dossier.chemin()) != attendue)
        return "lire_date_verif did not read characters 1-2, 4-5 and 7-10, or took a date that does not exist";
    return {};
}

std::string verifier_trier(std::string_view octets)
{
    if (octets.empty())
        return {};
    const int colonne = static_cast<unsigned char>(octets[0]) % 4;
    octets.remove_prefix(1);

    // Enough rows for every shape of ties while the plain sort stays quick.
    constexpr int lignes_au_plus = 300;
    TCarnet carnet;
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
    trier_par_echanges(attendues, colonne);
    carnet.trier(colonne);
    if (carnet.lignes() != attendues)
        return "trier arranged the rows differently from the plain exchange sort";
    return {};
}

// Any exception is a finding too: none of these inputs may make the code
// under test throw.
template <typename F>
std::string sans_exception(F&& verifier, std::span<const std::uint8_t> octets)
{
    try {
        return verifier(en_texte(octets));
    } catch (const std::exception& e) {
        return std::string("unexpected exception: ") + e.what();
    }
}

} // namespace

std::string essai_lire(std::span<const std::uint8_t> octets) { return sans_exception(verifier_lire, octets); }
std::string essai_reglages(std::span<const std::uint8_t> octets) { return sans_exception(verifier_reglages, octets); }
std::string essai_trier(std::span<const std::uint8_t> octets) { return sans_exception(verifier_trier, octets); }

} // namespace rappelune
