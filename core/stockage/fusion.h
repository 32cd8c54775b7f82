#pragma once

#include "carnet/carnet.h"

namespace rappelune {

// What a merge took from the other side, for the messages.
struct BilanFusion {
    // Entries the other side brought that the book did not have.
    int venues = 0;
    // Entries of the book that the other side removed.
    int parties = 0;
    // Of the entries that came in, those alike in names, date and reason to
    // an entry this side added or changed: the same person now on two lines,
    // for the user to keep one.
    int doublees = 0;
    // The row where the followed entry row went, 0 when it is gone (or none
    // was followed).
    int suivie = 0;

    bool vide() const { return venues == 0 && parties == 0; }
};

// Merges two books that went apart from a common one, into `local`.
//
// An entry is a row with a key cell, taken whole as its record keeps it
// (every cell cut to its stored capacity, a one-space cell, which a sort
// makes of an empty one, taken as empty); the blank row is no entry. The
// entries are counted as a set, never by their order: for each distinct
// entry, the result holds as many as `distant` when `local` holds as many as
// `base`, as many as `local` when `distant` does, and otherwise the larger
// count. So an entry added on either side stays (once when added on both),
// one removed on one side and unchanged on the other goes, one changed
// differently on both sides stays in both versions, and one removed on one
// side and changed on the other stays in its changed version.
//
// The rows of `local` keep their order, the entries that came in follow (the
// caller sorts). Rows without a key, which the entry file does not hold,
// stay where they were. The years go by the same rule, key by key, `local`
// winning when both sides changed one; only keys of entries still in the
// book keep a year.
//
// With no common book known, `base` is an empty book: the result is then
// the union of both, which may bring back an entry deleted elsewhere but
// loses none. `suivie` is an entry row of `local` to follow.
BilanFusion fusionner(const Carnet& base, Carnet& local, const Carnet& distant, int suivie = 0);

// The same, but `distant` removes nothing: it brings only what it holds
// beyond `base` (the base taken as no more than `distant` holds). For a
// book whose common ancestor with this one is not known for sure: a sync
// engine's conflict copy, or a book on disk read while being written.
BilanFusion fusionner_sans_retrait(const Carnet& base, Carnet& local, const Carnet& distant, int suivie = 0);

// Whether two books hold the same entries, as many times each, in any order,
// and the same years for those entries.
bool memes_entrees(const Carnet& a, const Carnet& b);

} // namespace rappelune
