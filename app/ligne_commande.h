#pragma once

#include <QStringList>

#include <optional>

namespace rappelune {

// What the command line asks of the program. It is read before any window or
// display is needed, so that a command run from a terminal or a script
// answers without a desktop.
struct Demande {
    // The program ends at once with this code: the help or the version was
    // printed (0), or the line was wrong (2, with the usage on standard error).
    std::optional<int> code_sortie;
    // A vCard file to import ("--importer FICHIER", or the file alone, as a
    // file manager's "Open with" passes it), made absolute: the copy that
    // imports it may run in another folder. Empty when none.
    QString a_importer = {};
    // The book's folder for this run ("--dossier DOSSIER"), made absolute;
    // empty for the remembered one.
    QString dossier = {};
};

// Reads the arguments (the program's name first). The help and the version go
// to standard output; an unknown option, a missing value or an argument too
// many to standard error with the usage.
Demande lire_ligne_commande(const QStringList& arguments);

} // namespace rappelune
