#include "boites.h"

#include "erreurs.h"
#include "texte_qt.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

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

bool demander(QWidget* parent, const Boite& boite)
{
    Question b(parent);
    b.setWindowTitle(boite.titre);
    b.setTextFormat(Qt::PlainText);
    b.setText(boite.texte);
    b.setIcon(QMessageBox::Question);
    QPushButton* oui = b.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* non = b.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    b.setDefaultButton(oui);
    b.setEscapeButton(non);
    b.exec();
    return b.fermee_sans_reponse() || b.clickedButton() != non;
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
    QMessageBox b(parent);
    b.setWindowTitle(boite.titre);
    // User texts may hold '<': never read them as rich text.
    b.setTextFormat(Qt::PlainText);
    b.setText(boite.texte);
    switch (boite.genre) {
    case Boite::Genre::saisie:
        b.setIcon(QMessageBox::Warning);
        b.setStandardButtons(QMessageBox::Ok);
        break;
    case Boite::Genre::erreur:
        b.setIcon(QMessageBox::Critical);
        b.setStandardButtons(QMessageBox::Ok);
        break;
    case Boite::Genre::information:
        b.setIcon(QMessageBox::Information);
        b.setStandardButtons(QMessageBox::Ok);
        break;
    case Boite::Genre::question:
        break;
    }
    b.exec();
    return true;
}

bool BoitesEnregistrees::montrer(QWidget*, const Boite& boite)
{
    montrees.push_back(boite);
    return boite.genre == Boite::Genre::question ? reponse_suivante : true;
}

} // namespace rappelune
