#include "Unit3.h"

#include "barre_taches.h"
#include "decoration.h"
#include "police.h"
#include "texte_qt.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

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

void TForm3::placer(int rang, const QSize& zone_travail)
{
    rang_ = rang;
    zone_travail_ = zone_travail;
    retirer_de_la_barre_des_taches(this);
    ajuster();
    show();
    // Some platforms know the frame once the window is shown; an X11 window
    // manager adds it later, when it moves or exposes the window.
    ajuster();
    a_ajuster_ = frameGeometry().size() == size();
    if (QWindow* fenetre = windowHandle(); fenetre && a_ajuster_)
        fenetre->installEventFilter(this);
    raise();
    activateWindow();
}

// The outer frame's size decides the place, so that a stack of notices
// neither overlaps nor leaves gaps whatever the window manager draws.
void TForm3::ajuster()
{
    const QSize cadre = frameGeometry().size();
    const QPoint coin(zone_travail_.width() - cadre.width() - 1, zone_travail_.height() - cadre.height() * rang_);
    if (pos() != coin)
        move(coin);
}

void TForm3::Label3Click()
{
    // Nobody is told when no program takes the link: the notice stays.
    QDesktopServices::openUrl(lien_mailto(en_texte(Label5->text()).texte, en_texte(Label4->text()).texte));
}

bool TForm3::eventFilter(QObject* objet, QEvent* evenement)
{
    if (a_ajuster_ && objet == windowHandle() && isVisible()
        && (evenement->type() == QEvent::Expose || evenement->type() == QEvent::Move)) {
        ajuster();
        // Placed by its frame, the notice is where it belongs: one the user
        // moves later stays where it is put.
        a_ajuster_ = frameGeometry().size() == size();
    }
    if (objet == Label3 && evenement->type() == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() == Qt::LeftButton && Label3->rect().contains(souris->position().toPoint()))
            Label3Click();
    }
    return QWidget::eventFilter(objet, evenement);
}

QUrl lien_mailto(const Texte& adresse, const Texte& sujet)
{
    return QUrl::fromEncoded("mailto:" + encode(adresse, "@+") + "?subject=" + encode(sujet, {}),
                             QUrl::StrictMode);
}

} // namespace rappelune
