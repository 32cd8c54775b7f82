#include "stockage/releve_carnet.h"

namespace rappelune {

Marque marquer(const std::filesystem::path& repertoire)
{
    (void)repertoire;
    return {};
}

Releve relever(const std::filesystem::path& repertoire)
{
    (void)repertoire;
    return {};
}

Releve releve_des_octets(std::string_view dates, std::optional<std::string_view> annees)
{
    (void)dates;
    (void)annees;
    return {};
}

} // namespace rappelune
