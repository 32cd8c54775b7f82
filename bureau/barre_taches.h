#pragma once

class QWidget;

namespace rappelune {

// Keeps a top-level window out of the taskbar and the pager, for a program
// that is reached through its notification-area icon. Call it whenever the
// window is about to be shown: window managers drop these states when a
// window is hidden. Does nothing on platforms without such states.
void retirer_de_la_barre_des_taches(QWidget* fenetre);

} // namespace rappelune
