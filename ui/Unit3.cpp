#include "Unit3.h"

#include "barre_taches.h"
#include "cadre_fenetre.h"
#include "decoration.h"
#include "pile_avis.h"
#include "police.h"
#include "texte_qt.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

namespace rappelune {

namespace {

// The labels show plain text: names come from the book, and a "<b>" in one
// is text, not markup.
void ecrire(QLabel* etiquette, const Texte& texte)
{
    etiquette->setText(en_qstring(texte));
    etiquette->resize(etiquette->sizeHint());
}

// In RFC 6068 form, the address and the subject are data, never syntax:
// everything but letters, digits and "-._~" is percent-encoded from UTF-8,
// so a "?", "&", "#", "," or "%" in them cannot start a header, a recipient
// or a fragment. The address keeps "@" and "+" as they are harmless there.
QByteArray encode(const Texte& texte, const QByteArray& garder)
{
    const std::string utf8 = vers_utf8(texte);
    return QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())).toPercentEncoding(garder);
}

} // namespace

TForm3::TForm3(QWidget* proprietaire)
    : QWidget(proprietaire, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setFont(police_tahoma());
    setupUi(this);
    Label3->installEventFilter(this);
    // The subject and the address are kept for the link only.
    Label4->hide();
    Label5->hide();
    fermeture_seule(this, RoleFenetre::avis);
}

void TForm3::remplir(const Texte& message, const Texte& ligne_action, const Texte& adresse, const Texte& sujet)
{
    ecrire(Label1, message);
    ecrire(Label2, ligne_action);
    ecrire(Label3, adresse);
    ecrire(Label5, adresse);
    ecrire(Label4, sujet);
    Label3->setHidden(adresse.empty());
    if (adresse.empty())
        Label2->resize(width(), Label2->height());
}

void TForm3::placer(int rang, const QRect& zone, CadreFenetre* cadre)
{
    rang_ = rang;
    zone_ = zone;
    retirer_de_la_barre_des_taches(this);
    if (!cadre_) {
        winId();
        cadre_ = cadre ? cadre : cadre_du_bureau(this);
        connect(cadre_, &CadreFenetre::change, this, &TForm3::ajuster);
    }
    places_.clear();
    ajuster();
    show();
    raise();
    activateWindow();
}

// Placed by the client area while the frame is unknown, the notice is off by
// the frame's size at worst, never off screen. The client area's own place is
// given, not the frame's: Qt's frame is a guess until the window manager has
// framed the window.
void TForm3::ajuster()
{
    // A notice on screen that stands where it was never put was moved, by the
    // user or the window manager, and stays there. Until it is on screen,
    // Qt reports the passing places of a window being framed.
    const QWindow* fenetre = windowHandle();
    if (fenetre && fenetre->isExposed() && !places_.empty()
        && std::find(places_.begin(), places_.end(), geometry().topLeft()) == places_.end())
        return;
    const QMargins marges = cadre_->marges().value_or(QMargins());
    const QPoint place = coin_avis(zone_, size().grownBy(marges), rang_) + QPoint(marges.left(), marges.top());
    places_.push_back(place);
    setGeometry(QRect(place, size()));
}

void TForm3::Label3Click()
{
    // Nobody is told when no program takes the link: the notice stays.
    QDesktopServices::openUrl(lien_mailto(en_texte(Label5->text()).texte, en_texte(Label4->text()).texte));
}

bool TForm3::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == Label3 && evenement->type() == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() == Qt::LeftButton && Label3->rect().contains(souris->position().toPoint()))
            Label3Click();
    }
    return QWidget::eventFilter(objet, evenement);
}

QUrl lien_mailto(const Texte& adresse, const Texte& sujet)
{
    return QUrl::fromEncoded("mailto:" + encode(adresse, "@+") + "?subject=" + encode(sujet, {}), QUrl::StrictMode);
}

} // namespace rappelune
