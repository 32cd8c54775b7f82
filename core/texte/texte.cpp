#include "texte/texte.h"

#include "texte/erreurs.h"

#include <cstdint>
#include <limits>

namespace rappelune {

namespace {
bool blanc(char c) { return static_cast<unsigned char>(c) <= 32; }
} // namespace

Texte trim(std::string_view s)
{
    std::size_t debut = 0;
    std::size_t fin = s.size();
    while (debut < fin && blanc(s[debut]))
        ++debut;
    while (fin > debut && blanc(s[fin - 1]))
        --fin;
    return Texte(s.substr(debut, fin - debut));
}

int entier(std::string_view texte)
{
    std::size_t i = 0;
    while (i < texte.size() && texte[i] == ' ')
        ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '-' || texte[i] == '+'))
        negatif = texte[i++] == '-';
    if (i == texte.size())
        throw ErreurConversion(texte);
    std::int64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c < '0' || c > '9')
            throw ErreurConversion(texte);
        valeur = valeur * 10 + (c - '0');
        if (valeur > std::int64_t{std::numeric_limits<int>::max()} + 1)
            throw ErreurConversion(texte);
    }
    if (negatif)
        valeur = -valeur;
    if (valeur > std::numeric_limits<int>::max() || valeur < std::numeric_limits<int>::min())
        throw ErreurConversion(texte);
    return static_cast<int>(valeur);
}

std::optional<unsigned> chiffres(std::string_view texte)
{
    if (texte.empty() || texte.size() > 9)
        return std::nullopt;
    unsigned valeur = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9')
            return std::nullopt;
        valeur = valeur * 10 + static_cast<unsigned>(c - '0');
    }
    return valeur;
}

std::optional<unsigned> chiffre_hexadecimal(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    return std::nullopt;
}

} // namespace rappelune
