#pragma once

#include <QString>

#include <filesystem>

namespace rappelune {

// `rappelune --exporter FICHIER`: the stored book written as an iCalendar
// file, with no window and no display. Nothing in the data folder changes.
// Returns the exit code: 0 once written, 1 after one line on standard error.
// `dossier_programme` is the program's folder, where the book is kept when
// the user has no data folder; `dossier` the book's folder when given (else
// the one the program uses).
int exporter_en_ligne(const QString& fichier, const std::filesystem::path& dossier_programme,
                      const std::filesystem::path& dossier = {});

} // namespace rappelune
