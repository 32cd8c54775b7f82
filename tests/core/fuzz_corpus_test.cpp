#include "essais_fuzz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rappelune {
namespace {

namespace fs = std::filesystem;

// Every stored input of a fuzz target goes through the same checks the
// fuzzer runs, so a finding kept in the corpus stays fixed.
void rejouer(const std::string& cible, std::string (*essai)(std::span<const std::uint8_t>))
{
    // The source folder's name is UTF-8: read as such, not in Windows' ANSI
    // code page, so that a clone under "Hélène" is found there too.
    const fs::path dossier = fs::path(u8"" RAPPELUNE_CORPUS_FUZZ) / cible;
    ASSERT_TRUE(fs::is_directory(dossier)) << dossier;
    int nb = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dossier)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::vector<std::uint8_t> octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        EXPECT_EQ(essai(octets), "") << e.path();
        ++nb;
    }
    EXPECT_GT(nb, 0) << "no stored input in " << dossier;
}

TEST(CorpusFuzz, Lire) { rejouer("fuzz_lire", essai_lire); }
TEST(CorpusFuzz, Reglages) { rejouer("fuzz_reglages", essai_reglages); }
TEST(CorpusFuzz, Trier) { rejouer("fuzz_trier", essai_trier); }
TEST(CorpusFuzz, Vcard) { rejouer("fuzz_vcard", essai_vcard); }
TEST(CorpusFuzz, Annees) { rejouer("fuzz_annees", essai_annees); }
TEST(CorpusFuzz, Fusion) { rejouer("fuzz_fusion", essai_fusion); }

} // namespace
} // namespace rappelune
