#include "avis.h"

#include "annonce_avis.h"
#include "barre_taches.h"
#include "cadre_fenetre.h"
#include "decoration.h"
#include "echelle.h"
#include "pile_avis.h"
#include "police.h"
#include "texte_qt.h"

#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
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

FenetreAvis::FenetreAvis(QWidget* proprietaire)
    : QWidget(proprietaire, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setFont(police_tahoma());
    setupUi(this);
    placer_a_l_echelle(this);
    lien->installEventFilter(this);
    // The subject and the address are kept for the link only.
    sujet_mail->hide();
    adresse_mail->hide();
    fermeture_seule(this, RoleFenetre::avis);
    // A notice comes while the user works elsewhere: it shows in front but
    // leaves the keyboard where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    installer_role_avis();
}

void FenetreAvis::remplir(const Texte& message, const Texte& ligne_action, const Texte& adresse, const Texte& sujet)
{
    ecrire(occasion, message);
    ecrire(a_faire, ligne_action);
    ecrire(lien, adresse);
    ecrire(adresse_mail, adresse);
    ecrire(sujet_mail, sujet);
    lien->setHidden(adresse.empty());
    const QScreen* ecran = screen();
    disposer(zone_.isValid() ? zone_.width() - 1 : ecran ? ecran->availableGeometry().width() - 1 : QWIDGETSIZE_MAX);
    setAccessibleName(texte_annonce());
}

QString FenetreAvis::texte_annonce() const
{
    const QString action = (a_faire->text() + (lien->isHidden() ? QString() : lien->text())).trimmed();
    return action.isEmpty() ? occasion->text() : occasion->text() + QLatin1Char(' ') + action;
}

void FenetreAvis::disposer(int largeur_max)
{
    const int ligne = a_l_echelle(16);
    const int largeur_form = a_l_echelle(312);
    occasion->setWordWrap(false);
    occasion->resize(occasion->sizeHint());
    a_faire->resize(a_faire->sizeHint());
    // The link follows the action line's text, at its form's place at least;
    // the line's trailing space may run under it, as it always did.
    const int place_lien = std::max(
        a_l_echelle(100), a_faire->fontMetrics().horizontalAdvance(a_faire->text().trimmed()) + a_l_echelle(1));
    const int seconde_ligne = lien->isHidden() ? a_faire->width() : place_lien + lien->width();
    const int largeur = std::max(std::min(std::max(occasion->width(), seconde_ligne), largeur_max), largeur_form);
    if (occasion->width() > largeur) {
        occasion->setWordWrap(true);
        occasion->resize(largeur, occasion->heightForWidth(largeur));
    }
    const int haut_seconde = std::max(ligne, occasion->height());
    a_faire->move(0, haut_seconde);
    if (lien->isHidden())
        a_faire->resize(largeur, a_faire->height());
    lien->move(place_lien, haut_seconde);
    setFixedSize(largeur, haut_seconde + ligne);
}

void FenetreAvis::placer(int rang, const QRect& zone, CadreFenetre* cadre)
{
    dessous_.clear();
    rang_ = rang;
    montrer(zone, cadre);
}

void FenetreAvis::placer(const std::vector<QSize>& dessous, const QRect& zone, CadreFenetre* cadre)
{
    dessous_ = dessous;
    rang_ = static_cast<int>(dessous.size()) + 1;
    montrer(zone, cadre);
}

void FenetreAvis::montrer(const QRect& zone, CadreFenetre* cadre)
{
    zone_ = zone;
    retirer_de_la_barre_des_taches(this);
    if (!cadre_) {
        winId();
        cadre_ = cadre ? cadre : cadre_du_bureau(this);
        connect(cadre_, &CadreFenetre::change, this, &FenetreAvis::ajuster);
    }
    places_.clear();
    ajuster();
    show();
    raise();
}

// Placed by the client area while the frame is unknown, the notice is off by
// the frame's size at worst, never off screen. The client area's own place is
// given, not the frame's: Qt's frame is a guess until the window manager has
// framed the window.
void FenetreAvis::ajuster()
{
    // A notice on screen that stands where it was never put was moved, by the
    // user or the window manager, and stays there. Until it is on screen,
    // Qt reports the passing places of a window being framed.
    const QWindow* fenetre = windowHandle();
    if (fenetre && fenetre->isExposed() && !places_.empty()
        && std::find(places_.begin(), places_.end(), geometry().topLeft()) == places_.end())
        return;
    const QMargins marges = cadre_->marges().value_or(QMargins());
    disposer(zone_.width() - 1 - marges.left() - marges.right());
    std::vector<QSize> cadres;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(rang_, 1)); ++i)
        cadres.push_back((i < dessous_.size() ? dessous_[i] : size()).grownBy(marges));
    const QPoint place = coin_avis(zone_, cadres) + QPoint(marges.left(), marges.top());
    places_.push_back(place);
    setGeometry(QRect(place, size()));
}

void FenetreAvis::ouvrir_lien()
{
    // Nobody is told when no program takes the link: the notice stays.
    QDesktopServices::openUrl(lien_mailto(en_texte(adresse_mail->text()).texte, en_texte(sujet_mail->text()).texte));
}

void FenetreAvis::keyPressEvent(QKeyEvent* evenement)
{
    // As the close box: the notice hides.
    if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

bool FenetreAvis::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == lien && evenement->type() == QEvent::MouseButtonRelease) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() == Qt::LeftButton && lien->rect().contains(souris->position().toPoint()))
            ouvrir_lien();
    }
    return QWidget::eventFilter(objet, evenement);
}

QUrl lien_mailto(const Texte& adresse, const Texte& sujet)
{
    return QUrl::fromEncoded("mailto:" + encode(adresse, "@+") + "?subject=" + encode(sujet, {}), QUrl::StrictMode);
}

} // namespace rappelune
