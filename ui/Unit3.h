#pragma once

#include "texte.h"
#include "ui_Unit3.h"

#include <QRect>
#include <QUrl>
#include <QWidget>

namespace rappelune {

// A reminder notice: a small yellow tool window showing one entry due, laid
// out by the form Unit3.ui: Label1 the message, Label2 the action line,
// Label3 the e-mail address as a link; Label4 (the subject) and Label5 (the
// address) are never shown. Owned by the main window, it lives until the
// program ends; its close box only hides it.
class TForm3 : public QWidget, public Ui::TForm3 {
    Q_OBJECT
public:
    explicit TForm3(QWidget* proprietaire);

    // Texts in Windows-1252. Without an address the action line takes the
    // whole width and there is no link.
    void remplir(const Texte& message, const Texte& ligne_action, const Texte& adresse, const Texte& sujet);

    // Shows the notice as number `rang` (1 at the bottom) of a stack in the
    // bottom-right corner of a work area of that size, and brings it to the
    // front without making it modal.
    void placer(int rang, const QSize& zone_travail);

public slots:
    // Opens the user's mail program on a message to the address.
    void Label3Click();

protected:
    // A left click released over Label3 is its click; the window manager's
    // frame, once it comes, corrects the notice's place.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ajuster();

    int rang_ = 1;
    QSize zone_travail_;
    bool a_ajuster_ = false;
};

// The mailto: link for an address and a subject (Windows-1252), encoded so
// that nothing in the address or subject can add a header or a recipient.
QUrl lien_mailto(const Texte& adresse, const Texte& sujet);

} // namespace rappelune
