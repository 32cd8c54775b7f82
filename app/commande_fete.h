#pragma once

#include <QString>

#include <cstdio>

namespace rappelune {

// rappelune --fete PRENOM: writes the feast days of a first name to
// `sortie`, one a line as a day and a month's name ("3 Janvier", "15 Août"),
// the main one first. Returns the program's exit code: 0, or 1 with nothing
// written for a name the calendar does not know.
int commande_fete(const QString& prenom, std::FILE* sortie);

} // namespace rappelune
