#pragma once

#include "carnet.h"

namespace rappelune {

// Sorts the book by a column (TCarnet::trier) and returns where book row
// `ligne` went, so that an edit in progress keeps writing into its own entry.
// The book ends exactly as trier alone leaves it. A row outside the entry
// rows is not followed: the result is then 0.
int trier_en_suivant(TCarnet& carnet, int colonne, int ligne);

} // namespace rappelune
