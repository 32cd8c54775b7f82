#pragma once

#include "carnet/carnet.h"
#include "stockage/fichier_dates.h"
#include "stockage/reglages.h"

#include <filesystem>

namespace rappelune {

struct Chargement {
    Date date_verif = date_zero;
    int ordre_tri = 0;
    Lecture lecture;
};

// The load run once at start, in its order: last-check date, sort order,
// entries with their years, sort. A garbled settings file keeps its default
// and the load goes on, so that the book is never left empty by a settings
// file. First the temporary files of saves cut short are removed.
Chargement charger(Carnet& carnet, const std::filesystem::path& repertoire);

// The same with the settings read from the data folder `donnees` and the
// book from its own folder `dossier`.
Chargement charger(Carnet& carnet, const std::filesystem::path& donnees, const std::filesystem::path& dossier);

} // namespace rappelune
