#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rappelune {

// The checks the fuzz targets run on one input, kept apart from libFuzzer so
// that the unit tests replay the stored corpus through them. Each returns
// what went wrong, or an empty text when every check holds.

// The input as "dates.txt": lire takes every whole record as it is, and a
// sauver then lire gives back the rows that have a key, in the same order.
std::string essai_lire(std::span<const std::uint8_t> octets);

// The input as "date_verif.txt", "ordre_tri.txt" and as a number: the
// settings readers fall back to their defaults on anything they cannot
// read, and entier takes exactly the whole numbers that fit in 32 bits.
std::string essai_reglages(std::span<const std::uint8_t> octets);

// The input as a book (first byte: the column, then one row a line, cells
// split by tabs): trier arranges it exactly as the plain exchange sort does.
std::string essai_trier(std::span<const std::uint8_t> octets);

} // namespace rappelune
