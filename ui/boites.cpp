#include "boites.h"

#include "decoration.h"
#include "texte/erreurs.h"
#include "texte_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

namespace rappelune {

namespace {

// The confirmation dialog: Escape answers "&Non", but closing it by its frame
// answers nothing, which lets the asked step go ahead; and it stands in the
// middle of the screen whichever window asks, hidden or not.
class Question : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    bool fermee_sans_reponse() const { return fermee_sans_reponse_; }

protected:
    void closeEvent(QCloseEvent* evenement) override
    {
        // QMessageBox takes a close for its Escape button.
        if (!clickedButton())
            fermee_sans_reponse_ = true;
        QMessageBox::closeEvent(evenement);
    }

    void showEvent(QShowEvent* evenement) override
    {
        // The box takes its size here.
        QMessageBox::showEvent(evenement);
        if (const QScreen* ecran = screen()) {
            QRect cadre = frameGeometry();
            cadre.moveCenter(ecran->geometry().center());
            move(cadre.topLeft());
        }
    }

private:
    bool fermee_sans_reponse_ = false;
};

// The window manager draws the caption in its own font beside its own
// boxes, which Qt's own allowance for the caption does not always leave room
// for: a short message cut "Rappelune" down to "Ra…ne". The box is made at
// least as wide as its caption in a bold font half as large again, plus room
// for an icon and a few boxes on each side.
void elargir_pour_le_titre(QMessageBox& fenetre)
{
    QFont gras = QApplication::font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.5);
    const int largeur = QFontMetrics(gras).horizontalAdvance(fenetre.windowTitle()) + 160;
    if (auto* grille = qobject_cast<QGridLayout*>(fenetre.layout()))
        grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grille->rowCount(), 0, 1,
                        grille->columnCount());
}

// Gives the keyboard back to the window a box or dialog came from: window
// managers do not always hand it back (openbox, to a window it takes for a
// helper), and typing would then go nowhere.
void rendre_clavier(QWidget* parent)
{
    if (QWidget* appelante = parent ? parent->window() : nullptr;
        appelante && appelante->isVisible() && !appelante->isActiveWindow())
        appelante->activateWindow();
}

// Shows the box, modal, then gives the keyboard back.
int montrer_boite(QWidget* parent, QMessageBox& fenetre)
{
    fenetre.winId();
    fermeture_seule(&fenetre, RoleFenetre::boite);
    elargir_pour_le_titre(fenetre);
    const int reponse = fenetre.exec();
    rendre_clavier(parent);
    return reponse;
}

bool demander(QWidget* parent, const Boite& boite)
{
    Question fenetre(parent);
    fenetre.setWindowTitle(boite.titre);
    fenetre.setTextFormat(Qt::PlainText);
    fenetre.setText(boite.texte);
    fenetre.setIcon(QMessageBox::Question);
    QPushButton* oui = fenetre.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* non = fenetre.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    fenetre.setDefaultButton(oui);
    fenetre.setEscapeButton(non);
    montrer_boite(parent, fenetre);
    return fenetre.fermee_sans_reponse() || fenetre.clickedButton() != non;
}

} // namespace

void Boites::saisie(QWidget* parent, const QString& texte)
{
    montrer(parent, {Boite::Genre::saisie, QStringLiteral("Erreur"), texte});
}

void Boites::erreur(QWidget* parent, std::string_view message)
{
    montrer(parent, {Boite::Genre::erreur, QStringLiteral("Rappelune"), en_qstring(texte_boite_erreur(message))});
}

void Boites::erreur(QWidget* parent, const QString& message)
{
    // The full-stop rule compares Windows-1252 bytes; the program's own
    // messages always convert exactly.
    erreur(parent, std::string_view(en_texte(message).texte));
}

void Boites::information(QWidget* parent, const QString& titre, const QString& texte)
{
    montrer(parent, {Boite::Genre::information, titre, texte});
}

bool Boites::question(QWidget* parent, const QString& titre, const QString& texte)
{
    return montrer(parent, {Boite::Genre::question, titre, texte});
}

bool Boites::montrer(QWidget* parent, const Boite& boite)
{
    if (boite.genre == Boite::Genre::question)
        return demander(parent, boite);
    QMessageBox fenetre(parent);
    fenetre.setWindowTitle(boite.titre);
    // User texts may hold '<': never read them as rich text.
    fenetre.setTextFormat(Qt::PlainText);
    fenetre.setText(boite.texte);
    switch (boite.genre) {
    case Boite::Genre::saisie:
        fenetre.setIcon(QMessageBox::Warning);
        fenetre.setStandardButtons(QMessageBox::Ok);
        break;
    case Boite::Genre::erreur:
        fenetre.setIcon(QMessageBox::Critical);
        fenetre.setStandardButtons(QMessageBox::Ok);
        break;
    case Boite::Genre::information:
        fenetre.setIcon(QMessageBox::Information);
        fenetre.setStandardButtons(QMessageBox::Ok);
        break;
    case Boite::Genre::question: break;
    }
    montrer_boite(parent, fenetre);
    return true;
}

QString Boites::enregistrer_sous(QWidget* parent, const DialogueEnregistrer& dialogue)
{
    return choisir_fichier(parent, dialogue);
}

QString Boites::dossier(QWidget* parent, const QString& titre, const QString& depart)
{
    return choisir_dossier(parent, titre, depart);
}

QString Boites::choisir_dossier(QWidget* parent, const QString& titre, const QString& depart)
{
    return QFileDialog::getExistingDirectory(parent, titre, depart);
}

QString Boites::choisir_fichier(QWidget* parent, const DialogueEnregistrer& dialogue)
{
    // The desktop's own dialog where it has one, Qt's otherwise.
    QFileDialog fenetre(parent, dialogue.titre);
    fenetre.setAcceptMode(QFileDialog::AcceptSave);
    fenetre.setFileMode(QFileDialog::AnyFile);
    fenetre.setNameFilter(dialogue.filtre);
    const QFileInfo propose(dialogue.propose);
    // "agenda" typed alone is saved as "agenda.ics".
    fenetre.setDefaultSuffix(propose.suffix());
    fenetre.setDirectory(propose.absolutePath());
    fenetre.selectFile(propose.fileName());
    const bool accepte = fenetre.exec() == QDialog::Accepted && !fenetre.selectedFiles().isEmpty();
    rendre_clavier(parent);
    return accepte ? fenetre.selectedFiles().constFirst() : QString();
}

QString BoitesEnregistrees::choisir_fichier(QWidget*, const DialogueEnregistrer& dialogue)
{
    dialogues.push_back(dialogue);
    return fichier_suivant;
}

QString BoitesEnregistrees::choisir_dossier(QWidget*, const QString& titre, const QString&)
{
    titres_dossiers.push_back(titre);
    return dossier_suivant;
}

bool BoitesEnregistrees::montrer(QWidget*, const Boite& boite)
{
    montrees.push_back(boite);
    return boite.genre == Boite::Genre::question ? reponse_suivante : true;
}

} // namespace rappelune
