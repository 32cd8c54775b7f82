#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#ifdef RAPPELUNE_X11
#include <QtGui/qguiapplication_platform.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#endif

namespace rappelune::x11 {

#ifdef RAPPELUNE_X11

xcb_connection_t* connexion()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atome(xcb_connection_t* connexion, const char* nom)
{
    const auto longueur = static_cast<std::uint16_t>(std::string_view(nom).size());
    const Reponse<xcb_intern_atom_reply_t> reponse(
        xcb_intern_atom_reply(connexion, xcb_intern_atom(connexion, 0, longueur, nom), nullptr));
    return reponse ? reponse->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void demander_au_gestionnaire(xcb_connection_t* connexion, xcb_window_t id, xcb_atom_t type,
                              const std::array<std::uint32_t, 5>& donnees)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = type;
    for (std::size_t i = 0; i < donnees.size(); ++i)
        message.data.data32[i] = donnees[i];
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data->root;
    xcb_send_event(connexion, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connexion);
}

namespace {

// The screen number of DISPLAY (":1.2" is screen 2), which names the tray's
// selection.
int numero_ecran()
{
    const QByteArray affichage = qgetenv("DISPLAY");
    const qsizetype deux_points = affichage.lastIndexOf(':');
    const qsizetype point = affichage.indexOf('.', deux_points < 0 ? 0 : deux_points);
    bool ok = false;
    const int n = point < 0 ? 0 : affichage.mid(point + 1).toInt(&ok);
    return ok ? n : 0;
}

// The first value of a window's property, or nothing.
QByteArray propriete(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t nom, xcb_atom_t type)
{
    const Reponse<xcb_get_property_reply_t> reponse(
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenetre, nom, type, 0, 256), nullptr));
    if (!reponse || reponse->type != type)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reponse.get())),
                      xcb_get_property_value_length(reponse.get()));
}

} // namespace

bool zone_xembed()
{
    xcb_connection_t* c = connexion();
    if (!c)
        return false;
    const std::string nom = "_NET_SYSTEM_TRAY_S" + std::to_string(numero_ecran());
    const xcb_atom_t selection = atome(c, nom.c_str());
    if (selection == XCB_ATOM_NONE)
        return false;
    const Reponse<xcb_get_selection_owner_reply_t> reponse(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reponse && reponse->owner != XCB_WINDOW_NONE;
}

QByteArray gestionnaire_fenetres()
{
    xcb_connection_t* c = connexion();
    if (!c)
        return {};
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QByteArray fenetre = propriete(c, racine, atome(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (fenetre.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t id;
    std::memcpy(&id, fenetre.constData(), sizeof id);
    return propriete(c, id, atome(c, "_NET_WM_NAME"), atome(c, "UTF8_STRING"));
}

void types_fenetre(QWidget* fenetre, std::initializer_list<const char*> types)
{
    xcb_connection_t* c = connexion();
    if (!c)
        return;
    std::vector<xcb_atom_t> atomes;
    for (const char* t : types)
        atomes.push_back(atome(c, t));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(fenetre->winId()),
                        atome(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atomes.size()),
                        atomes.data());
    xcb_flush(c);
}

namespace {

// Looks at the FocusIn events of one window after Qt has handled them.
class SuiviFocus : public QObject, public QAbstractNativeEventFilter {
public:
    explicit SuiviFocus(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~SuiviFocus() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* focus = evenement<xcb_focus_in_event_t>(type, message, XCB_FOCUS_IN);
        // Qt too leaves out the focus that only follows the pointer.
        if (focus && focus->detail != XCB_NOTIFY_DETAIL_POINTER && focus->event == fenetre_->internalWinId())
            QMetaObject::invokeMethod(this, &SuiviFocus::accorder, Qt::QueuedConnection);
        return false;
    }

private:
    // Only while the X focus is still on the window: a box opened meanwhile
    // keeps the keyboard.
    void accorder()
    {
        xcb_connection_t* c = connexion();
        if (!c || !fenetre_->isVisible() || fenetre_->isActiveWindow())
            return;
        const Reponse<xcb_get_input_focus_reply_t> reponse(
            xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        if (reponse && reponse->focus == fenetre_->internalWinId())
            QApplication::setActiveWindow(fenetre_);
    }

    QWidget* fenetre_;
};

} // namespace

void suivre_focus(QWidget* fenetre)
{
    if (connexion())
        new SuiviFocus(fenetre);
}

#else

bool zone_xembed() { return false; }
QByteArray gestionnaire_fenetres() { return {}; }
void types_fenetre(QWidget*, std::initializer_list<const char*>) {}
void suivre_focus(QWidget*) {}

#endif

} // namespace rappelune::x11
