#pragma once

#include "carnet/carnet.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace rappelune {

// The book as an iCalendar file that calendar programs import: one yearly
// all-day event per entry that has a name and a day and month, with an alarm
// at 9:00 on the day its notice comes, its description giving the year of a
// birth or wedding when the book knows it. The blank row and entries without
// a date are left out.
struct Agenda {
    // UTF-8, CR LF line ends, folded lines.
    std::string ics;
    int nb_dates = 0;
};

// The events start in `annee`, the current year (29 February in the last
// leap year not after it); `horodatage` is the time of the export. An entry
// keeps its event's UID from one export to the next as long as its names,
// date and reason stay the same, so that a calendar importing the file again
// updates its events instead of adding them twice.
Agenda agenda(const Carnet& carnet, std::chrono::year annee, std::chrono::sys_seconds horodatage);

// Writes the calendar to `fichier` by the safe save and returns its number
// of dates. On failure ErreurFichier is thrown and an existing file is left
// as it was.
int exporter_agenda(const Carnet& carnet, const std::filesystem::path& fichier, std::chrono::year annee,
                    std::chrono::sys_seconds horodatage);

} // namespace rappelune
