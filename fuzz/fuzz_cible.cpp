#include "essais_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// One libFuzzer target per check of essais_fuzz.h, chosen when it is built.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string faute = rappelune::RAPPELUNE_ESSAI({donnees, taille});
    if (!faute.empty()) {
        std::fprintf(stderr, "%s\n", faute.c_str());
        std::abort();
    }
    return 0;
}
