#include "stockage/base_partage.h"

namespace rappelune {

std::filesystem::path dossier_base_partage(const std::filesystem::path& donnees,
                                           const std::filesystem::path& dossier_carnet)
{
    (void)donnees;
    (void)dossier_carnet;
    return {};
}

bool lire_base_partage(Carnet& base, const std::filesystem::path& dossier)
{
    (void)base;
    (void)dossier;
    return false;
}

void ecrire_base_partage(const Carnet& base, const std::filesystem::path& dossier)
{
    (void)base;
    (void)dossier;
}

} // namespace rappelune
