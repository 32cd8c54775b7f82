#pragma once

#include <functional>

namespace rappelune {

// Whether the desktop has a notification area right now. It can come and go
// while the program runs (a panel restarted, none at all on some desktops),
// so the main window asks each time it matters; tests give their own answer.
using ZoneNotification = std::function<bool()>;

// The desktop's own answer.
bool zone_notification_du_bureau();

} // namespace rappelune
