#include "fenetre_essai.h"

#include "avis.h"
#include "dialogue_ajouts.h"
#include "prochaines_dates.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace rappelune {

namespace {

// The controls Tab visits from `depart`, in order, until it comes back to
// it; stops after `limite` presses should it never come back.
QList<QWidget*> tour_de_tab(QWidget* depart, int limite = 40)
{
    // Waited for as the application sees it: a dialog counts as active while
    // its owner is.
    QWidget* fenetre = depart->window();
    fenetre->activateWindow();
    if (!QTest::qWaitFor([fenetre] { return QApplication::activeWindow() == fenetre; }))
        return {};
    depart->setFocus(Qt::TabFocusReason);
    QList<QWidget*> vus{QApplication::focusWidget()};
    for (int i = 0; i < limite; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        if (w == vus.constFirst())
            break;
        vus << w;
    }
    return vus;
}

// The controls' names, in order, so that a failure shows them all.
QString noms(const QList<QWidget*>& widgets)
{
    QStringList n;
    for (const QWidget* w : widgets)
        n << (!w                         ? QStringLiteral("(none)")
              : w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName());
    return n.join(QLatin1Char(' '));
}

// The mnemonic letter of a text ("&Importer" gives "i"), empty for none.
QString mnemonique(const QString& texte)
{
    const QKeySequence touche = QKeySequence::mnemonic(texte);
    return touche.isEmpty() ? QString() : touche.toString().remove(QStringLiteral("Alt+")).toLower();
}

// The letters that repeat among the mnemonics of `textes`, with the texts
// that share them.
QStringList doubles(const QStringList& textes)
{
    QMultiMap<QString, QString> par_lettre;
    for (const QString& t : textes)
        if (const QString m = mnemonique(t); !m.isEmpty())
            par_lettre.insert(m, t);
    QStringList d;
    for (const QString& lettre : par_lettre.uniqueKeys())
        if (par_lettre.count(lettre) > 1) {
            QStringList memes = par_lettre.values(lettre);
            memes.sort();
            d << lettre + QStringLiteral(": ") + memes.join(QStringLiteral(", "));
        }
    return d;
}

// What Alt reaches in a window, outside its menus: the menu bar's titles,
// buttons, group boxes and the labels that lead to a control.
QStringList textes_a_mnemonique(const QWidget* fenetre)
{
    QStringList textes;
    if (const auto* barre = fenetre->findChild<QMenuBar*>())
        for (const QAction* a : barre->actions())
            textes << a->text();
    for (const QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
        textes << b->text();
    for (const QGroupBox* g : fenetre->findChildren<QGroupBox*>())
        textes << g->title();
    for (const QLabel* l : fenetre->findChildren<QLabel*>())
        if (l->buddy())
            textes << l->text();
    return textes;
}

// Every item of a menu and of its submenus, & kept, by menu.
void menus(const QMenu* menu, QList<const QMenu*>& liste)
{
    liste << menu;
    for (const QAction* a : menu->actions())
        if (a->menu())
            menus(a->menu(), liste);
}

QList<const QMenu*> menus_de(const QMenuBar* barre)
{
    QList<const QMenu*> liste;
    for (const QAction* a : barre->actions())
        if (a->menu())
            menus(a->menu(), liste);
    return liste;
}

std::vector<Proposition> deux_propositions()
{
    std::vector<Proposition> p(2);
    p[0].ligne[prenom] = "Marie";
    p[0].ligne[nom] = "Durand";
    p[1].ligne[prenom] = "Paul";
    p[1].ligne[nom] = "Roy";
    p[1].cochee = false;
    p[1].motif = Proposition::Motif::deja_dans_le_carnet;
    return p;
}

} // namespace

class TestClavier : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        e_ = std::make_unique<FenetreEssai>();
        e_->stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3},
                     {.prenom = "Paul", .nom = "Roy", .jour = "1", .mois = 2}});
        FenetrePrincipale& f = e_->ouvrir();
        f.show();
        // The first paint gives the window the keyboard once more.
        QTRY_VERIFY(!f.premier_dessin());
        QVERIFY(QTest::qWaitForWindowActive(&f));
    }
    void cleanup() { e_.reset(); }

    void tabSortDeLaGrilleEtFaitLeTour();
    void tabDansLesDialogues();
    void echapFermeLesDialoguesEtLesFenetres();
    void echapFermeLesBoites();
    void mnemoniquesUniques();
    void menuIconeDansLesMenus();
    void fermerLesAvisAuClavier();

private:
    std::unique_ptr<FenetreEssai> e_;
};

// Without the panel, then with it: each control once, as they read, and
// Tab out of the grid at once however many cells it has.
void TestClavier::tabSortDeLaGrilleEtFaitLeTour()
{
    FenetrePrincipale& f = *e_->f;
    f.selectionner(1);
    QVERIFY(!f.grille->tabKeyNavigation());
    QCOMPARE(noms(tour_de_tab(f.grille)), QStringLiteral("grille ajouter modifier supprimer"));
    // Shift+Tab goes back out of the grid as well.
    f.grille->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.grille, Qt::Key_Backtab);
    QCOMPARE(noms({QApplication::focusWidget()}), QStringLiteral("supprimer"));

    f.ajouter->click();
    // The day field comes before the month list, as it always has; the
    // editable reason list takes the focus in its text.
    QCOMPARE(noms(tour_de_tab(f.grille)),
             QStringLiteral("grille prenom nom email tel1 tel2 jour mois annee action delai raison valider annuler"));
}

void TestClavier::tabDansLesDialogues()
{
    FenetrePrincipale& f = *e_->f;
    f.item_prochaines->trigger();
    ProchainesDates* p = f.prochaines_dates();
    QVERIFY(p);
    QVERIFY(QTest::qWaitForWindowActive(p));
    QVERIFY(p->liste->isVisible());
    QVERIFY(!p->liste->tabKeyNavigation());
    QCOMPARE(noms(tour_de_tab(p->periode)), QStringLiteral("periode liste"));


    DialogueAjouts d(QStringLiteral("Ajouter les fêtes"), deux_propositions(), 10, QStringLiteral("&Ajouter"), &f);
    d.accepter->setObjectName(QStringLiteral("accepter"));
    d.annuler->setObjectName(QStringLiteral("annuler"));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QVERIFY(!d.table->tabKeyNavigation());
    QCOMPARE(noms(tour_de_tab(d.table)), QStringLiteral("table delai accepter annuler"));
    // Space on the current line checks it, without a mouse.
    d.table->setFocus();
    d.table->setCurrentIndex(d.modele()->index(1, ModelePropositions::coche));
    QTest::keyClick(d.table, Qt::Key_Space);
    QCOMPARE(d.modele()->nb_cochees(), 2);
}

void TestClavier::echapFermeLesDialoguesEtLesFenetres()
{
    FenetrePrincipale& f = *e_->f;
    f.item_prochaines->trigger();
    QPointer<ProchainesDates> p = f.prochaines_dates();
    QVERIFY(QTest::qWaitForWindowActive(p));
    QTest::keyClick(p->liste, Qt::Key_Escape);
    QTRY_VERIFY(!p);

    DialogueAjouts d(QStringLiteral("Importer des contacts"), deux_propositions(), 10, QStringLiteral("&Importer"),
                     &f);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(d.table, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));

    f.afficher("Anniversaire de Marie Durand le mercredi 5 Mars.", "Envoyer un e-mail à ", "m@exemple.fr", "");
    auto* avis = f.findChild<FenetreAvis*>();
    QVERIFY(avis && avis->isVisible());
    QTest::keyClick(avis, Qt::Key_Escape);
    QVERIFY(!avis->isVisible());
    // The main window has no cancel: Escape leaves the panel open.
    f.ajouter->click();
    QTest::keyClick(f.editeur->prenom, Qt::Key_Escape);
    QVERIFY(f.editeur->isVisible());
}

// The real boxes, answered by Escape as soon as they show.
void TestClavier::echapFermeLesBoites()
{
    Boites boites;
    QStringList fermees;
    auto echap = [&fermees] {
        QTimer::singleShot(0, [&fermees] {
            if (QWidget* boite = QApplication::activeModalWidget()) {
                fermees << boite->windowTitle();
                QTest::keyClick(boite, Qt::Key_Escape);
            }
        });
    };
    echap();
    boites.saisie(e_->f.get(), QStringLiteral("Veuillez préciser le prénom"));
    echap();
    boites.erreur(e_->f.get(), QStringLiteral("Le fichier n'a pas pu être écrit"));
    echap();
    boites.information(e_->f.get(), QStringLiteral("A propos"), QStringLiteral("Rappelune v 1.0"));
    echap();
    QVERIFY(!boites.question(e_->f.get(), QStringLiteral("Confirmation"), QStringLiteral("Fermer ?")));
    QCOMPARE(fermees, QStringList({"Erreur", "Rappelune", "A propos", "Confirmation"}));
}

void TestClavier::mnemoniquesUniques()
{
    FenetrePrincipale& f = *e_->f;
    // Every control present, shown or not.
    QCOMPARE(doubles(textes_a_mnemonique(&f)), QStringList());
    for (const QMenu* menu : menus_de(f.barre_menus)) {
        QStringList textes;
        for (const QAction* a : menu->actions())
            textes << a->text();
        QVERIFY2(doubles(textes).isEmpty(), qPrintable(menu->title() + ": " + doubles(textes).join("; ")));
    }
    f.item_prochaines->trigger();
    QCOMPARE(doubles(textes_a_mnemonique(f.prochaines_dates())), QStringList());
    for (const QString& bouton : {QStringLiteral("&Importer"), QStringLiteral("&Ajouter")}) {
        DialogueAjouts d(QStringLiteral("Dialogue"), deux_propositions(), 10, bouton, &f);
        QCOMPARE(doubles(textes_a_mnemonique(&d)), QStringList());
    }
    // The check itself finds a repeated letter.
    QCOMPARE(doubles({"&Fichier", "Ajouter les &fêtes...", "&Options"}),
             QStringList({"f: &Fichier, Ajouter les &fêtes..."}));
}

// A panel's icon is no keyboard route: what its menu does, the window's
// menus do too. "Restaurer" is left out: the window whose menus would hold
// it is the hidden one; a second start of the program brings it back.
void TestClavier::menuIconeDansLesMenus()
{
    FenetrePrincipale& f = *e_->f;
    QStringList textes_menus;
    for (const QMenu* menu : menus_de(f.barre_menus))
        for (const QAction* a : menu->actions())
            textes_menus << QString(a->text()).remove(QLatin1Char('&'));
    QStringList manquants;
    for (const QAction* a : f.menu_icone->actions())
        if (a != f.icone_restaurer && !textes_menus.contains(QString(a->text()).remove(QLatin1Char('&'))))
            manquants << a->text();
    QCOMPARE(manquants, QStringList());

    // "Réduire" without a notification area (offscreen has none): into the
    // taskbar, not hidden for good.
    QVERIFY(!f.icone_zone()->disponible());
    f.item_reduire->trigger();
    QTRY_VERIFY(f.isMinimized());
    QVERIFY(f.isVisible());
}

void TestClavier::fermerLesAvisAuClavier()
{
    FenetrePrincipale& f = *e_->f;
    f.nouvelle_pile();
    f.afficher("Anniversaire de Marie Durand le mercredi 5 Mars.", "Envoyer un e-mail à ", "m@exemple.fr", "");
    f.afficher("Fête de Paul Roy le jeudi 6 Mars.", "", "", "");
    const QList<FenetreAvis*> avis = f.findChildren<FenetreAvis*>();
    QCOMPARE(avis.size(), 2);
    QVERIFY(avis[0]->isVisible() && avis[1]->isVisible());
    QCOMPARE(f.item_fermer_avis->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    // Offscreen activates every window it shows; a desktop leaves the
    // keyboard where it was (see the desktop tests).
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!avis[0]->isVisible() && !avis[1]->isVisible());
    QCOMPARE(f.nb_avis(), 2);
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestClavier)
#include "clavier_test.moc"
