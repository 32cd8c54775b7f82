#pragma once

#include "texte/texte.h"
#include "ui_avis.h"

#include <QRect>
#include <QUrl>
#include <QWidget>

#include <vector>

namespace rappelune {

class CadreFenetre;

// A reminder notice: a small yellow tool window showing one entry due, laid
// out by the form avis.ui: `occasion` the message, `a_faire` the action
// line, `lien` the e-mail address as a link; `sujet_mail` and
// `adresse_mail`, the subject and the address the link is made of, are
// never shown. Owned by the main window, it lives until the
// program ends; its close box, and Escape, only hide it. It shows without
// taking the keyboard, and screen readers speak it as it shows (see
// annonce_avis.h).
class FenetreAvis : public QWidget, public Ui::FenetreAvis {
    Q_OBJECT
public:
    explicit FenetreAvis(QWidget* proprietaire);

    // Texts in Windows-1252. Without an address the action line takes the
    // whole width and there is no link. The notice is as wide as its longest
    // line, never narrower than its form, never wider than the work area:
    // a longer message wraps, and the notice grows in height.
    void remplir(const Texte& message, const Texte& ligne_action, const Texte& adresse, const Texte& sujet);

    // Shows the notice as number `rang` (1 for the first) of a stack in
    // `zone` (see pile_avis.h), and brings it to the front without making it
    // modal. The notice is placed by its outer frame as `cadre` tells it (by
    // default the desktop's, see cadre_fenetre.h), by its client area while
    // the frame is not known, and again whenever the frame changes, unless
    // it was moved from where it was put.
    void placer(int rang, const QRect& zone, CadreFenetre* cadre = nullptr);
    // The same on top of the notices of the stack whose client areas are
    // `dessous`, from the first.
    void placer(const std::vector<QSize>& dessous, const QRect& zone, CadreFenetre* cadre = nullptr);

    // What a screen reader says: the message, then the action line with the
    // address, as the notice shows them.
    QString texte_annonce() const;

public slots:
    // Opens the user's mail program on a message to the address.
    void ouvrir_lien();

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    // A left click released over the link is its click.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void montrer(const QRect& zone, CadreFenetre* cadre);
    void ajuster();
    // Lays the labels out for a notice at most `largeur_max` wide and takes
    // their size.
    void disposer(int largeur_max);

    int rang_ = 1;
    // The client areas of the notices below in the stack, as far as known;
    // the others are taken as large as this one.
    std::vector<QSize> dessous_;
    QRect zone_;
    CadreFenetre* cadre_ = nullptr;
    // Every place the client area was put at. The window system confirms
    // them late, in order: until the last one is confirmed the notice may
    // be reported at an earlier one, and is still where the program put it.
    std::vector<QPoint> places_;
};

// The mailto: link for an address and a subject (Windows-1252), encoded so
// that nothing in the address or subject can add a header or a recipient.
QUrl lien_mailto(const Texte& adresse, const Texte& sujet);

} // namespace rappelune
