"""Reads an iCalendar file with Debian's python3-icalendar and prints what a
calendar program takes from it, one property a line, in the form the core
tests compare (see agenda_lecture_test.cpp): backslashes and line breaks of
values written as \\ and \n."""

import sys

import icalendar
from dateutil import rrule


def valeur(texte):
    return str(texte).replace("\\", "\\\\").replace("\n", "\\n")


def ecrire(nom, texte):
    sys.stdout.write(nom + "=" + valeur(texte) + "\n")


def main(chemin):
    sys.stdout.reconfigure(encoding="utf-8")
    with open(chemin, "rb") as f:
        calendrier = icalendar.Calendar.from_ical(f.read())
    for nom in ("VERSION", "PRODID", "CALSCALE", "X-WR-CALNAME"):
        ecrire(nom, calendrier[nom])
    for evenement in calendrier.walk("VEVENT"):
        sys.stdout.write("VEVENT\n")
        ecrire("UID", evenement["UID"])
        debut = evenement.decoded("DTSTART")
        ecrire("DTSTART", debut.strftime("%Y%m%d"))
        # The rule as its first dates: parsers write its parts in orders of
        # their own.
        dates = rrule.rrulestr(evenement["RRULE"].to_ical().decode(), dtstart=debut)
        ecrire("DATES", " ".join(d.strftime("%Y%m%d") for d in dates[:4]))
        ecrire("SUMMARY", evenement["SUMMARY"])
        if "DESCRIPTION" in evenement:
            ecrire("DESCRIPTION", evenement["DESCRIPTION"])
        if "CATEGORIES" in evenement:
            ecrire("CATEGORIES", evenement["CATEGORIES"].to_ical().decode())
        ecrire("TRANSP", evenement["TRANSP"])
        for alarme in evenement.walk("VALARM"):
            secondes = int(alarme.decoded("TRIGGER").total_seconds())
            ecrire("VALARM", "%s %d %s" % (alarme["ACTION"], secondes, alarme["DESCRIPTION"]))


if __name__ == "__main__":
    main(sys.argv[1])
