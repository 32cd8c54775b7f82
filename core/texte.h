#pragma once

#include <string>
#include <string_view>

namespace rappelune {

// Every text of the book is 8-bit Windows-1252, as the files hold it.
using Texte = std::string;

// Removes leading and trailing characters whose code is 32 or less.
Texte trim(std::string_view s);

} // namespace rappelune
