#include "texte.h"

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

} // namespace rappelune
