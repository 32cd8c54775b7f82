#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rappelune {

// Every text of the book is 8-bit Windows-1252, as the files hold it.
using Texte = std::string;

// Removes leading and trailing characters whose code is 32 or less.
Texte trim(std::string_view s);

// Whole-number conversion: optional leading blanks, an optional sign, decimal
// digits, nothing after them, within 32 bits. Throws ErreurConversion
// (erreurs.h).
int entier(std::string_view texte);

// Decimal digits and nothing else (no blank, no sign), nine at most, as a
// number: for fields whose form is fixed, where a blank or a sign means the
// field was not written as expected.
std::optional<unsigned> chiffres(std::string_view texte);

// The value of one hexadecimal digit, in either case.
std::optional<unsigned> chiffre_hexadecimal(char c);

} // namespace rappelune
