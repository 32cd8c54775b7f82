#include "decoration.h"

#include "x11.h"

#include <QByteArray>

namespace rappelune {

// Window managers give dialogs and utility windows that frame, all but
// openbox, which gives it to toolbars and menus only. A window manager takes
// the first of a window's types that it knows: for openbox the toolbar type
// goes first, with the window's own after it. Others are left Qt's types:
// mutter, for one, draws no frame at all on a toolbar and gives it no
// keyboard.
void fermeture_seule(QWidget* fenetre, RoleFenetre role)
{
    if (x11::gestionnaire_fenetres() != "Openbox")
        return;
    const char* propre = role == RoleFenetre::boite ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_UTILITY";
    x11::types_fenetre(fenetre, {"_NET_WM_WINDOW_TYPE_TOOLBAR", propre});
}

} // namespace rappelune
