#pragma once

#include "verif.h"

#include <functional>

namespace rappelune {

// Where the main window reads the time; tests give a fixed one.
using Horloge = std::function<Instant()>;

// The local date and time now, to the second.
Instant heure_locale();

} // namespace rappelune
