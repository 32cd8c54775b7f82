#pragma once

#include "zone_notification.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

class QMenu;

namespace rappelune {

// The notification-area icon, made once a notification area is there to
// show it. Qt settles between a StatusNotifierItem (a D-Bus panel) and an
// icon docked in an XEmbed tray once per process, when the first icon is
// made: an icon made before any panel would stay an XEmbed icon that no
// D-Bus panel ever shows. So nothing is made until the desktop has an area;
// a panel that comes later, as at login, gets the icon then. A
// StatusNotifierItem registers again by itself when its panel restarts, and
// an XEmbed icon docks again when its tray comes back.
class IconeZone : public QObject {
    Q_OBJECT
public:
    // `menu` is exported with the icon (over D-Bus for a StatusNotifierItem,
    // opened by the right button in an XEmbed tray) and must outlive it.
    IconeZone(ZoneNotification zone, QIcon image, QString bulle, QMenu* menu, QObject* parent = nullptr);
    ~IconeZone() override;

    // Shows the icon, now if the desktop has a notification area, else as
    // soon as one comes.
    void afficher();
    // Takes the icon away, and stops waiting for an area.
    void retirer();

    // The tooltip, now and for an icon made later.
    void changer_bulle(const QString& bulle);
    const QString& bulle() const { return bulle_; }

    // The icon, or nullptr while no notification area has come.
    QSystemTrayIcon* icone() const { return icone_; }
    // A StatusNotifierItem: panels activate it with a single click and have
    // no double click. Known once the icon is made.
    bool sni() const { return sni_; }
    // Whether the icon is in a notification area right now, so that a window
    // hidden into it can be brought back.
    bool disponible() const;

public slots:
    // Looks for a notification area again; the desktop's watchers call it.
    void verifier();

signals:
    void activee(QSystemTrayIcon::ActivationReason raison);
    // The icon was made: a notification area shows it from now on.
    void arrivee();

private:
    void creer(bool sni);
    void attendre(bool oui);

    ZoneNotification zone_;
    QIcon image_;
    QString bulle_;
    QPointer<QMenu> menu_;
    QSystemTrayIcon* icone_ = nullptr;
    bool sni_ = false;
    bool voulue_ = false;
    // Watches the session bus for a StatusNotifierItem watcher.
    QObject* observateur_ = nullptr;
    // A StatusNotifierItem watcher is seen coming on the bus. An XEmbed tray
    // announces itself only to those who watch the root window's client
    // messages; while waiting on X11, its selection is looked at every
    // second instead.
    QTimer releve_;
};

} // namespace rappelune
