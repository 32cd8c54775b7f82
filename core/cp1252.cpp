#include "cp1252.h"

#include <array>
#include <cstdint>

namespace rappelune {

namespace {

// Code points of bytes 0x80 to 0x9F; the unassigned ones keep their own value.
// clang-format off
constexpr std::array<char32_t, 32> haut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

char32_t point_de(unsigned char octet)
{
    if (octet >= 0x80 && octet <= 0x9F)
        return haut[octet - 0x80u];
    return octet;
}

bool octet_de(char32_t point, unsigned char& octet)
{
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) {
        octet = static_cast<unsigned char>(point);
        return true;
    }
    for (std::size_t i = 0; i < haut.size(); ++i) {
        if (haut[i] == point) {
            octet = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

void ajouter_utf8(std::string& sortie, char32_t p)
{
    auto octet = [&](std::uint32_t v) { sortie += static_cast<char>(static_cast<unsigned char>(v)); };
    if (p < 0x80) {
        octet(p);
    } else if (p < 0x800) {
        octet(0xC0 | (p >> 6));
        octet(0x80 | (p & 0x3F));
    } else {
        octet(0xE0 | (p >> 12));
        octet(0x80 | ((p >> 6) & 0x3F));
        octet(0x80 | (p & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD for a
// malformed sequence (overlong, surrogate, truncated, out of range).
char32_t decoder(std::string_view s, std::size_t& i)
{
    constexpr char32_t invalide = 0xFFFD;
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int suite = 0;
    char32_t p = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        suite = 1, p = b0 & 0x1Fu, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        suite = 2, p = b0 & 0x0Fu, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        suite = 3, p = b0 & 0x07u, minimum = 0x10000;
    } else {
        return invalide;
    }
    for (int k = 0; k < suite; ++k) {
        if (i >= s.size())
            return invalide;
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80)
            return invalide;
        p = (p << 6) | (b & 0x3Fu);
        ++i;
    }
    if (p < minimum || p > 0x10FFFF || (p >= 0xD800 && p <= 0xDFFF))
        return invalide;
    return p;
}

} // namespace

std::string vers_utf8(std::string_view cp1252)
{
    std::string sortie;
    sortie.reserve(cp1252.size());
    for (char c : cp1252)
        ajouter_utf8(sortie, point_de(static_cast<unsigned char>(c)));
    return sortie;
}

ConversionCp1252 depuis_utf8(std::string_view utf8)
{
    ConversionCp1252 r;
    r.texte.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t p = decoder(utf8, i);
        unsigned char octet = 0;
        if (p != 0xFFFD && octet_de(p, octet))
            r.texte += static_cast<char>(octet);
        else
            r.refuses += p;
    }
    return r;
}

} // namespace rappelune
