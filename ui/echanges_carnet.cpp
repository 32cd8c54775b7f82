#include "echanges_carnet.h"

#include "almanach/fetes_carnet.h"
#include "boites.h"
#include "carnet_ouvert.h"
#include "chemin_qt.h"
#include "dialogue_ajouts.h"
#include "echanges/agenda.h"
#include "echanges/doublons.h"
#include "echanges/propositions.h"
#include "garde.h"
#include "import_vcard.h"
#include "modele_carnet.h"
#include "texte_qt.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

#include <chrono>
#include <utility>

namespace rappelune {

namespace {

// The local vCard files among dropped or pasted data.
QStringList fichiers_vcard(const QMimeData* donnees)
{
    QStringList fichiers;
    if (!donnees || !donnees->hasUrls())
        return fichiers;
    for (const QUrl& url : donnees->urls()) {
        const QString suffixe = QFileInfo(url.toLocalFile()).suffix().toLower();
        if (url.isLocalFile() && (suffixe == QLatin1String("vcf") || suffixe == QLatin1String("vcard")))
            fichiers << url.toLocalFile();
    }
    return fichiers;
}

} // namespace

template <class F>
void EchangesCarnet::garder(F&& gestionnaire)
{
    rappelune::garder(boites_, fenetre_, std::forward<F>(gestionnaire));
}

EchangesCarnet::EchangesCarnet(CarnetOuvert& carnet, Boites& boites, const CalendrierFetes& fetes, Horloge horloge,
                               QWidget* fenetre)
    : QObject(fenetre), carnet_(carnet), boites_(boites), fetes_(fetes), horloge_(std::move(horloge)), fenetre_(fenetre)
{
}

void EchangesCarnet::exporter()
{
    garder([this] {
        const QString fichier =
            boites_.enregistrer_sous(fenetre_, {QStringLiteral("Exporter vers un agenda"),
                                                QDir::home().filePath(QStringLiteral("rappelune.ics")),
                                                QStringLiteral("Agenda iCalendar (*.ics)")});
        if (fichier.isEmpty())
            return;
        const Date aujourd_hui{std::chrono::floor<std::chrono::days>(horloge_())};
        const int n = exporter_agenda(carnet_.carnet(), en_chemin(fichier), aujourd_hui.year(),
                                      std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        const QString nom = QFileInfo(fichier).fileName();
        boites_.information(fenetre_, QStringLiteral("Rappelune"),
                            (n <= 1 ? QStringLiteral("%1 date a été exportée dans « %2 ».")
                                    : QStringLiteral("%1 dates ont été exportées dans « %2 »."))
                                .arg(QString::number(n), nom));
    });
}

void EchangesCarnet::choisir_contacts()
{
    const QString fichier = QFileDialog::getOpenFileName(fenetre_, QStringLiteral("Importer des contacts"), QString(),
                                                         QStringLiteral("Contacts vCard (*.vcf *.vcard)"));
    if (!fichier.isEmpty())
        importer(fichier);
}

void EchangesCarnet::importer(const QString& fichier)
{
    a_importer_ << fichier;
    if (import_en_cours_)
        return;
    import_en_cours_ = true;
    while (!a_importer_.isEmpty())
        importer_fichier(a_importer_.takeFirst());
    import_en_cours_ = false;
}

void EchangesCarnet::importer_fichier(const QString& fichier)
{
    garder([&] {
        if (!fenetre_->isVisible() || fenetre_->isMinimized())
            emit fenetre_demandee();
        std::optional<ImportContacts> import = lire_contacts(fichier, fenetre_);
        if (!import)
            return;
        if (import->entrees.empty()) {
            boites_.information(
                fenetre_, QStringLiteral("Rappelune"),
                QStringLiteral("Aucun anniversaire n'a été trouvé dans « %1 ».").arg(QFileInfo(fichier).fileName()));
            return;
        }
        DialogueImport dialogue(std::move(*import), carnet_.carnet(), fenetre_);
        if (dialogue.exec() != QDialog::Accepted)
            return;
        const Date aujourd_hui{std::chrono::floor<std::chrono::days>(horloge_())};
        ajouter_entrees(dialogue.choisies(), annees_de(dialogue.modele()->propositions(), aujourd_hui.year()));
    });
}

void EchangesCarnet::ajouter_fetes()
{
    garder([this] {
        std::vector<Proposition> propositions = propositions_fetes(carnet_.carnet(), fetes_);
        // Whoever the table cannot fête is named, not skipped silently.
        const QString sans_fete = en_qstring(texte_sans_fete(sans_fete_connue(carnet_.carnet(), fetes_)));
        if (propositions.empty()) {
            QString texte = QStringLiteral("Toutes les fêtes connues sont déjà dans le carnet.");
            if (!sans_fete.isEmpty())
                texte += QLatin1Char('\n') + sans_fete;
            boites_.information(fenetre_, QStringLiteral("Rappelune"), texte);
            return;
        }
        DialogueAjouts dialogue(QStringLiteral("Ajouter les fêtes"), std::move(propositions),
                                places_libres(carnet_.carnet()), QStringLiteral("&Ajouter"), fenetre_);
        dialogue.setObjectName(QStringLiteral("DialogueFetes"));
        dialogue.noter(sans_fete);
        if (dialogue.exec() == QDialog::Accepted)
            ajouter_entrees(dialogue.choisies());
    });
}

int EchangesCarnet::ajouter_entrees(const std::vector<Ligne>& entrees, const Annees& annees)
{
    int ajoutees = 0;
    garder([&] {
        if (entrees.empty())
            return;
        const Reprise reprise = carnet_.reprendre();
        int premiere = 1;
        // The grid's moves here are the program's own, whatever happens.
        carnet_.deplacer([&] {
            Carnet& c = carnet_.carnet();
            carnet_.modele()->recharger([&] { ajoutees = rappelune::ajouter_entrees(c, entrees, annees); });
            carnet_.trier();
            // The first entry added becomes the current row, wherever the
            // sort put it.
            for (int r = 1; r < c.RowCount(); ++r)
                if (meme_occasion(c.ligne(r), entrees.front())) {
                    premiere = r;
                    break;
                }
            carnet_.selectionner(premiere);
        });
        carnet_.montrer(premiere);
        carnet_.sauver(reprise);
        if (ajoutees > 0)
            boites_.information(fenetre_, QStringLiteral("Rappelune"),
                                ajoutees == 1 ? QStringLiteral("1 fiche a été ajoutée au carnet.")
                                              : QStringLiteral("%1 fiches ont été ajoutées au carnet.").arg(ajoutees));
    });
    return ajoutees;
}

void EchangesCarnet::accueillir(QDragEnterEvent* evenement)
{
    if (!fichiers_vcard(evenement->mimeData()).isEmpty())
        evenement->acceptProposedAction();
}

void EchangesCarnet::deposer(QDropEvent* evenement)
{
    const QStringList fichiers = fichiers_vcard(evenement->mimeData());
    if (fichiers.isEmpty())
        return;
    evenement->acceptProposedAction();
    // Not inside the drop: the dialog waits for the user, the dragging
    // program for the end of the drop.
    for (const QString& f : fichiers)
        QMetaObject::invokeMethod(
            this, [this, f] { importer(f); }, Qt::QueuedConnection);
}

} // namespace rappelune
