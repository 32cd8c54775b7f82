#pragma once

#include <QMargins>
#include <QObject>

#include <optional>

class QWidget;

namespace rappelune {

// The frame a window manager draws around a top-level window, as far as it
// has told: its width on each side. Placing a window by a frame that is not
// known yet puts it off by the frame's size, or worse; this says when the
// frame becomes known, so that the window can be placed again.
class CadreFenetre : public QObject {
    Q_OBJECT
public:
    // Follows the frame of `fenetre`, whose child it becomes.
    explicit CadreFenetre(QWidget* fenetre);

    // The frame's width on each side, or nothing while the window manager
    // has not told it. This one asks Qt, which knows the frame on platforms
    // that draw it when the window is created.
    virtual std::optional<QMargins> marges() const;

signals:
    // The frame became known or changed.
    void change();

protected:
    QWidget* fenetre() const;
};

// The frame as the desktop tells it. On X11 it is the window manager's
// answer (EWMH _NET_FRAME_EXTENTS), asked for before the window is mapped and
// followed as it changes: Qt's own guess there is wrong while the window
// manager is still framing the window. Call it before the window is shown.
CadreFenetre* cadre_du_bureau(QWidget* fenetre);

} // namespace rappelune
