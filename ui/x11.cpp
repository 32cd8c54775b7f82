#include "x11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <string_view>

namespace rappelune::x11 {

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

} // namespace rappelune::x11
