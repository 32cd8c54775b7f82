#include "police.h"

#include "echelle.h"

#include <QFontDatabase>
#include <QStringList>

namespace rappelune {

QFont police_tahoma()
{
    static const bool chargee = [] {
        if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            return true;
        for (const char* chemin : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahoma.ttf"})
            if (QFontDatabase::addApplicationFont(QString::fromUtf8(chemin)) >= 0)
                return true;
        return false;
    }();
    (void)chargee;
    QFont police(QStringLiteral("Tahoma"));
    police.setPointSize(8);
    return a_l_echelle(police);
}

} // namespace rappelune
