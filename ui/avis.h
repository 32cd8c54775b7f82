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
    // whole width and there is no link.
    void remplir(const Texte& message, const Texte& ligne_action, const Texte& adresse, const Texte& sujet);

    // Shows the notice as number `rang` (1 for the first) of a stack in
    // `zone` (see pile_avis.h), and brings it to the front without making it
    // modal. The notice is placed by its outer frame as `cadre` tells it (by
    // default the desktop's, see cadre_fenetre.h), by its client area while
    // the frame is not known, and again whenever the frame changes, unless
    // it was moved from where it was put.
    void placer(int rang, const QRect& zone, CadreFenetre* cadre = nullptr);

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
    void ajuster();

    int rang_ = 1;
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
