#pragma once

#include "carnet/carnet.h"

namespace rappelune {

// A book of made-up entries as the editor writes them, in no particular
// order: first names repeat a lot, last names less, about one entry in five
// has no address, dates spread over the year. The same seed gives the same
// book.
Carnet carnet_genere(int nb_entrees, unsigned graine);

// Appends one more made-up entry at the end, as the editor's OK does before
// it sorts.
void ajouter_entree_generee(Carnet& carnet, unsigned graine);

} // namespace rappelune
