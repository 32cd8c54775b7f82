#pragma once

#include "carnet/carnet.h"

#include <filesystem>

namespace rappelune {

// The book as this machine last read or wrote it, kept on the machine
// between runs when the book lives in another folder (a synced one): the
// common ancestor of the next merge. It stays out of the synced folder,
// where an engine would carry it to the other machines.

// Where the base of the book in `dossier_carnet` is kept, under the
// machine's data folder `donnees`: "partage/<folder name>-<hash of its whole
// path>". Empty when the book is in `donnees` itself (the usual book, not
// shared): its base then lives in memory only, and the data folder holds the
// same files as it always did.
std::filesystem::path dossier_base_partage(const std::filesystem::path& donnees,
                                           const std::filesystem::path& dossier_carnet);

// Reads the base kept in `dossier`; false when there is none or it cannot be
// read (the base is then unknown, and `base` left empty).
bool lire_base_partage(Carnet& base, const std::filesystem::path& dossier);

// Keeps `base` in `dossier` (made when missing), by the safe save, as the
// book's own two files. Failures are thrown as ErreurFichier.
void ecrire_base_partage(const Carnet& base, const std::filesystem::path& dossier);

} // namespace rappelune
