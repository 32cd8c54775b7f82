#pragma once

#include "dialogue_ajouts.h"
#include "echanges/import_contacts.h"

#include <QString>

#include <optional>

class QWidget;

namespace rappelune {

// Reads the contacts of a vCard file, with a progress dialog should it take
// longer than half a second; nothing when the user stops it. A file that
// cannot be read throws ErreurFichier.
std::optional<ImportContacts> lire_contacts(const QString& fichier, QWidget* parent);

// The dialog "Importer des contacts" over the occasions of a file, marked
// against the book: their table, the contacts that gave no date, the lines
// whose text the book cannot hold as it is.
class DialogueImport : public DialogueAjouts {
    Q_OBJECT
public:
    DialogueImport(ImportContacts import, const Carnet& carnet, QWidget* parent);
};

} // namespace rappelune
