#include "import_vcard.h"

#include "chemin_qt.h"
#include "stockage/contenu_fichier.h"

#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>

namespace rappelune {

namespace {

std::vector<Proposition> marquees(std::vector<Proposition> entrees, const Carnet& carnet)
{
    marquer_propositions(entrees, carnet);
    return entrees;
}

} // namespace

std::optional<ImportContacts> lire_contacts(const QString& fichier, QWidget* parent)
{
    const std::string octets = contenu_fichier(en_chemin(fichier));
    // Steps of a mebibyte, so that the count holds in an int.
    const int pas = 1 << 20;
    QProgressDialog progression(QStringLiteral("Lecture de « %1 »...").arg(QFileInfo(fichier).fileName()),
                                QStringLiteral("Annuler"), 0, static_cast<int>(octets.size() / pas) + 1, parent);
    progression.setWindowTitle(QStringLiteral("Rappelune"));
    progression.setWindowModality(Qt::WindowModal);
    progression.setMinimumDuration(500);
    progression.setAutoReset(false);
    progression.setValue(0);
    return importer_vcard(octets, [&](std::size_t lus) {
        progression.setValue(static_cast<int>(lus / pas));
        return !progression.wasCanceled();
    });
}

DialogueImport::DialogueImport(ImportContacts import, const Carnet& carnet, QWidget* parent)
    : DialogueAjouts(QStringLiteral("Importer des contacts"), marquees(std::move(import.entrees), carnet),
                     places_libres(carnet), QStringLiteral("&Importer"), parent)
{
    setObjectName(QStringLiteral("DialogueImport"));
    QString texte = QStringLiteral("Contacts sans date : %1 sur %2.").arg(import.sans_date).arg(import.nb_contacts);
    const auto& p = modele()->propositions();
    if (std::any_of(p.begin(), p.end(), [](const Proposition& e) { return e.alteree(); }))
        texte += QStringLiteral("\nLes lignes marquées contiennent des caractères que le carnet ne peut pas "
                                "enregistrer : ils y sont remplacés par leur lettre de base, ou par « ? » ; "
                                "l'écriture du fichier est donnée entre parenthèses.");
    noter(texte);
}

} // namespace rappelune
