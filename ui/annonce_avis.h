#pragma once

#include <QString>

class QSystemTrayIcon;

namespace rappelune {

// How a notice reaches a screen reader.
//
// On Linux a notice window has the Notification role, which screen readers
// speak as soon as it shows, even while another program has the focus. Qt
// has no role setter for a widget, so an accessibility factory gives the
// notice's class its own interface; installed once, by the first notice.
void installer_role_avis();

// On Windows Qt gives screen readers no such event: while an assistive tool
// is active, the notice's text also goes to the system's own notification
// from the icon, which screen readers read. Elsewhere, or without an icon,
// nothing happens. Whether it was sent.
bool annoncer_au_systeme(QSystemTrayIcon* icone, const QString& texte);

} // namespace rappelune
