#include "x11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#define RAPPELUNE_X11 1
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#endif

namespace rappelune::x11 {

#ifdef RAPPELUNE_X11

xcb_connection_t* connexion()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t atome(xcb_connection_t* connexion, const char* nom)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connexion, 0, static_cast<uint16_t>(std::char_traits<char>::length(nom)), nom);
    xcb_intern_atom_reply_t* reponse = xcb_intern_atom_reply(connexion, cookie, nullptr);
    const xcb_atom_t resultat = reponse ? reponse->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reponse);
    return resultat;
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
    xcb_get_selection_owner_reply_t* reponse
        = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool presente = reponse && reponse->owner != XCB_WINDOW_NONE;
    std::free(reponse);
    return presente;
}

namespace {

// The first value of a window's property, or nothing.
QByteArray propriete(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t nom, xcb_atom_t type)
{
    xcb_get_property_reply_t* reponse
        = xcb_get_property_reply(c, xcb_get_property(c, 0, fenetre, nom, type, 0, 256), nullptr);
    QByteArray valeur;
    if (reponse && reponse->type == type)
        valeur = QByteArray(static_cast<const char*>(xcb_get_property_value(reponse)),
                            xcb_get_property_value_length(reponse));
    std::free(reponse);
    return valeur;
}

} // namespace

QByteArray gestionnaire_fenetres()
{
    xcb_connection_t* c = connexion();
    if (!c)
        return {};
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t verification = atome(c, "_NET_SUPPORTING_WM_CHECK");
    const QByteArray fenetre = propriete(c, racine, verification, XCB_ATOM_WINDOW);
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
                        atome(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atomes.size()),
                        atomes.data());
    xcb_flush(c);
}

#else

xcb_connection_t* connexion() { return nullptr; }
std::uint32_t atome(xcb_connection_t*, const char*) { return 0; }
bool zone_xembed() { return false; }
QByteArray gestionnaire_fenetres() { return {}; }
void types_fenetre(QWidget*, std::initializer_list<const char*>) {}

#endif

} // namespace rappelune::x11
