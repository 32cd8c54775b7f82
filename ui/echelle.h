#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace rappelune {

// The windows' places, sizes and Tahoma 8 font are design units, drawn for
// the desktop's usual text size. When the desktop's text is larger (a larger
// font in its settings, Windows' "Make text bigger"), they are all multiplied
// by one ratio, so that every text still fits its box. Display scaling
// (Qt's device pixel ratio, a higher dpi) is Qt's own business and counts
// nowhere here: points are the same whatever the dpi.

// The desktop's usual text size, in points, on this platform and desktop.
double taille_usuelle();

// How much larger than usual a desktop font is: 1 for the usual size or a
// smaller one, so that nothing ever shrinks below its design.
double rapport_texte(const QFont& police_bureau);

// The ratio the windows take: the desktop font's (the application's default
// font, as Qt gets it from the platform theme), bounded so that the largest
// window still fits the primary screen's work area; never below 1.
double echelle();

// Design units at the windows' ratio. A rectangle's edges are scaled, not its
// size, so that neighbours stay edge to edge.
int a_l_echelle(int unites);
QPoint a_l_echelle(QPoint unites);
QSize a_l_echelle(QSize unites);
QRect a_l_echelle(const QRect& unites);
QFont a_l_echelle(const QFont& police);

// The controls of a form laid out by fixed places: every child's place and
// size, and the container's own fixed size, from design units to the ratio.
// Nothing changes at a ratio of 1.
void placer_a_l_echelle(QWidget* conteneur);

} // namespace rappelune
