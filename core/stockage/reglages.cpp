#include "stockage/reglages.h"

#include "stockage/fichier_sur.h"
#include "texte/erreurs.h"
#include "texte/texte.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace rappelune {

namespace fs = std::filesystem;

namespace {

std::optional<Texte> premiere_ligne(const fs::path& chemin)
{
    std::error_code e;
    if (!fs::is_regular_file(chemin, e))
        return std::nullopt;
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        return std::nullopt;
    Texte ligne;
    std::getline(f, ligne);
    if (f.bad())
        return std::nullopt;
    if (const auto cr = ligne.find('\r'); cr != Texte::npos)
        ligne.resize(cr);
    return ligne;
}

std::optional<int> entier_ou_rien(std::string_view texte)
{
    try {
        return entier(texte);
    } catch (const ErreurConversion&) {
        return std::nullopt;
    }
}

std::string_view morceau(std::string_view s, std::size_t debut, std::size_t n)
{
    return debut < s.size() ? s.substr(debut, n) : std::string_view{};
}

Texte deux_chiffres(unsigned v)
{
    char tampon[8];
    std::snprintf(tampon, sizeof tampon, "%02u", v % 100);
    return tampon;
}

} // namespace

Date lire_date_verif(const fs::path& repertoire)
{
    const std::optional<Texte> ligne = premiere_ligne(repertoire / nom_date_verif);
    if (!ligne)
        return date_zero;
    const auto j = entier_ou_rien(morceau(*ligne, 0, 2));
    const auto m = entier_ou_rien(morceau(*ligne, 3, 2));
    const auto a = entier_ou_rien(morceau(*ligne, 6, 4));
    if (!j || !m || !a || *j < 1 || *m < 1 || *a < 1)
        return date_zero;
    const Date d{std::chrono::year{*a}, std::chrono::month{static_cast<unsigned>(*m)},
                 std::chrono::day{static_cast<unsigned>(*j)}};
    return d.ok() ? d : date_zero;
}

void ecrire_date_verif(const fs::path& repertoire, Date date, char separateur)
{
    char annee[16];
    std::snprintf(annee, sizeof annee, "%04d", static_cast<int>(date.year()));
    const Texte ligne = deux_chiffres(static_cast<unsigned>(date.day())) + separateur
                        + deux_chiffres(static_cast<unsigned>(date.month())) + separateur + annee + "\r\n";
    ecrire_fichier(repertoire / nom_date_verif, ligne);
}

int lire_ordre_tri(const fs::path& repertoire)
{
    const std::optional<Texte> ligne = premiere_ligne(repertoire / nom_ordre_tri);
    if (!ligne)
        return 0;
    const auto v = entier_ou_rien(*ligne);
    return v && *v >= 0 && *v <= 3 ? *v : 0;
}

void ecrire_ordre_tri(const fs::path& repertoire, int ordre_tri)
{
    ecrire_fichier(repertoire / nom_ordre_tri, std::to_string(ordre_tri) + "\r\n");
}

bool demarrage_cache(const fs::path& repertoire)
{
    std::error_code e;
    return fs::exists(repertoire / nom_demarrage_cache, e);
}

void creer_demarrage_cache(const fs::path& repertoire) { ecrire_fichier(repertoire / nom_demarrage_cache, "*\r\n"); }

void supprimer_demarrage_cache(const fs::path& repertoire)
{
    std::error_code e;
    fs::remove(repertoire / nom_demarrage_cache, e);
}

} // namespace rappelune
