#pragma once

#include <QFont>

namespace rappelune {

// Tahoma 8 points, the windows' font, larger with the desktop's text (see
// echelle.h). Where the system has no Tahoma, the
// Tahoma-metric font of Debian's fonts-wine is loaded once, so that texts keep
// the widths the layout was drawn for; without it Qt picks a fallback.
QFont police_tahoma();

} // namespace rappelune
