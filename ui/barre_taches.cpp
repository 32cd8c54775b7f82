#include "barre_taches.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#define RAPPELUNE_X11 1
#include "x11.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#endif

namespace rappelune {

void retirer_de_la_barre_des_taches([[maybe_unused]] QWidget* fenetre)
{
#ifdef RAPPELUNE_X11
    xcb_connection_t* connexion = x11::connexion();
    if (!connexion)
        return;
    using x11::atome;
    const auto id = static_cast<xcb_window_t>(fenetre->winId());
    const xcb_atom_t etat = atome(connexion, "_NET_WM_STATE");
    const xcb_atom_t ajouts[] = {atome(connexion, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 atome(connexion, "_NET_WM_STATE_SKIP_PAGER")};

    // A window not yet mapped carries its states in the property, which Qt
    // keeps when it maps the window.
    std::vector<xcb_atom_t> atomes;
    xcb_get_property_reply_t* reponse = xcb_get_property_reply(
        connexion, xcb_get_property(connexion, 0, id, etat, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reponse && reponse->format == 32 && reponse->type == XCB_ATOM_ATOM) {
        const auto* debut = static_cast<const xcb_atom_t*>(xcb_get_property_value(reponse));
        atomes.assign(debut, debut + xcb_get_property_value_length(reponse) / 4);
    }
    std::free(reponse);
    for (xcb_atom_t ajout : ajouts)
        if (std::find(atomes.begin(), atomes.end(), ajout) == atomes.end())
            atomes.push_back(ajout);
    xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, id, etat, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atomes.size()), atomes.data());

    // A mapped window asks the window manager.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = etat;
    message.data.data32[0] = 1; // add
    message.data.data32[1] = ajouts[0];
    message.data.data32[2] = ajouts[1];
    message.data.data32[3] = 1; // from an application
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data->root;
    xcb_send_event(connexion, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connexion);
#elif defined(Q_OS_WIN)
    // A tool window has no taskbar button.
    const auto hwnd = reinterpret_cast<HWND>(fenetre->winId());
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
#endif
}

} // namespace rappelune
