#pragma once

#include "texte/texte.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace rappelune {

// One message box as the user sees it.
struct Boite {
    enum class Genre {
        saisie,      // "Erreur", warning icon, OK: wrong input
        erreur,      // the standard error box: "Rappelune", error icon, OK
        information, // information icon, OK
        question,    // question icon, "&Oui" (default) and "&Non" (Escape)
    };
    Genre genre;
    QString titre;
    QString texte;
};

// A save dialog as the user sees it.
struct DialogueEnregistrer {
    QString titre;
    // The full name proposed: its folder opens, its name is filled in.
    QString propose;
    // "Agenda iCalendar (*.ics)"
    QString filtre;
};

// Every message box of the windows goes through here, so that tests can
// answer them and read them without a real box on screen.
class Boites {
public:
    virtual ~Boites() = default;

    // Wrong input; the caller then gives the offending field the focus.
    void saisie(QWidget* parent, const QString& texte);
    // A file or conversion error (message in Windows-1252), with a full stop
    // added when its last byte sorts above '.'.
    void erreur(QWidget* parent, std::string_view message);
    void erreur(QWidget* parent, const QString& message);
    void information(QWidget* parent, const QString& titre, const QString& texte);
    // True unless the user answers "&Non" (Escape too); a box closed by its
    // frame gives no answer, which is not a refusal.
    bool question(QWidget* parent, const QString& titre, const QString& texte);
    // The save dialog: the file chosen, or empty when the user cancels. A
    // file that exists is replaced only once the user has said so.
    QString enregistrer_sous(QWidget* parent, const DialogueEnregistrer& dialogue);
    // The system's folder dialog, opened on `depart`: the folder chosen, or
    // empty when the user cancels.
    QString dossier(QWidget* parent, const QString& titre, const QString& depart);

protected:
    // Shows the box and waits for it; true for OK or "&Oui".
    virtual bool montrer(QWidget* parent, const Boite& boite);
    virtual QString choisir_fichier(QWidget* parent, const DialogueEnregistrer& dialogue);
    virtual QString choisir_dossier(QWidget* parent, const QString& titre, const QString& depart);
};

// For tests: remembers every box instead of showing it, and gives the answer
// set beforehand to the next question.
class BoitesEnregistrees : public Boites {
public:
    std::vector<Boite> montrees;
    bool reponse_suivante = true;
    std::vector<DialogueEnregistrer> dialogues;
    // What the next save dialog answers; empty cancels.
    QString fichier_suivant;
    // The folder dialogs opened (their title), and what the next one
    // answers; empty cancels.
    QStringList titres_dossiers;
    QString dossier_suivant;

    const Boite* derniere() const { return montrees.empty() ? nullptr : &montrees.back(); }

protected:
    bool montrer(QWidget* parent, const Boite& boite) override;
    QString choisir_fichier(QWidget* parent, const DialogueEnregistrer& dialogue) override;
    QString choisir_dossier(QWidget* parent, const QString& titre, const QString& depart) override;
};

} // namespace rappelune
