#pragma once

namespace rappelune {

// The user's date separator, from the locale's short date format: '/' for
// French, '.' for German. '/' when the format has none that fits one byte.
char separateur_date();

} // namespace rappelune
