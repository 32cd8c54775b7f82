#include "separateur_date.h"

#include <QLocale>
#include <QString>

namespace rappelune {

char separateur_date()
{
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        if (c.isLetter() || c == u'\'')
            continue;
        // Only a printable ASCII separator survives the one-byte file as is.
        if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            return static_cast<char>(c.unicode());
        break;
    }
    return '/';
}

} // namespace rappelune
