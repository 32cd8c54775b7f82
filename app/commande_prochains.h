#pragma once

#include <filesystem>

namespace rappelune {

// `rappelune --prochains [JOURS]`: prints the occasions of the user's book
// from today over the next `nb_jours` days (0 to 366) on standard output,
// one per line; the book is that of `dossier` when given, else the one the
// program uses. It needs no display, takes no lock and writes nothing, so it
// runs beside the running program; a QCoreApplication must exist (the
// program's folder is the data folder where the user has none). Returns the
// exit code: 0 listed (possibly nothing, as for a missing book), 1 the book
// cannot be read (one line on standard error).
int prochains_en_console(int nb_jours, const std::filesystem::path& dossier = {});

} // namespace rappelune
