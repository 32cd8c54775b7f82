#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace rappelune {

// The part of the screen a stack of notices fills, from the primary screen's
// work area. Its bottom-right corner is the work area's width and height
// taken as coordinates, as notices have always been placed: with a panel at
// the top, the stack ends the panel's height above the screen's bottom. Its
// top and left are the work area's own, so that no column goes under a
// panel. A work area away from the origin (a primary screen right of
// another) is taken as it is, so that the stack stays on that screen.
QRect zone_avis(const QRect& zone_travail);

// Where the last notice of a stack puts the top-left corner of its outer
// frame; `cadres` are the outer sizes of the stack's notices, from the first.
// The first sits in the bottom-right corner of `zone`, its right edge one
// pixel left of the zone's; each next one sits on the one below, frame on
// frame, right edges aligned. One that would cross the top of the zone
// starts a new column from the bottom again, its right edge one pixel left of
// the widest notice of the last column; one that would cross the zone's left
// edge there starts the stack over in the first column. No notice is ever
// outside the zone (unless a single notice is larger than it).
QPoint coin_avis(const QRect& zone, const std::vector<QSize>& cadres);

// The same for notice number `rang` (1 for the first) of a stack of notices
// all of size `cadre`.
QPoint coin_avis(const QRect& zone, const QSize& cadre, int rang);

} // namespace rappelune
