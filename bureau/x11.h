#pragma once

// The few conversations with an X11 window manager that Qt has no API for,
// held on Qt's own connection. The questions below answer "none" off X11
// (Wayland, Windows, offscreen) and the requests do nothing there.

#include <initializer_list>

class QByteArray;
class QWidget;

namespace rappelune::x11 {

// Whether an XEmbed notification area (a tray) is on the screen: the owner of
// the _NET_SYSTEM_TRAY_Sn selection.
bool zone_xembed();

// The window manager's name as it gives it (EWMH: _NET_WM_NAME of the
// _NET_SUPPORTING_WM_CHECK window), "Openbox" for instance; empty when
// none says it.
QByteArray gestionnaire_fenetres();

// Sets the window's EWMH types, the one the window manager understands first
// coming first. The window is created if it was not yet; call it before it is
// first shown, as window managers read the types when they take the window.
void types_fenetre(QWidget* fenetre, std::initializer_list<const char*> types);

// Keeps Qt's active window in step with the X keyboard focus for this
// top-level window, for as long as it lives. A window hidden into the
// notification area and brought back while Qt was still waiting to see
// whether the focus would return (a loaded machine) was seen to get the
// focus from the window manager, and the FocusIn, while Qt kept it
// inactive: typing then went nowhere.
void suivre_focus(QWidget* fenetre);

} // namespace rappelune::x11

// The means of the conversations, where the program is built with xcb.
#ifdef RAPPELUNE_X11
#include <QByteArray>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace rappelune::x11 {

// Qt's connection to the X server, or null when the program runs on another
// platform.
xcb_connection_t* connexion();

// An atom by its name; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t atome(xcb_connection_t* connexion, const char* nom);

// An xcb reply, which the caller must free.
struct Liberer {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reponse = std::unique_ptr<T, Liberer>;

// The xcb event a native event filter was given (`type` and `message` as the
// filter gets them), when it is of kind `genre` (XCB_FOCUS_IN...); null for
// any other message.
template <class Evenement>
const Evenement* evenement(const QByteArray& type, void* message, std::uint8_t genre)
{
    if (type != "xcb_generic_event_t"
        || (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) != genre)
        return nullptr;
    return static_cast<const Evenement*>(message);
}

// A request about window `id` to the window manager: a client message on the
// root window, the way EWMH asks.
void demander_au_gestionnaire(xcb_connection_t* connexion, xcb_window_t id, xcb_atom_t type,
                              const std::array<std::uint32_t, 5>& donnees);

} // namespace rappelune::x11
#endif
