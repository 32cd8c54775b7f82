#pragma once

class QWidget;

namespace rappelune {

enum class RoleFenetre { boite, avis };

// Asks the window manager to decorate the window with a close box only,
// neither minimise nor maximise: the message boxes and the notices (small
// windows of the main one). Call it before the window is first shown.
void fermeture_seule(QWidget* fenetre, RoleFenetre role);

} // namespace rappelune
