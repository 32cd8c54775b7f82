#include "echelle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace rappelune {

namespace {

// The largest window in design units: the main window's client area and
// its menu bar, and room for the frame the window manager draws in its own
// size.
constexpr double largeur_plus_grande = 794 + 12;
constexpr double hauteur_plus_grande = 348 + 16 + 40;

double echelle_maximale()
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return 1;
    const QRect zone = ecran->availableGeometry();
    return std::min(zone.width() / largeur_plus_grande, zone.height() / hauteur_plus_grande);
}

} // namespace

double taille_usuelle()
{
#ifdef Q_OS_WIN
    // Windows at 100 % text size gives Segoe UI 9 as its message font, which
    // Qt reads for 96 dpi: a display scaled to 150 % leaves it at 9 points,
    // "Make text bigger" raises it.
    return 9;
#else
    // GNOME's default is Cantarell 11, which Qt reads through its GTK theme.
    // KDE Plasma (Noto Sans 10), Xfce, MATE and Cinnamon (Sans 10) give 10;
    // Qt on its own gives 9, which counts as usual as well. GNOME's own
    // "Large text" raises the X server's dpi, not the font: Qt takes it as
    // display scaling.
    const QByteArray bureau = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
    return bureau.contains("GNOME") ? 11 : 10;
#endif
}

double rapport_texte(const QFont& police_bureau)
{
    // A font sized in pixels is taken at the usual 96 dpi.
    const double points =
        police_bureau.pointSizeF() > 0 ? police_bureau.pointSizeF() : police_bureau.pixelSize() * 72.0 / 96.0;
    return std::max(points / taille_usuelle(), 1.0);
}

double echelle() { return std::max(std::min(rapport_texte(QGuiApplication::font()), echelle_maximale()), 1.0); }

int a_l_echelle(int unites) { return qRound(unites * echelle()); }

QPoint a_l_echelle(QPoint unites) { return {a_l_echelle(unites.x()), a_l_echelle(unites.y())}; }

QSize a_l_echelle(QSize unites) { return {a_l_echelle(unites.width()), a_l_echelle(unites.height())}; }

QRect a_l_echelle(const QRect& unites)
{
    const QPoint haut_gauche = a_l_echelle(unites.topLeft());
    const QPoint bas_droite = a_l_echelle(unites.bottomRight() + QPoint(1, 1));
    return {haut_gauche, bas_droite - QPoint(1, 1)};
}

QFont a_l_echelle(const QFont& police)
{
    QFont grande = police;
    if (police.pointSizeF() > 0)
        grande.setPointSizeF(police.pointSizeF() * echelle());
    else
        grande.setPixelSize(a_l_echelle(police.pixelSize()));
    return grande;
}

void placer_a_l_echelle(QWidget* conteneur)
{
    if (echelle() == 1)
        return;
    for (QWidget* enfant : conteneur->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!enfant->isWindow())
            enfant->setGeometry(a_l_echelle(enfant->geometry()));
    if (conteneur->minimumSize() == conteneur->maximumSize())
        conteneur->setFixedSize(a_l_echelle(conteneur->minimumSize()));
}

} // namespace rappelune
