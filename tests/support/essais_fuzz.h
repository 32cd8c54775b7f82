#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rappelune {

// The checks the fuzz targets run on one input, kept apart from libFuzzer so
// that the unit tests replay the stored corpus through them. Each returns
// what went wrong, or an empty text when every check holds. They check what
// must hold of any result rather than work the result out a second time.

// The input as "dates.txt": lire takes one row per whole record, each cell
// within its field, the first records alike whatever follows them; sauver
// then lire gives back the rows that have a key, and a file sauver wrote is
// saved again byte for byte.
std::string essai_lire(std::span<const std::uint8_t> octets);

// The input as "date_verif.txt", "ordre_tri.txt" and as a number: a date read
// exists or is the zero date, whatever the separators and what follows; the
// column is 0 to 3; what was read is written and read back the same; entier
// takes exactly the whole numbers that fit in 32 bits, at their value.
std::string essai_reglages(std::span<const std::uint8_t> octets);

// The input as a book (first byte: the column, then one row a line, cells
// split by tabs): trier gives a permutation of the rows, in order, arranged
// exactly as the plain exchange sort does, and tells where a row went.
std::string essai_trier(std::span<const std::uint8_t> octets);

// The input as an address book's export: every entry made from it is one the
// editor could have written (a name, a real day and month, a known reason,
// action and lead, one-line cells), and a card added after it is read as it
// would be alone, whatever damage came before it.
std::string essai_vcard(std::span<const std::uint8_t> octets);

// The input as "annees.txt": a text that is read still reads a well-formed
// line added after it, and a damaged one stays damaged whatever follows.
// Then as the names of a book's entries (entries split by 0xFF, first name,
// last name and reason by 0xFE): whatever they hold, the book saved and read
// again gives every entry its year.
std::string essai_annees(std::span<const std::uint8_t> octets);

// The input as the book on disk, read again while another program may be
// writing it ("annees.txt" after the bytes 0xFF 0xFF, when they are there),
// then as a sync engine's conflict copy beside a book: it reads as whole
// records or is to be read again, never as fewer entries than it holds; merged
// with a book, nothing crashes, no entry that neither side removed is lost,
// no entry comes from nowhere, and a copy moves aside.
std::string essai_fusion(std::span<const std::uint8_t> octets);

} // namespace rappelune
