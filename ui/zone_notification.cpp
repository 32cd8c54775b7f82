#include "zone_notification.h"

#include <QSystemTrayIcon>

namespace rappelune {

bool zone_notification_du_bureau() { return QSystemTrayIcon::isSystemTrayAvailable(); }

} // namespace rappelune
