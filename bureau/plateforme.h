#pragma once

#include "stockage/repertoire.h"

#include <QByteArray>

namespace rappelune {

// The platform plugins to ask Qt for, in order, or nothing to leave Qt its
// own choice. A Wayland session that also runs Xwayland (DISPLAY set) gets
// X11 first: there the program places its notices and is told when its
// window is minimised, which Wayland keeps from its clients. Wayland stays
// as the fallback. The user's own QT_QPA_PLATFORM always wins.
QByteArray plateforme_preferee(const LireEnvironnement& env);

} // namespace rappelune
