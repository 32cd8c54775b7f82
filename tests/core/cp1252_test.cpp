#include "cp1252.h"

#include <gtest/gtest.h>

namespace rappelune {
namespace {

TEST(Cp1252, ChaqueOctetFaitLAllerRetourParUtf8)
{
    Texte tous;
    for (int b = 0; b < 256; ++b)
        tous += static_cast<char>(b);
    const ConversionCp1252 retour = depuis_utf8(vers_utf8(tous));
    EXPECT_TRUE(retour.exacte());
    EXPECT_EQ(retour.texte, tous);
}

TEST(Cp1252, CaracteresConnus)
{
    EXPECT_EQ(vers_utf8("F\xea" "te \x80 \x9c"), "F\u00eate \u20ac \u0153");
    EXPECT_EQ(depuis_utf8("H\u00e9l\u00e8ne \u2019").texte, "H\xe9l\xe8ne \x92");
}

TEST(Cp1252, SignaleCeQuIlNePeutPasTenir)
{
    const ConversionCp1252 r = depuis_utf8("a\u0141b\U0001F600c\xff");
    EXPECT_FALSE(r.exacte());
    EXPECT_EQ(r.texte, "abc");
    EXPECT_EQ(r.refuses, (std::u32string{U'\u0141', U'\U0001F600', U'\uFFFD'}));
    // Overlong and surrogate encodings are not characters.
    EXPECT_FALSE(depuis_utf8("\xc0\xaf").exacte());
    EXPECT_FALSE(depuis_utf8("\xed\xa0\x80").exacte());
}

} // namespace
} // namespace rappelune
