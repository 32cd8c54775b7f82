#pragma once

#include "carnet/carnet.h"

namespace rappelune {

// What joining two books brought.
struct Reunion {
    // Entries of the book that moves, all kept.
    int de_celui_ci = 0;
    // Entries of the book already there that it did not hold, now added.
    int de_l_autre = 0;
    // Entries of the book already there left out, alike to one kept.
    int en_double = 0;
};

// The book moving into a folder that already holds another (the other
// machine's) takes that book's entries in: those of the same occasion as one
// it holds, by the rule the import uses for duplicates (doublons.h), are
// kept once, the others added after its own, unsorted, with their years
// where it has none for them. Rows without a key, which the entry file does
// not hold, stay out. Nothing is changed and false returned when the two
// together would pass the book's limit.
bool reunir_carnets(Carnet& carnet, const Carnet& autre, Reunion& reunion);

} // namespace rappelune
