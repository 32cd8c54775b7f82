#include "barre_taches.h"

#include <QWidget>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(RAPPELUNE_X11)
#include "x11.h"

#include <algorithm>
#include <vector>
#endif

namespace rappelune {

void retirer_de_la_barre_des_taches([[maybe_unused]] QWidget* fenetre)
{
#ifdef RAPPELUNE_X11
    xcb_connection_t* connexion = x11::connexion();
    if (!connexion)
        return;
    const auto id = static_cast<xcb_window_t>(fenetre->winId());
    const xcb_atom_t etat = x11::atome(connexion, "_NET_WM_STATE");
    const xcb_atom_t ajouts[] = {x11::atome(connexion, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 x11::atome(connexion, "_NET_WM_STATE_SKIP_PAGER")};

    // A window not yet mapped carries its states in the property, which Qt
    // keeps when it maps the window.
    std::vector<xcb_atom_t> atomes;
    const x11::Reponse<xcb_get_property_reply_t> reponse(
        xcb_get_property_reply(connexion, xcb_get_property(connexion, 0, id, etat, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (reponse && reponse->format == 32 && reponse->type == XCB_ATOM_ATOM) {
        const auto* debut = static_cast<const xcb_atom_t*>(xcb_get_property_value(reponse.get()));
        atomes.assign(debut, debut + xcb_get_property_value_length(reponse.get()) / 4);
    }
    for (xcb_atom_t ajout : ajouts)
        if (std::find(atomes.begin(), atomes.end(), ajout) == atomes.end())
            atomes.push_back(ajout);
    xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, id, etat, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atomes.size()), atomes.data());

    // A mapped window asks the window manager: add both, from an application.
    x11::demander_au_gestionnaire(connexion, id, etat, {1, ajouts[0], ajouts[1], 1, 0});
#elif defined(Q_OS_WIN)
    // A tool window has no taskbar button.
    const auto hwnd = reinterpret_cast<HWND>(fenetre->winId());
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
#endif
}

} // namespace rappelune
