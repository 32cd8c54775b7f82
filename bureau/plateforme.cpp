#include "plateforme.h"

#include <string_view>

namespace rappelune {

QByteArray plateforme_preferee(const LireEnvironnement& env)
{
    auto rempli = [&](const char* nom) {
        const char* v = env(nom);
        return v && *v;
    };
    auto vaut = [&](const char* nom, std::string_view valeur) {
        const char* v = env(nom);
        return v && valeur == v;
    };
    if (rempli("QT_QPA_PLATFORM") || !rempli("DISPLAY"))
        return {};
    if (rempli("WAYLAND_DISPLAY") || vaut("XDG_SESSION_TYPE", "wayland"))
        return QByteArrayLiteral("xcb;wayland");
    return {};
}

} // namespace rappelune
