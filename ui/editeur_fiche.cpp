#include "editeur_fiche.h"

#include "almanach/fetes.h"
#include "boites.h"
#include "carnet/annees.h"
#include "carnet/listes.h"
#include "carnet_ouvert.h"
#include "echelle.h"
#include "garde.h"
#include "modele_carnet.h"
#include "texte/erreurs.h"
#include "texte_qt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <utility>

namespace rappelune {

namespace {

template <std::size_t N>
void remplir_liste(QComboBox* liste, const std::array<Texte, N>& textes)
{
    for (const Texte& t : textes)
        liste->addItem(en_qstring(t));
}

// Selects a list position, -1 for none; an editable list shows its text.
void choisir(QComboBox* liste, int position)
{
    liste->setCurrentIndex(position);
    if (liste->isEditable())
        liste->setEditText(position >= 0 ? liste->itemText(position) : QString());
}

// The list rule of "Modifier": positions 0 to the item count are compared
// with the value, the one past the end reading as an empty text, and the
// last match wins; no match leaves the first item.
void choisir_valeur(QComboBox* liste, const Texte& valeur)
{
    const QString v = en_qstring(valeur);
    int choix = 0;
    for (int i = 0; i <= liste->count(); ++i)
        if ((i < liste->count() ? liste->itemText(i) : QString()) == v)
            choix = i;
    choisir(liste, choix < liste->count() ? choix : -1);
}

// Trimming as the book trims: characters of code 32 or less.
bool vide(const QString& texte)
{
    for (const QChar c : texte)
        if (c.unicode() > 32)
            return false;
    return true;
}

Texte octets(const QString& texte) { return en_texte(texte).texte; }

} // namespace

template <class F>
void EditeurFiche::garder(F&& gestionnaire)
{
    rappelune::garder(*boites_, window(), std::forward<F>(gestionnaire));
}

EditeurFiche::EditeurFiche(QWidget* parent) : QGroupBox(parent)
{
    setupUi(this);
    // The reason's label names the list; the text typed in it, a control of
    // its own for screen readers, is named here.
    raison->lineEdit()->setAccessibleName(QStringLiteral("Raison"));
    placer_a_l_echelle(this);
}

// What a form cannot hold: sizes in the font loaded at run time, the start
// states, the lists and the handlers.
void EditeurFiche::brancher(CarnetOuvert& carnet, Boites& boites, const CalendrierFetes& fetes, Horloge horloge)
{
    carnet_ = &carnet;
    boites_ = &boites;
    fetes_ = &fetes;
    horloge_ = std::move(horloge);
    // The form's sizes are Tahoma's; a label fits its text in whatever font
    // the system has.
    for (QLabel* etiquette : findChildren<QLabel*>())
        etiquette->adjustSize();
    hide();
    // A typed reason is the entry's own text: the form inserts no item, and
    // no earlier text is offered either.
    raison->setCompleter(nullptr);
    // Digits only, typed or pasted; four at most, as the form says.
    annee->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), annee));
    aussi_fete = new QLabel(this);
    aussi_fete->setObjectName(QStringLiteral("aussi_fete"));
    aussi_fete->move(a_l_echelle(QPoint(8, 104)));
    aussi_fete->hide();

    // Enter everywhere in the panel, and the day field's key filter.
    for (QWidget* w : std::initializer_list<QWidget*>{prenom, nom, email, tel1, tel2, jour, mois, annee, action, delai,
                                                      raison, valider, annuler})
        w->installEventFilter(this);
    raison->lineEdit()->installEventFilter(this);

    connect(valider, &QPushButton::clicked, this, &EditeurFiche::enregistrer);
    connect(annuler, &QPushButton::clicked, this, &EditeurFiche::abandonner);
    // The user's own choices only: the panel's own settings are no choice.
    connect(raison, &QComboBox::activated, this, &EditeurFiche::raison_choisie);
    connect(raison->lineEdit(), &QLineEdit::textEdited, this, &EditeurFiche::raison_choisie);
    connect(mois, &QComboBox::activated, this, [this] { mois_choisi_ = true; });
    connect(prenom, &QLineEdit::textEdited, aussi_fete, &QWidget::hide);

    remplir_liste(mois, rappelune::mois);
    remplir_liste(action, rappelune::actions);
    remplir_liste(delai, rappelune::delais);
    remplir_liste(raison, rappelune::raisons);
    for (QComboBox* l : {mois, action, delai, raison})
        choisir(l, -1);
}

int EditeurFiche::ligne() const { return carnet_->ligne_suivie(); }

void EditeurFiche::ouvrir(const QString& titre)
{
    emit ouvert();
    setTitle(titre);
    aussi_fete->hide();
}

void EditeurFiche::nouvelle_fiche()
{
    garder([this] {
        if (carnet_->carnet().plein()) {
            boites_->saisie(window(),
                            QStringLiteral("Le carnet est plein : %1 entrées au plus").arg(Carnet::max_entrees));
            return;
        }
        for (QLineEdit* e : {prenom, nom, email, tel1, tel2, jour, annee})
            e->clear();
        ouvrir(QStringLiteral(" Ajouter "));
        for (QComboBox* l : {mois, action, delai, raison})
            choisir(l, 0);
        mois_choisi_ = false;
        mode_ = Mode::ajout;
        show();
    });
}

void EditeurFiche::modifier_fiche(int r)
{
    garder([this, r] {
        const Carnet& c = carnet_->carnet();
        if (!a_un_nom(c, r))
            return;
        QLineEdit* champs[] = {prenom, nom, email, tel1, tel2};
        for (int col = Colonne::prenom; col <= Colonne::tel2; ++col)
            champs[col - Colonne::prenom]->setText(en_qstring(trim(c.cellule(r, col))));
        ouvrir(QStringLiteral(" Modifier "));
        const std::string_view date = c.cellule(r, date_texte);
        jour->setText(en_qstring(trim(date.substr(0, 2))));
        choisir_valeur(mois, trim(date.size() > 3 ? date.substr(3) : std::string_view{}));
        choisir_valeur(action, trim(c.cellule(r, Colonne::action)));
        choisir_valeur(delai, trim(c.cellule(r, quand)));
        choisir_valeur(raison, trim(c.cellule(r, Colonne::raison)));
        const std::optional<std::chrono::year> a = c.annee(r);
        annee->setText(a ? QString::number(static_cast<int>(*a)) : QString());
        mois_choisi_ = true;
        mode_ = Mode::modif;
        carnet_->suivre(r);
        show();
    });
}

void EditeurFiche::abandonner()
{
    garder([this] {
        hide();
        mode_ = Mode::aucun;
        carnet_->suivre(0);
        emit ferme(false);
    });
}

void EditeurFiche::enregistrer()
{
    garder([this] {
        if (mode_ == Mode::aucun)
            return;
        auto refuser = [this](QWidget* champ, const QString& texte) {
            boites_->saisie(window(), texte);
            champ->setFocus();
        };
        if (vide(prenom->text()))
            return refuser(prenom, QStringLiteral("Veuillez préciser le prénom"));
        if (vide(jour->text()))
            return refuser(jour, QStringLiteral("Veuillez préciser le jour de naissance"));

        // The entry file holds Windows-1252 only: a text it cannot hold is
        // refused rather than stored altered.
        const std::pair<QWidget*, QString> textes[] = {
            {prenom, QStringLiteral("Le prénom")},    {nom, QStringLiteral("Le nom")},
            {email, QStringLiteral("L'e-mail")},      {tel1, QStringLiteral("Le téléphone 1")},
            {tel2, QStringLiteral("Le téléphone 2")}, {jour, QStringLiteral("Le jour de naissance")},
            {raison, QStringLiteral("La raison")},
        };
        for (const auto& [champ, nom_champ] : textes) {
            const QString texte = champ == raison ? raison->currentText() : static_cast<QLineEdit*>(champ)->text();
            const ConversionCp1252 conversion = en_texte(texte);
            if (!conversion.exacte())
                return refuser(
                    champ, QStringLiteral("%1 contient des caractères que le carnet ne peut pas "
                                          "enregistrer : %2")
                               .arg(nom_champ, QString::fromUcs4(conversion.refuses.data(),
                                                                 static_cast<qsizetype>(conversion.refuses.size()))));
        }

        const int mois_num = mois->currentIndex() + 1;
        const Texte jour_texte = octets(jour->text());
        const int numero_jour = entier(jour_texte);
        const QString nom_mois = mois->currentIndex() >= 0 ? mois->currentText() : QString();
        // No month chosen: no limit. There is no lower bound either.
        if (const int au_plus = jours_du_mois(mois_num); au_plus > 0 && numero_jour > au_plus)
            return refuser(jour, QStringLiteral("Il n'y a que %1 jours en %2").arg(QString::number(au_plus), nom_mois));

        // Optional: four digits from 1900 to this year.
        std::optional<std::chrono::year> annee_saisie;
        if (!annee->text().isEmpty()) {
            const std::chrono::year cette_annee = Date{std::chrono::floor<std::chrono::days>(horloge_())}.year();
            const Texte chiffres_annee = octets(annee->text());
            const std::optional<unsigned> n = chiffres_annee.size() == 4 ? chiffres(chiffres_annee) : std::nullopt;
            if (n)
                annee_saisie = std::chrono::year{static_cast<int>(*n)};
            if (!annee_saisie || !annee_admise(*annee_saisie, cette_annee))
                return refuser(annee, QStringLiteral("L'année doit être comprise entre %1 et %2")
                                          .arg(static_cast<int>(premiere_annee))
                                          .arg(static_cast<int>(cette_annee)));
        }

        Carnet& c = carnet_->carnet();
        // An entry modified that another machine's change took away from
        // the book comes back as an entry: nothing typed is lost.
        const bool nouvelle = mode_ == Mode::ajout || carnet_->ligne_suivie() == 0;
        if (nouvelle && c.plein()) {
            boites_->saisie(window(),
                            QStringLiteral("Le carnet est plein : %1 entrées au plus").arg(Carnet::max_entrees));
            return;
        }
        const int cible = nouvelle ? carnet_->modele()->ligne_pour_ajout() : carnet_->ligne_suivie();
        c.remplir_ligne(cible, octets(prenom->text()), octets(nom->text()), octets(email->text()), octets(tel1->text()),
                        octets(tel2->text()), jour_texte, mois_num, octets(nom_mois), octets(action->currentText()),
                        octets(delai->currentText()), octets(raison->currentText()));
        // A new entry without a year takes that of an entry alike, if any;
        // an entry modified shows its year, so an empty field takes it away.
        if (annee_saisie || mode_ == Mode::modif)
            c.fixer_annee(cible, annee_saisie);
        carnet_->modele()->ligne_ecrite(cible);

        // From here on the entry is in the book: should the save fail, the
        // panel stays open on that entry, so that a second "Ok" writes it
        // again in place instead of adding it twice.
        mode_ = Mode::modif;
        carnet_->suivre(cible);
        setTitle(QStringLiteral(" Modifier "));
        const Reprise reprise = carnet_->reprendre();
        carnet_->trier();
        carnet_->sauver(reprise);

        hide();
        mode_ = Mode::aucun;
        carnet_->suivre(0);
        emit ferme(true);
    });
}

void EditeurFiche::raison_choisie()
{
    garder([this] {
        aussi_fete->hide();
        if (mode_ == Mode::aucun || raison->currentText() != en_qstring(raisons[1]))
            return;
        // Nothing the user typed or chose is overwritten.
        if (!vide(jour->text()) || mois_choisi_)
            return;
        const auto dates = fetes_->fetes(octets(prenom->text()));
        if (dates.empty())
            return;
        jour->setText(QString::number(static_cast<unsigned>(dates.front().day())));
        mois->setCurrentIndex(static_cast<int>(static_cast<unsigned>(dates.front().month())) - 1);
        if (const Texte autres = autres_fetes(dates); !autres.empty()) {
            aussi_fete->setText(en_qstring(autres));
            aussi_fete->adjustSize();
            aussi_fete->show();
        }
    });
}

bool EditeurFiche::filtrer_jour(const QKeyEvent& touche) const
{
    switch (touche.key()) {
    case Qt::Key_Backspace: return true;
    // Keys that type no character: moving, deleting forward, leaving.
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return true;
    default: break;
    }
    const QString texte = touche.text();
    if (texte.isEmpty())
        return true;
    const QChar c = texte.front();
    if (c == u'\b' || c == u'.')
        return true;
    if (c >= u'0' && c <= u'9')
        return jour->text().size() < 2;
    // Letters, and the control characters of Ctrl+C, Ctrl+V and Ctrl+X.
    return false;
}

bool EditeurFiche::touche_entree(QObject* objet)
{
    if (auto* bouton = qobject_cast<QPushButton*>(objet); bouton && bouton->isVisible() && bouton->isEnabled()) {
        bouton->click();
        return true;
    }
    if (isVisible()) {
        valider->click();
        return true;
    }
    return false;
}

bool EditeurFiche::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        const auto& touche = static_cast<const QKeyEvent&>(*evenement);
        if (touche.key() == Qt::Key_Return || touche.key() == Qt::Key_Enter)
            return touche_entree(objet);
        if (objet == jour)
            return !filtrer_jour(touche);
    }
    return QGroupBox::eventFilter(objet, evenement);
}

} // namespace rappelune
