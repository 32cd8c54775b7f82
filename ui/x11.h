#pragma once

#include <cstdint>
#include <initializer_list>

struct xcb_connection_t;
class QByteArray;
class QWidget;

namespace rappelune::x11 {

// The X11 connection Qt opened, or nullptr when the program runs on another
// platform (Wayland, Windows, offscreen).
xcb_connection_t* connexion();

// An atom by its name; 0 (None) when the server does not answer.
std::uint32_t atome(xcb_connection_t* c, const char* nom);

// Whether an XEmbed notification area (a tray) is on the screen: the owner of
// the _NET_SYSTEM_TRAY_Sn selection. False off X11.
bool zone_xembed();

// The window manager's name as it gives it (EWMH: _NET_WM_NAME of the
// _NET_SUPPORTING_WM_CHECK window), "Openbox" for instance; empty when
// none says it, and off X11.
QByteArray gestionnaire_fenetres();

// Sets the window's EWMH types, the one the window manager understands first
// coming first. The window is created if it was not yet; call it before it is
// first shown, as window managers read the types when they take the window.
// Does nothing off X11.
void types_fenetre(QWidget* fenetre, std::initializer_list<const char*> types);

} // namespace rappelune::x11
