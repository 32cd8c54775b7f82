#include "icone.h"

#include <QString>

namespace rappelune {

QIcon icone_programme()
{
    QIcon icone;
    for (int taille : {16, 22, 24, 32, 48, 64, 128, 256})
        icone.addFile(QStringLiteral(":/icones/rappelune-%1.png").arg(taille), QSize(taille, taille));
    return icone;
}

} // namespace rappelune
