#include "zone_notification.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include "x11.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#else
#include <QSystemTrayIcon>
#endif

namespace rappelune {

Hotes zone_notification_du_bureau()
{
    Hotes h;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Asked directly rather than through QSystemTrayIcon: Qt settles between
    // StatusNotifierItem and XEmbed once per process, at its first question.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        if (QDBusConnectionInterface* i = bus.interface())
            h.sni = i->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
    h.classique = x11::zone_xembed();
#else
    h.classique = QSystemTrayIcon::isSystemTrayAvailable();
#endif
    return h;
}

} // namespace rappelune
