#include "icone_zone.h"

#include "x11.h"

#include <QGuiApplication>
#include <QMenu>

#include <utility>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define RAPPELUNE_SNI 1
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#endif

namespace rappelune {

namespace {

constexpr int releve_ms = 1000;

} // namespace

IconeZone::IconeZone(ZoneNotification zone, QIcon image, QString bulle, QMenu* menu, QObject* parent)
    : QObject(parent), zone_(std::move(zone)), image_(std::move(image)), bulle_(std::move(bulle)), menu_(menu)
{
    releve_.setInterval(releve_ms);
    connect(&releve_, &QTimer::timeout, this, [this] {
        if (x11::zone_xembed())
            verifier();
    });
}

IconeZone::~IconeZone() = default;

void IconeZone::afficher()
{
    voulue_ = true;
    if (icone_) {
        icone_->show();
        return;
    }
    // Watching first, so that an area coming in between is not missed.
    attendre(true);
    verifier();
}

void IconeZone::retirer()
{
    voulue_ = false;
    attendre(false);
    if (icone_)
        icone_->hide();
}

void IconeZone::changer_bulle(const QString& bulle)
{
    bulle_ = bulle;
    if (icone_)
        icone_->setToolTip(bulle_);
}

bool IconeZone::disponible() const
{
    if (!icone_)
        return false;
    const Hotes h = zone_();
    return sni_ ? h.sni : h.classique;
}

void IconeZone::verifier()
{
    if (!voulue_ || icone_)
        return;
    const Hotes h = zone_();
    if (h.sni || h.classique)
        creer(h.sni);
}

void IconeZone::creer(bool sni)
{
    attendre(false);
    sni_ = sni;
    icone_ = new QSystemTrayIcon(image_, this);
    icone_->setObjectName(QStringLiteral("icone"));
    icone_->setToolTip(bulle_);
    icone_->setContextMenu(menu_);
    connect(icone_, &QSystemTrayIcon::activated, this, &IconeZone::activee);
    icone_->show();
    emit arrivee();
}

void IconeZone::attendre(bool oui)
{
    if (!oui) {
        releve_.stop();
        // Possibly from within its own signal.
        if (observateur_)
            observateur_->deleteLater();
        observateur_ = nullptr;
        return;
    }
#ifdef RAPPELUNE_SNI
    if (!observateur_) {
        auto* o =
            new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus(),
                                    QDBusServiceWatcher::WatchForRegistration, this);
        connect(o, &QDBusServiceWatcher::serviceRegistered, this, &IconeZone::verifier);
        observateur_ = o;
    }
#endif
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        releve_.start();
}

} // namespace rappelune
