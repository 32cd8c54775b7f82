/*
 * Runs the main window's behaviour through Qt Test: start-up, layout, menus, sorting, closing, and
 * the daily check that raises notices. A test builds its own FenetreEssai, so folder, clock and
 * recorded boxes are not shared between tests. The usual path is to put files in the folder, call
 * ouvrir() so that the window reads them, trigger an action or call verifier_jour(), then compare
 * the window, the files and the recorded boxes. Files that matter at start have to exist before
 * ouvrir(), while obstacles to a later write are put in place after it. Book rows count from 1
 * because row 0 holds the titles, whereas rows of the grid's model count from 0.
 */
#include "fenetre_essai.h"

#include "avis.h"
#include "stockage/reglages.h"

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace rappelune {

using namespace std::chrono;

namespace {

// Three entries whose date, first-name, last-name and e-mail orders all differ.
void stocker_trois(FenetreEssai& e)
{
    // The entries are stored in first-name order, Anne, Bea, Carl. By date they become Bea (2
    // January), Carl (15 June), Anne (9 December); by last name Carl, Bea, Anne; by e-mail Anne,
    // Carl, Bea. The expected strings in both data tables depend on these values, so a changed
    // field here means new expectations there.
    e.stocker({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12, .email = "a@x"},
               {.prenom = "Bea", .nom = "Martin", .jour = "2", .mois = 1, .email = "c@x"},
               {.prenom = "Carl", .nom = "Adam", .jour = "15", .mois = 6, .email = "b@x"}});
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table for the slot of the same name, which then runs once per row.
class TestFenetrePrincipale : public QObject {
    Q_OBJECT

private slots:
    void demarrage_data();
    void demarrage();
    void demarrageSansFichier();
    void demarrageFichierIllisible();
    void disposition();
    void etiquettesEtOrdreClavier();
    void menus();
    void grilleSansEditionSurPlace();
    void tri_data();
    void tri();
    void triSansSauvegardeEtRedemarrage();
    void triEchecEcriture();
    void aPropos();
    void quitterFermeLaFenetre();
    void minuterieEtAvis();
    void avisDeTaillesDiverses();
    void minuterieEchecEcriture();
};

// ordre_tri.txt at start: the order of the rows and the mark.
void TestFenetrePrincipale::demarrage_data()
{
    // The column names and types must match the QFETCH lines of demarrage(), since the values are
    // looked up by name at run time.
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<int>("ordre");
    QTest::addColumn<QString>("marque");
    QTest::addColumn<QString>("prenoms");
    // A null byte array stands for "no file at all", which demarrage() tells apart from content
    // with isNull(). The expected result is the date order.
    QTest::newRow("absent") << QByteArray() << 0 << "tri_date" << "Bea Carl Anne";
    QTest::newRow("0") << QByteArray("0\r\n") << 0 << "tri_date" << "Bea Carl Anne";
    QTest::newRow("1") << QByteArray("1\r\n") << 1 << "tri_prenom" << "Anne Bea Carl";
    QTest::newRow("2") << QByteArray("2\r\n") << 2 << "tri_nom" << "Carl Bea Anne";
    QTest::newRow("3") << QByteArray("3\r\n") << 3 << "tri_email" << "Anne Carl Bea";
    // Content that is not a number falls back to order 0, the same result as a missing file, and
    // raises no box.
    QTest::newRow("illisible") << QByteArray("x\r\n") << 0 << "tri_date" << "Bea Carl Anne";
}

void TestFenetrePrincipale::demarrage()
{
    QFETCH(QByteArray, fichier);
    QFETCH(int, ordre);
    QFETCH(QString, marque);
    QFETCH(QString, prenoms);

    // The order of steps matters: the window reads the entries, the sort order and the last check
    // date while it is being built, so all three are put in the folder before ouvrir().
    FenetreEssai e;
    stocker_trois(e);
    if (!fichier.isNull())
        e.ecrire(nom_ordre_tri, fichier.toStdString());
    // The day before the fixed clock's 3 March 2025. Finding 2 March again in date_verif() below
    // shows that the date was read from the file and that opening the window does not itself run
    // the daily check, which would have moved it to 3 March.
    e.ecrire(nom_date_verif, "02/03/2025\r\n");
    FenetrePrincipale& f = e.ouvrir();

    QCOMPARE(f.ordre_tri(), ordre);
    QCOMPARE(QString::fromStdString(FenetreEssai::prenoms(f.carnet())), prenoms);
    // The model leaves out the title row: three entries give 3 rows here but 4 in the book. Model
    // row 0 is therefore book row 1, the first name in the expected string.
    QCOMPARE(f.grille->model()->rowCount(), 3);
    QCOMPARE(f.grille->model()->index(0, prenom).data().toString(), prenoms.section(' ', 0, 0));
    for (QAction* a : {f.tri_date, f.tri_prenom, f.tri_nom, f.tri_email})
        QCOMPARE(a->isChecked(), a->objectName() == marque);
    // isHidden() tells whether a widget was hidden explicitly. isVisible() would be false for all
    // of these, because this test does not show the window.
    QVERIFY(!f.modifier->isHidden());
    QVERIFY(!f.supprimer->isHidden());
    QVERIFY(!f.ajouter->isHidden());
    QVERIFY(f.editeur->isHidden());
    QCOMPARE(f.date_verif(), Date(year{2025} / March / 2));
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);
    // With entries in the book, the first one is current from the start, counted as a book row.
    QCOMPARE(f.ligne_courante(), 1);
    QVERIFY(e.boites.montrees.empty());
}

void TestFenetrePrincipale::demarrageSansFichier()
{
    // One start without usable entries; nom identifies the case in the messages of the QVERIFY2
    // checks.
    struct Cas {
        const char* nom;
        const char* dates; // nullptr: no entry file
    };
    // A missing file, an empty one and one of three bytes must all give the same empty book
    // without an error box. Only a file that cannot be read at all is reported, as
    // demarrageFichierIllisible() shows.
    for (const Cas& cas : {Cas{"no file", nullptr}, Cas{"empty file", ""}, Cas{"short file", "abc"}}) {
        FenetreEssai e;
        if (cas.dates)
            e.ecrire(nom_fichier_dates, cas.dates);
        FenetrePrincipale& f = e.ouvrir();
        // Titles and one empty row; only "Ajouter" can be used.
        QCOMPARE(f.carnet().RowCount(), 2);
        // The book keeps one blank row after its titles when it has no entry, so the model reports
        // 1 row, not 0. A row count alone therefore does not tell an empty book from one with a
        // single entry; the hidden "Modifier" and "Supprimer" buttons do.
        QCOMPARE(f.grille->model()->rowCount(), 1);
        for (int c = 0; c < nb_colonnes; ++c)
            QCOMPARE(f.grille->model()->index(0, c).data().toString(), QString());
        QVERIFY2(f.modifier->isHidden() && f.supprimer->isHidden(), cas.nom);
        QVERIFY(!f.ajouter->isHidden());
        QCOMPARE(f.ordre_tri(), 0);
        QVERIFY(f.tri_date->isChecked());
        // Without date_verif.txt the last check date is date_zero.
        QCOMPARE(f.date_verif(), date_zero);
        QVERIFY2(e.boites.montrees.empty(), cas.nom);
        QVERIFY(f.minuterie->isActive());
    }
}

// A dates.txt that cannot be read is moved aside and said once; the book
// starts empty and the next save cannot replace the user's file.
void TestFenetrePrincipale::demarrageFichierIllisible()
{
    FenetreEssai e;
    // A directory bearing the entry file's name exists but cannot be read as a file, which makes
    // the read fail without relying on access rights.
    std::filesystem::create_directory(e.repertoire() / nom_fichier_dates);
    FenetrePrincipale& f = e.ouvrir();
    // The box is raised while the window is being built, so it is already recorded when ouvrir()
    // returns. Its text has to give both names, the one that failed and the one the user will find
    // in the folder.
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    const Boite& b = e.boites.montrees.front();
    QCOMPARE(b.genre, Boite::Genre::erreur);
    QCOMPARE(b.titre, QStringLiteral("Rappelune"));
    QVERIFY2(b.texte.contains(QStringLiteral("« dates.txt »")), qPrintable(b.texte));
    QVERIFY2(b.texte.contains(QStringLiteral("« dates.txt.illisible »")), qPrintable(b.texte));
    QVERIFY(e.existe("dates.txt.illisible"));
    QVERIFY(f.modifier->isHidden());
    QCOMPARE(f.carnet().RowCount(), 2);
}

void TestFenetrePrincipale::disposition()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    // The window has to be on screen before sizes are compared, since Qt may settle geometry and
    // fonts only when a window is shown.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));

    QCOMPARE(f.windowTitle(), QStringLiteral("Rappelune"));
    QCOMPARE(f.centralWidget()->size(), QSize(794, 348));
    // Equal minimum and maximum sizes are what make the window fixed; the absent maximize button
    // goes with that.
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(f.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(f.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(f.font().pointSize(), 8);
    QCOMPARE(f.palette().color(QPalette::Window), QColor(255, 255, 153));

    QCOMPARE(f.grille->geometry(), QRect(0, 0, 795, 289));
    QCOMPARE(f.grille->palette().color(QPalette::Base), QColor(255, 255, 190));
    // Column 0 exists in the model with an empty title but is kept out of sight, so the visible
    // columns start at 1 and column numbers agree between book and grid.
    QVERIFY(f.grille->isColumnHidden(0));
    QCOMPARE(f.grille->columnWidth(0), 0);
    // Indexed by column number; the leading 0 keeps the positions aligned although the loop starts
    // at 1.
    const int largeurs[] = {0, 90, 90, 92, 90, 90, 70, 80, 80, 80};
    for (int c = 1; c < nb_colonnes; ++c)
        QCOMPARE(f.grille->columnWidth(c), largeurs[c]);
    QCOMPARE(f.grille->rowHeight(0), 16);
    QVERIFY(f.grille->verticalHeader()->isHidden());
    const char* titres_attendus[] = {"", "Prénom", "Nom", "E-mail", "Tel 1", "Tel 2", "Date", "Action", "Quand", "Raison"};
    for (int c = 0; c < nb_colonnes; ++c)
        QCOMPARE(f.grille->model()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(titres_attendus[c]));
    QCOMPARE(f.grille->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(f.grille->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);

    // Places are relative to the parent widget, so the fields' coordinates count from the editor
    // panel's corner. The panel spans y 216 to 344 and covers both the lower part of the grid (y 0
    // to 288) and the three buttons at y 304, which is why it starts hidden. A null texte marks a
    // widget that is not a button.
    const struct {
        QWidget* w;
        QRect place;
        const char* texte;
    } controles[] = {
        {f.ajouter, {215, 304, 105, 33}, "Ajouter"}, {f.modifier, {344, 304, 105, 33}, "Modifier"},
        {f.supprimer, {472, 304, 105, 33}, "Supprimer"}, {f.editeur, {8, 216, 777, 129}, nullptr},
        {f.editeur->prenom, {56, 20, 105, 21}, nullptr}, {f.editeur->nom, {56, 48, 105, 21}, nullptr},
        {f.editeur->email, {56, 76, 121, 21}, nullptr}, {f.editeur->tel1, {248, 20, 90, 21}, nullptr},
        {f.editeur->tel2, {248, 48, 90, 21}, nullptr}, {f.editeur->jour, {474, 48, 33, 21}, nullptr},
        {f.editeur->valider, {288, 96, 89, 25}, "Ok"}, {f.editeur->annuler, {408, 96, 89, 25}, "Annuler"},
    };
    // The cast to QPushButton relies on texte: a text may be given only for rows whose widget
    // really is a push button.
    for (const auto& c : controles) {
        QCOMPARE(c.w->geometry(), c.place);
        if (c.texte)
            QCOMPARE(static_cast<QPushButton*>(c.w)->text(), QString::fromUtf8(c.texte));
    }
    // The lists are filled when the window is built but nothing is chosen in them, hence the
    // current index of -1. Position 0 is a real choice, for instance January.
    const struct {
        QComboBox* l;
        QPoint place;
        int largeur;
        int nb;
    } listes[] = {{f.editeur->mois, {474, 20}, 87, 12}, {f.editeur->action, {650, 20}, 111, 4}, {f.editeur->delai, {650, 48}, 111, 5},
                  {f.editeur->raison, {650, 76}, 111, 3}};
    for (const auto& l : listes) {
        QCOMPARE(l.l->pos(), l.place);
        QCOMPARE(l.l->width(), l.largeur);
        QCOMPARE(l.l->count(), l.nb);
        QCOMPARE(l.l->currentIndex(), -1);
    }
    // List positions start at 0 and months at 1, so position 1 is February. FenetreEssai::saisir()
    // subtracts 1 from the month for the same reason.
    QCOMPARE(f.editeur->mois->itemText(1), QStringLiteral("Février"));
    QCOMPARE(f.editeur->action->itemText(1), QStringLiteral("Téléphoner à Tel 1"));
    QCOMPARE(f.editeur->delai->itemText(0), QStringLiteral("Le jour même"));
    QCOMPARE(f.editeur->raison->itemText(1), QStringLiteral("Fête"));
    QVERIFY(f.editeur->raison->isEditable());
    QVERIFY(!f.editeur->mois->isEditable() && !f.editeur->action->isEditable() && !f.editeur->delai->isEditable());

    // Outside tools find the controls by their names.
    for (const char* nom : {"grille", "ajouter", "editeur", "jour", "raison", "valider", "minuterie", "tri_nom", "item_a_propos"})
        QVERIFY2(f.findChild<QObject*>(QString::fromLatin1(nom)), nom);
    // In milliseconds: the timer fires once a minute.
    QCOMPARE(f.minuterie->interval(), 60000);
    QVERIFY(f.minuterie->isActive());
}

void TestFenetrePrincipale::etiquettesEtOrdreClavier()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    // The top of each label lies 4 pixels below the top of its field, as with "Prénom :" at y 24
    // beside a field at y 20. A field moved in disposition() needs its label moved here.
    const struct {
        QLabel* etiquette;
        QWidget* champ;
        const char* texte;
        QPoint place;
    } etiquettes[] = {
        {f.editeur->etiquette_prenom, f.editeur->prenom, "Prénom :", {8, 24}},  {f.editeur->etiquette_nom, f.editeur->nom, "Nom :", {8, 52}},
        {f.editeur->etiquette_email, f.editeur->email, "E-mail :", {8, 80}},  {f.editeur->etiquette_tel1, f.editeur->tel1, "Tél 1 :", {212, 24}},
        {f.editeur->etiquette_tel2, f.editeur->tel2, "Tél 2 :", {212, 52}}, {f.editeur->etiquette_jour, f.editeur->jour, "Jour de naissance :", {376, 52}},
        {f.editeur->etiquette_mois, f.editeur->mois, "Mois de naissance :", {376, 24}}, {f.editeur->etiquette_action, f.editeur->action, "Action :", {600, 24}},
        {f.editeur->etiquette_delai, f.editeur->delai, "Quand :", {600, 52}},   {f.editeur->etiquette_raison, f.editeur->raison, "Raison :", {600, 80}},
    };
    // The buddy link carries two things: the keyboard route from label to field, and the relation
    // that assistive technology reads. Both ends are checked, and for line edits also the spoken
    // name, which has to equal the label's text.
    for (const auto& l : etiquettes) {
        QCOMPARE(l.etiquette->text(), QString::fromUtf8(l.texte));
        QCOMPARE(l.etiquette->buddy(), l.champ);
        QCOMPARE(l.etiquette->pos(), l.place);
        // Assistive technology finds the label through the field.
        QAccessibleInterface* champ = QAccessible::queryAccessibleInterface(l.champ);
        // The pointer is null when Qt has no accessible interface for the widget, so it is tested
        // before use.
        QVERIFY(champ);
        bool etiquete = false;
        for (const auto& [autre, relation] : champ->relations(QAccessible::Label))
            etiquete = etiquete || autre->object() == l.etiquette;
        QVERIFY2(etiquete, l.texte);
        if (qobject_cast<QLineEdit*>(l.champ))
            QCOMPARE(champ->text(QAccessible::Name), QString::fromUtf8(l.texte));
    }

    // The day field comes before the month list although it sits below it.
    const QWidget* attendu[] = {f.grille, f.ajouter, f.editeur->prenom, f.editeur->nom, f.editeur->email, f.editeur->tel1, f.editeur->tel2, f.editeur->jour,
                                f.editeur->mois, f.editeur->action, f.editeur->delai, f.editeur->raison, f.editeur->valider, f.editeur->annuler, f.modifier, f.supprimer};
    // The focus chain is a ring that also contains hidden widgets and internal ones, such as the
    // grid's own parts. The walk starts after the grid, keeps the expected widgets and stops on
    // coming back to the grid. The limit of 200 counts kept widgets and ends the loop if the ring
    // should repeat them without passing the grid.
    QList<const QWidget*> chaine;
    for (QWidget* w = f.grille->nextInFocusChain(); w != f.grille && chaine.size() < 200; w = w->nextInFocusChain())
        if (std::find(std::begin(attendu), std::end(attendu), w) != std::end(attendu))
            chaine.append(w);
    // The walk stops before adding its starting point, so the grid is put in front by hand.
    chaine.prepend(f.grille);
    QCOMPARE(chaine, QList<const QWidget*>(std::begin(attendu), std::end(attendu)));
}

void TestFenetrePrincipale::menus()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    QStringList barre;
    for (QAction* a : f.menuBar()->actions())
        barre << a->text();
    QCOMPARE(barre, (QStringList{"&Fichier", "&Affichage", "&Options", "?"}));

    // A separator has an empty text and so appears as "" in the lists below. It also takes up a
    // position, which is why index 3 is the separator of the first menu.
    auto textes = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            t << a->text();
        return t;
    };
    QCOMPARE(textes(f.menu_fichier),
             (QStringList{"&Importer des contacts...", "&Exporter vers un agenda...", "Ajouter les &fêtes...", "",
                          "&Quitter"}));
    // An empty text alone could also be an ordinary item without a label, so the type of the entry
    // is checked as well.
    QVERIFY(f.menu_fichier->actions().at(3)->isSeparator());
    QCOMPARE(textes(f.menu_affichage), (QStringList{"&Prochaines dates...", "Fermer les &avis", "", "&Réduire"}));
    QCOMPARE(f.item_prochaines->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(textes(f.menu_options), (QStringList{"Trier", "Démarrer dans la barre de tâche",
                                                  "Lancer à l'ouverture de session", "", "Emplacement du carnet..."}));
    QVERIFY(f.menu_options->actions().at(3)->isSeparator());
    QCOMPARE(textes(f.menu_trier), (QStringList{"Par date", "Par prénom", "Par nom", "Par E-mail"}));
    QCOMPARE(textes(f.menu_aide), QStringList{"&A propos..."});
    QCOMPARE(textes(f.menu_icone), (QStringList{"Quitter", "Restaurer", "Réduire"}));
    QVERIFY(f.item_demarrer->isCheckable());
    QVERIFY(!f.item_demarrer->isChecked());
}

void TestFenetrePrincipale::grilleSansEditionSurPlace()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12}});
    FenetrePrincipale& f = e.ouvrir();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The click needs viewport coordinates, which visualRect() gives once the grid has been laid
    // out on screen.
    const QRect cellule = f.grille->visualRect(f.grille->model()->index(0, prenom));
    QTest::mouseDClick(f.grille->viewport(), Qt::LeftButton, {}, cellule.center());
    QTest::keyClick(f.grille, Qt::Key_F2);
    // Qt's item views place an in-place editor as a child of the viewport, so finding no line edit
    // there means that neither the double click nor F2 opened one.
    QVERIFY(f.grille->viewport()->findChildren<QLineEdit*>().isEmpty());
    QVERIFY(!(f.grille->model()->flags(f.grille->model()->index(0, prenom)) & Qt::ItemIsEditable));
    QCOMPARE(f.carnet().cellule(1, prenom), "Anne");
}

// The four sort items: the order, the marks, "ordre_tri.txt".
void TestFenetrePrincipale::tri_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("ordre");
    QTest::addColumn<QString>("prenoms");
    QTest::newRow("date") << "tri_date" << 0 << "Bea Carl Anne";
    QTest::newRow("prenom") << "tri_prenom" << 1 << "Anne Bea Carl";
    QTest::newRow("nom") << "tri_nom" << 2 << "Carl Bea Anne";
    QTest::newRow("email") << "tri_email" << 3 << "Anne Carl Bea";
}

void TestFenetrePrincipale::tri()
{
    QFETCH(QString, item);
    QFETCH(int, ordre);
    QFETCH(QString, prenoms);

    FenetreEssai e;
    stocker_trois(e);
    // The starting order always differs from the one under test: 2 when the target is 1, otherwise
    // 1. Triggering the item then has to change the mark and the file, and a handler that did
    // nothing would be noticed.
    e.ecrire(nom_ordre_tri, ordre == 1 ? "2\r\n" : "1\r\n");
    FenetrePrincipale& f = e.ouvrir();
    // Row 2 is neither the default row 1 nor the last row. Going from first-name to date order it
    // holds Bea before and Carl after, so the index is what stays, not the entry.
    f.selectionner(2);

    f.findChild<QAction*>(item)->trigger();
    QCOMPARE(f.ordre_tri(), ordre);
    QCOMPARE(QString::fromStdString(FenetreEssai::prenoms(f.carnet())), prenoms);
    // The grid shows the new order at once; its current row keeps its index.
    QCOMPARE(f.grille->model()->index(0, prenom).data().toString(), prenoms.section(' ', 0, 0));
    QCOMPARE(f.ligne_courante(), 2);
    for (QAction* a : {f.tri_date, f.tri_prenom, f.tri_nom, f.tri_email})
        QCOMPARE(a->isChecked(), a->objectName() == item);
    QCOMPARE(e.lire(nom_ordre_tri), std::to_string(ordre) + "\r\n");
    QVERIFY(e.boites.montrees.empty());
}

void TestFenetrePrincipale::triSansSauvegardeEtRedemarrage()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12},
               {.prenom = "Bea", .nom = "Martin", .jour = "2", .mois = 1},
               {.prenom = "Carl", .nom = "Adam", .jour = "15", .mois = 6}});
    // Sorting changes only the table in memory and ordre_tri.txt; the entry file must stay the
    // same byte for byte.
    const std::string avant = e.lire(nom_fichier_dates);
    FenetrePrincipale& f = e.ouvrir();
    f.tri_nom->trigger();
    QCOMPARE(e.lire(nom_fichier_dates), avant);

    // ouvrir() destroys the previous window before it builds the next one, so f must not be used
    // from here on. The new window has to sort by last name on its own, as the stored entries are
    // still in their first order.
    FenetrePrincipale& g = e.ouvrir();
    QVERIFY(g.tri_nom->isChecked());
    QCOMPARE(FenetreEssai::prenoms(g.carnet()), "Carl Bea Anne");

    g.tri_date->trigger();
    QCOMPARE(e.lire(nom_ordre_tri), "0\r\n");
}

// "ordre_tri.txt" cannot be written: the standard error box, the table sorted
// and the mark moved all the same.
void TestFenetrePrincipale::triEchecEcriture()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12},
               {.prenom = "Bea", .nom = "Martin", .jour = "2", .mois = 1}});
    FenetrePrincipale& f = e.ouvrir();
    // A directory under the name of the temporary file blocks the write of the sort order. It is
    // created after ouvrir(), so the start itself is undisturbed.
    std::filesystem::create_directory(e.repertoire() / "ordre_tri.txt.tmp");
    f.tri_nom->trigger();
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::erreur);
    QCOMPARE(e.boites.derniere()->titre, QStringLiteral("Rappelune"));
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("Accès au fichier refusé."));
    QVERIFY(f.tri_nom->isChecked());
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Bea Anne");
    // An error box must not leave the minute timer stopped, or the daily checks would end with it.
    QVERIFY(f.minuterie->isActive());
}

void TestFenetrePrincipale::aPropos()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.item_a_propos->trigger();
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    const Boite& b = e.boites.montrees.front();
    QCOMPARE(b.genre, Boite::Genre::information);
    QCOMPARE(b.titre, QStringLiteral("A propos"));
    QCOMPARE(b.texte, QStringLiteral("Rappelune v 1.0\nRappel des anniversaires et des fêtes"));
}

void TestFenetrePrincipale::quitterFermeLaFenetre()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.show();
    int fermetures = 0;
    // Counting the signal, rather than noting that it came, also catches a close reported twice.
    // trigger() runs the slots before it returns, so the count can be read straight away.
    connect(&f, &FenetrePrincipale::fermee, this, [&] { ++fermetures; });
    f.item_quitter->trigger();
    QCOMPARE(fermetures, 1);
    QVERIFY(!f.isVisible());
}

// The timer's check raises one notice per entry due, stacked, and does
// nothing more the same day.
void TestFenetrePrincipale::minuterieEtAvis()
{
    FenetreEssai e;
    // On 3 March, Marie is due because position 2 of the delay list gives notice on the 3rd for a
    // birthday on the 5th. Paul is due on the day itself, with position 0. Zoé, also at position
    // 0, has to wait until the 4th.
    e.stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3, .email = "m@d.fr", .quand = 2},
               {.prenom = "Paul", .nom = "Roy", .jour = "3", .mois = 3, .action = 3},
               {.prenom = "Zoé", .nom = "Roy", .jour = "4", .mois = 3}});
    FenetrePrincipale& f = e.ouvrir();
    // The check is called directly, so the test does not have to wait a minute for the timer.
    f.verifier_jour();
    // The notices are separate windows on screen but remain children of the main window.
    // findChildren() lists them in the order they were created, which is what the indexes below
    // rely on.
    QList<FenetreAvis*> avis = f.findChildren<FenetreAvis*>();
    QCOMPARE(avis.size(), 2);
    QCOMPARE(f.nb_avis(), 2);
    // In table order, sorted by date: 3 March first, at the bottom.
    QCOMPARE(avis[0]->occasion->text(), QStringLiteral("Anniversaire de Paul Roy le lundi 3 Mars."));
    QCOMPARE(avis[1]->occasion->text(), QStringLiteral("Anniversaire de Marie Durand le mercredi 5 Mars."));
    QVERIFY(avis[0]->isWindow());
    // Screen y grows downwards, so the greater value belongs to the lower notice, the first one
    // raised.
    QVERIFY(avis[0]->y() > avis[1]->y());
    QCOMPARE(f.date_verif(), Date(year{2025} / March / 3));
    QCOMPARE(e.lire(nom_date_verif), "03/03/2025\r\n");

    f.verifier_jour();
    QCOMPARE(f.findChildren<FenetreAvis*>().size(), 2);

    // The next day starts a new stack at the bottom.
    e.maintenant += days{1};
    // The window's clock reads maintenant through a reference to the fixture, so adding a day
    // takes it to 4 March, when Zoé is due. nb_avis() counts the current day's stack, hence 1,
    // while the two earlier notices still exist and bring the children to 3.
    f.verifier_jour();
    QCOMPARE(f.nb_avis(), 1);
    QCOMPARE(f.findChildren<FenetreAvis*>().size(), 3);
}

// A notice as large as its text: the day's stack places each on the one
// below by its real size, a wrapped one as a short one.
void TestFenetrePrincipale::avisDeTaillesDiverses()
{
    FenetreEssai e;
    const QString long_nom = QStringLiteral("Dupont-Lefèvre de la Tour d'Auvergne et de Saint-Germain-des-Prés");
    // All three dates are equal, so the notices come in stored order, with the long text between
    // two short ones. The third notice then shows whether the stack used the real height of the
    // wrapped one.
    e.stocker({{.prenom = "Paul", .nom = "Roy", .jour = "3", .mois = 3},
               {.prenom = "Marie-Christine-Alexandra-Bénédicte de Montmorency-Laval", .nom = long_nom, .jour = "3",
                .mois = 3, .raison = "Anniversaire de mariage"},
               {.prenom = "Zoé", .nom = "Roy", .jour = "3", .mois = 3}});
    FenetrePrincipale& f = e.ouvrir();
    f.verifier_jour();
    const QList<FenetreAvis*> avis = f.findChildren<FenetreAvis*>();
    QCOMPARE(avis.size(), 3);
    // The available area leaves out task bars and the like; the notices have to fit inside it.
    const QRect zone = f.screen()->availableGeometry();
    QCOMPARE(avis[0]->size(), QSize(312, 32));
    QVERIFY(avis[1]->occasion->wordWrap());
    QVERIFY(avis[1]->height() > 32);
    QVERIFY(avis[1]->width() < zone.width());
    for (int i = 0; i < avis.size(); ++i) {
        const QRect cadre = avis[i]->frameGeometry();
        QVERIFY(zone.contains(cadre));
        // One free column of pixels remains at the right edge of the area.
        QCOMPARE(cadre.right(), zone.right() - 1);
        // QRect::bottom() is the last row inside the rectangle, so this means frames that touch
        // without overlapping: if the lower one begins at y 700, the one above ends at 699.
        if (i > 0)
            QCOMPARE(cadre.bottom(), avis[i - 1]->frameGeometry().top() - 1);
    }
}

void TestFenetrePrincipale::minuterieEchecEcriture()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Paul", .nom = "Roy", .jour = "3", .mois = 3}});
    FenetrePrincipale& f = e.ouvrir();
    // The same obstacle as for the sort order, here for the date of the last check. The notice
    // must appear even though that date cannot be saved.
    std::filesystem::create_directory(e.repertoire() / "date_verif.txt.tmp");
    f.verifier_jour();
    QCOMPARE(f.findChildren<FenetreAvis*>().size(), 1);
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("Accès au fichier refusé."));
    QVERIFY(f.minuterie->isActive());
    // A second check on the same day adds no further box although the write failed; otherwise the
    // user would get the error again every minute.
    f.verifier_jour();
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestFenetrePrincipale)
#include "fenetre_principale_test.moc"
