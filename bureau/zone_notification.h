#pragma once

#include <functional>

namespace rappelune {

// The notification areas the desktop offers right now. They come and go while
// the program runs (a panel started after it or restarted, none at all on
// some desktops), so they are asked for each time it matters; tests give
// their own answer.
struct Hotes {
    // A StatusNotifierItem watcher on the session bus: Plasma, GNOME with its
    // AppIndicator extension, Xfce and most current panels.
    bool sni = false;
    // The platform's own area: an XEmbed tray on X11, the taskbar's on
    // Windows.
    bool classique = false;

    bool operator==(const Hotes&) const = default;
};

using ZoneNotification = std::function<Hotes()>;

// The desktop's own answer.
Hotes zone_notification_du_bureau();

} // namespace rappelune
