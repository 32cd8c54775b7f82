#include "cadre_fenetre.h"

#include <QWidget>
#include <QWindow>

#ifdef RAPPELUNE_X11
#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#endif

namespace rappelune {

CadreFenetre::CadreFenetre(QWidget* fenetre) : QObject(fenetre) {}

std::optional<QMargins> CadreFenetre::marges() const
{
    const QWindow* w = fenetre()->windowHandle();
    const QMargins m = w ? w->frameMargins() : QMargins();
    if (m.isNull())
        return std::nullopt;
    return m;
}

QWidget* CadreFenetre::fenetre() const { return static_cast<QWidget*>(parent()); }

#ifdef RAPPELUNE_X11
namespace {

// The frame an X11 window manager announces in _NET_FRAME_EXTENTS on the
// client window, which it sets once asked and whenever the frame changes.
class CadreX11 final : public CadreFenetre, public QAbstractNativeEventFilter {
public:
    CadreX11(QWidget* fenetre, xcb_connection_t* connexion)
        : CadreFenetre(fenetre), connexion_(connexion), id_(static_cast<xcb_window_t>(fenetre->winId())),
          extents_(x11::atome(connexion, "_NET_FRAME_EXTENTS"))
    {
        // Qt listens to property changes on its windows: their notices reach
        // the application's native event filters.
        QCoreApplication::instance()->installNativeEventFilter(this);
        x11::demander_au_gestionnaire(connexion_, id_, x11::atome(connexion, "_NET_REQUEST_FRAME_EXTENTS"), {});
        marges_ = lire();
    }

    std::optional<QMargins> marges() const override { return marges_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* propriete = x11::evenement<xcb_property_notify_event_t>(type, message, XCB_PROPERTY_NOTIFY);
        if (!propriete || propriete->window != id_ || propriete->atom != extents_)
            return false;
        const std::optional<QMargins> nouvelles = lire();
        if (nouvelles != marges_) {
            marges_ = nouvelles;
            emit change();
        }
        // Qt sees the notice too.
        return false;
    }

private:
    // Four cardinals: left, right, top, bottom.
    std::optional<QMargins> lire() const
    {
        const x11::Reponse<xcb_get_property_reply_t> reponse(xcb_get_property_reply(
            connexion_, xcb_get_property(connexion_, 0, id_, extents_, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (!reponse || reponse->type != XCB_ATOM_CARDINAL || reponse->format != 32
            || xcb_get_property_value_length(reponse.get()) != 16)
            return std::nullopt;
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reponse.get()));
        // A frame wider than any screen is no frame: the property is garbage.
        for (int i = 0; i < 4; ++i)
            if (v[i] > 10000)
                return std::nullopt;
        return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
    }

    xcb_connection_t* connexion_;
    xcb_window_t id_;
    xcb_atom_t extents_;
    std::optional<QMargins> marges_;
};

} // namespace
#endif

CadreFenetre* cadre_du_bureau(QWidget* fenetre)
{
#ifdef RAPPELUNE_X11
    if (xcb_connection_t* connexion = x11::connexion())
        return new CadreX11(fenetre, connexion);
#endif
    return new CadreFenetre(fenetre);
}

} // namespace rappelune
