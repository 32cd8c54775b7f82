#pragma once

// The few conversations with an X11 window manager that Qt has no API for,
// held on Qt's own connection. Built only where Qt runs on xcb.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace rappelune::x11 {

// Qt's connection to the X server, or null when the program runs on another
// platform (Wayland, offscreen).
xcb_connection_t* connexion();

xcb_atom_t atome(xcb_connection_t* connexion, const char* nom);

// An xcb reply, which the caller must free.
struct Liberer {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reponse = std::unique_ptr<T, Liberer>;

// A request about window `id` to the window manager: a client message on the
// root window, the way EWMH asks.
void demander_au_gestionnaire(xcb_connection_t* connexion, xcb_window_t id, xcb_atom_t type,
                              const std::array<std::uint32_t, 5>& donnees);

} // namespace rappelune::x11
