#include "stockage/copies_conflit.h"

namespace rappelune {

CopieDe copie_conflit(std::string_view nom)
{
    (void)nom;
    return CopieDe::aucun;
}

std::vector<CopieTraitee> traiter_copies_conflit(const std::filesystem::path& repertoire, const Carnet& base,
                                                 Carnet& carnet, int* suivie)
{
    (void)repertoire;
    (void)base;
    (void)carnet;
    (void)suivie;
    return {};
}

} // namespace rappelune
