#pragma once

#include <QIcon>

namespace rappelune {

// The program's icon ("ICON001"), for its windows and the notification area.
QIcon icone_programme();

} // namespace rappelune
