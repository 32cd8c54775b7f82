/*
 * Drives the entry panel of the main window from the outside: fields are filled, buttons clicked
 * or keys sent, then four things are compared, namely the recorded message boxes, the table in
 * memory, the dates file on disk and the state of the panel. Each test builds its own
 * FenetreEssai, so nothing carries over from one to the next. The order of calls matters: a book
 * stored before ouvrir() is loaded by the window, while one stored after it is met only by the
 * next save. Entries are numbered from row 1 in the table but from 0 in the grid's model, so table
 * row r is model row r - 1.
 */
#include "fenetre_essai.h"

#include "texte/erreurs.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace rappelune {

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. There is no init() or cleanup() slot,
// so a new test has to create its own FenetreEssai.
class TestEditeur : public QObject {
    Q_OBJECT

private slots:
    void validation_data();
    void validation();
    void joursAcceptes();
    void erreurDeConversion();
    void filtreDuJour_data();
    void filtreDuJour();
    void collageNonFiltre();
    void ajoutDansLeCarnetVide();
    void ajoutTrieEtSauve();
    void annulerPendantAjout();
    void modifier();
    void modifierSansChangement();
    void reglesDesListes_data();
    void reglesDesListes();
    void modifierApresNouveauTri();
    void echecDeSauvegardePuisSecondOk();
    void carnetStockeRepris();
    void supprimer();
    void selectionMontreOuCacheLesBoutons();
    void caracteresHorsWindows1252_data();
    void caracteresHorsWindows1252();
    void texteTropLongPourLeFichier();
    void carnetPlein();
    void toucheEntreeEtEchap();
};

// "Ok" refuses in this order, names the field and changes nothing.
void TestEditeur::validation_data()
{
    // The values streamed into each row must follow the order and types of these columns, and
    // QFETCH finds them again by these names.
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("jour");
    QTest::addColumn<int>("numero_mois");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("champ");
    // Both fields are missing here, yet only the first name is reported, which fixes the order of
    // the checks.
    QTest::newRow("ni prénom ni jour") << "" << "" << 1 << "Veuillez préciser le prénom" << "prenom";
    // A first name made only of blanks, tab included, counts as missing.
    QTest::newRow("prénom blanc") << " \t " << "3" << 1 << "Veuillez préciser le prénom" << "prenom";
    QTest::newRow("sans jour") << "Anne" << "" << 1 << "Veuillez préciser le jour de naissance" << "jour";
    QTest::newRow("jour blanc") << "Anne" << "  " << 1 << "Veuillez préciser le jour de naissance" << "jour";
    // An entry has no year, so February goes up to 29 and 30 is the first day refused.
    QTest::newRow("30 février") << "Anne" << "30" << 2 << "Il n'y a que 29 jours en Février" << "jour";
    QTest::newRow("31 avril") << "Anne" << "31" << 4 << "Il n'y a que 30 jours en Avril" << "jour";
    QTest::newRow("31 novembre") << "Anne" << "31" << 11 << "Il n'y a que 30 jours en Novembre" << "jour";
    QTest::newRow("32 janvier") << "Anne" << "32" << 1 << "Il n'y a que 31 jours en Janvier" << "jour";
    QTest::newRow("32 août") << "Anne" << "32" << 8 << "Il n'y a que 31 jours en Août" << "jour";
    QTest::newRow("99 décembre") << "Anne" << "99" << 12 << "Il n'y a que 31 jours en Décembre" << "jour";
}

// Submits one faulty entry through the panel and checks that the refusal leaves no trace in the
// table or on disk.
void TestEditeur::validation()
{
    QFETCH(QString, prenom);
    QFETCH(QString, jour);
    QFETCH(int, numero_mois);
    QFETCH(QString, message);
    QFETCH(QString, champ);

    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    e.ajouter({.prenom = prenom, .nom = "Roy", .jour = jour, .mois = numero_mois});

    // Exactly one box: the first check that fails ends the validation, so a second fault in the
    // same entry is not announced.
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    const Boite& b = e.boites.montrees.front();
    QCOMPARE(b.genre, Boite::Genre::saisie);
    QCOMPARE(b.titre, QStringLiteral("Erreur"));
    QCOMPARE(b.texte, message);
    // The window's own focusWidget() remembers which child was given the focus even while the
    // window is not active, which QApplication::focusWidget() would not do.
    QCOMPARE(f.focusWidget()->objectName(), champ);
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::ajout);
    // isHidden() reads the control's own state. isVisible() would also be false whenever the
    // window itself is not shown.
    QVERIFY(!f.editeur->isHidden());
    // An empty book still has two rows, row 0 and the blank row 1, so a count of 2 means that no
    // row was added.
    QCOMPARE(f.carnet().RowCount(), 2);
    QVERIFY(!a_un_nom(f.carnet(), 1));
    QVERIFY(!e.existe(nom_fichier_dates));
}

// Checks how a day and a month become the sort key and the displayed date, including the lowest
// and highest days accepted.
void TestEditeur::joursAcceptes()
{
    // The key is the month then the day, two digits each: day " 7" in month 5 gives "0507". The
    // displayed date pads the day with a space to two characters, so "0" gives " 0 Mars", while
    // "00" is already wide enough and stays as typed.
    const struct {
        const char* jour;
        int mois;
        const char* cle;
        const char* date;
    } cas[] = {
        {"29", 2, "0229", "29 F\xe9" "vrier"}, {"0", 3, "0300", " 0 Mars"}, {"00", 3, "0300", "00 Mars"},
        {"31", 1, "0131", "31 Janvier"},     {"30", 4, "0430", "30 Avril"}, {" 7", 5, "0507", " 7 Mai"},
    };
    for (const auto& c : cas) {
        FenetreEssai e;
        FenetrePrincipale& f = e.ouvrir();
        e.ajouter({.prenom = "Anne", .jour = c.jour, .mois = c.mois});
        // The day is passed as the failure message because a plain loop, unlike a data table, does
        // not say which case failed.
        QVERIFY2(e.boites.montrees.empty(), c.jour);
        QCOMPARE(f.carnet().cellule(1, cle_date), c.cle);
        QCOMPARE(f.carnet().cellule(1, date_texte), c.date);
        QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);
    }
}

// A day that is not a whole number: the standard error box, nothing
// written, the panel open, no field focused.
void TestEditeur::erreurDeConversion()
{
    // None of these texts is blank, so they get past the check for a missing day and fail only
    // when converted to a number.
    for (const char* jour : {".", "1.", "3a"}) {
        FenetreEssai e;
        FenetrePrincipale& f = e.ouvrir();
        f.ajouter->click();
        e.saisir({.prenom = "Anne", .jour = QString::fromLatin1(jour), .mois = 3});
        // The focus is put on a field that has nothing to do with the fault, so that the check
        // below can tell that this error leaves it alone, unlike a validation refusal, which moves
        // it to the named field.
        f.editeur->email->setFocus();
        f.editeur->valider->click();
        QCOMPARE(e.boites.montrees.size(), std::size_t{1});
        const Boite& b = e.boites.montrees.front();
        QCOMPARE(b.genre, Boite::Genre::erreur);
        QCOMPARE(b.titre, QStringLiteral("Rappelune"));
        QCOMPARE(b.texte, QStringLiteral("'%1' n'est pas une valeur entière correcte.").arg(QString::fromLatin1(jour)));
        QCOMPARE(f.focusWidget(), f.editeur->email);
        QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::ajout);
        QVERIFY(!f.editeur->isHidden());
        QVERIFY(!a_un_nom(f.carnet(), 1));
        QVERIFY(!e.existe(nom_fichier_dates));
        // The window's timer must survive the error, otherwise its periodic work would stop after
        // one bad entry.
        QVERIFY(f.minuterie->isActive());
    }
}

// What typing leaves in the day field, from a text and an optional
// selection of all of it.
void TestEditeur::filtreDuJour_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<bool>("tout_selectionne");
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("apres");
    QTest::newRow("chiffre") << "" << false << int(Qt::Key_5) << "5" << "5";
    QTest::newRow("deuxième chiffre") << "1" << false << int(Qt::Key_7) << "7" << "17";
    // With two characters already there a further digit is dropped: "17" and "1" stay "17".
    QTest::newRow("troisième chiffre") << "17" << false << int(Qt::Key_1) << "1" << "17";
    // Selected text still counts towards the two characters, so the digit is dropped even though
    // it would have replaced the selection.
    QTest::newRow("troisième chiffre sur une sélection") << "17" << true << int(Qt::Key_1) << "1" << "17";
    // One selected character is under the limit, so the digit is let through and replaces it: "1"
    // becomes "2".
    QTest::newRow("chiffre sur une sélection d'un seul") << "1" << true << int(Qt::Key_2) << "2" << "2";
    QTest::newRow("point") << "" << false << int(Qt::Key_Period) << "." << ".";
    // The limit of two applies to digits only, so a point can still be added as a third character.
    QTest::newRow("point après deux") << "17" << false << int(Qt::Key_Period) << "." << "17.";
    QTest::newRow("retour arrière") << "17" << false << int(Qt::Key_Backspace) << "\b" << "1";
    // Backspace must work beyond two characters as well, or a text such as "17." could not be
    // corrected.
    QTest::newRow("retour arrière au-delà de deux") << "17." << false << int(Qt::Key_Backspace) << "\b" << "17";
    QTest::newRow("lettre") << "1" << false << int(Qt::Key_A) << "a" << "1";
    QTest::newRow("espace") << "1" << false << int(Qt::Key_Space) << " " << "1";
    QTest::newRow("moins") << "" << false << int(Qt::Key_Minus) << "-" << "";
    // The key code says nothing in this row and the next, so the filter has to decide from the
    // character itself.
    QTest::newRow("lettre accentuée") << "" << false << int(Qt::Key_unknown) << "é" << "";
    // Unicode classes this character as a digit, but the field takes only 0 to 9.
    QTest::newRow("chiffre arabe-indien") << "" << false << int(Qt::Key_unknown) << "٣" << "";
}

void TestEditeur::filtreDuJour()
{
    QFETCH(QString, avant);
    QFETCH(bool, tout_selectionne);
    QFETCH(int, touche);
    QFETCH(QString, texte);
    QFETCH(QString, apres);

    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    // setText() does not go through the key filter, which is how a starting text such as "17." can
    // be put in place.
    f.editeur->jour->setText(avant);
    if (tout_selectionne)
        f.editeur->jour->selectAll();
    // The text is sent along with the key code because keyClick() would derive it from the key,
    // which cannot give the accented letter or the Arabic-Indic digit.
    QTest::sendKeyEvent(QTest::Click, f.editeur->jour, Qt::Key(touche), texte, Qt::NoModifier);
    QCOMPARE(f.editeur->jour->text(), apres);
}

// The clipboard shortcuts do nothing in the day field; text pasted through
// the field's menu is not filtered, and "007" then passes as 7.
void TestEditeur::collageNonFiltre()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    // Three characters are chosen because typing could not produce them: the third digit would be
    // dropped.
    QGuiApplication::clipboard()->setText(QStringLiteral("007"));
    QTest::keyClick(f.editeur->jour, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.editeur->jour->text(), QString());

    f.editeur->jour->setText(QStringLiteral("12"));
    f.editeur->jour->selectAll();
    // A cut would change two things, the field and the clipboard, so both are checked afterwards.
    QTest::keyClick(f.editeur->jour, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f.editeur->jour->text(), QStringLiteral("12"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("007"));

    f.editeur->jour->clear();
    // Calls the paste slot directly, without a key event, so the key filter does not see the text.
    f.editeur->jour->paste();
    QCOMPARE(f.editeur->jour->text(), QStringLiteral("007"));
    f.editeur->prenom->setText(QStringLiteral("Anne"));
    // The month list counts from 0, so index 0 is January and gives "01" in the key.
    f.editeur->mois->setCurrentIndex(0);
    f.editeur->valider->click();
    QVERIFY(e.boites.montrees.empty());
    // In memory the key is the month "01" followed by the day as entered, "007", hence five
    // characters. The stored key has four, so reading the file back gives "0100".
    QCOMPARE(f.carnet().cellule(1, cle_date), "01007");
    QCOMPARE(e.sur_disque().cellule(1, cle_date), "0100");
}

// Follows one addition through all its stages: the panel opens, the row is filled, the file is
// written and the window returns to its first layout.
void TestEditeur::ajoutDansLeCarnetVide()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    QCOMPARE(f.editeur->title(), QStringLiteral(" Ajouter "));
    // The open panel takes 80 pixels from the grid, 289 down to 209. The height is checked again
    // once the panel has closed.
    QCOMPARE(f.grille->height(), 209);
    QVERIFY(f.ajouter->isHidden() && f.modifier->isHidden() && f.supprimer->isHidden());
    // Each list must start on its first item, whatever it showed before.
    for (QComboBox* l : {f.editeur->mois, f.editeur->action, f.editeur->delai, f.editeur->raison})
        QCOMPARE(l->currentIndex(), 0);
    QCOMPARE(f.editeur->raison->currentText(), QStringLiteral("Anniversaire"));
    e.saisir({.prenom = " Marie ", .nom = "Durand", .jour = "5", .mois = 3, .email = "m@d.fr", .tel1 = "01",
              .tel2 = "02", .action = 1, .quand = 2, .raison = "Fête"});
    f.editeur->valider->click();

    QVERIFY(e.boites.montrees.empty());
    // The cells come in column order: key, first name, name, e-mail, two telephones, date, action,
    // delay, reason. The blanks around " Marie " are gone, action 1 and delay 2 have become the
    // texts at those list positions, and accented letters are single Windows-1252 bytes.
    const Ligne attendue = {"0305", "Marie", "Durand", "m@d.fr", "01", "02", " 5 Mars",
                            "T\xe9l\xe9phoner \xe0 Tel 1", "2 jours avant", "F\xeate"};
    QCOMPARE(f.carnet().RowCount(), 2);
    QVERIFY(f.carnet().ligne(1) == attendue);
    QCOMPARE(f.grille->model()->index(0, date_texte).data().toString(), QStringLiteral(" 5 Mars"));
    // One entry takes 364 bytes whatever its texts, and a book without entries gives an empty
    // file, as the deletion test checks.
    QCOMPARE(e.lire(nom_fichier_dates).size(), std::size_t{364});
    QVERIFY(e.sur_disque().ligne(1) == attendue);
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);
    // Row 0 stands for no entry being edited, since entries start at row 1.
    QCOMPARE(f.editeur->ligne(), 0);
    QVERIFY(f.editeur->isHidden());
    QCOMPARE(f.grille->height(), 289);
    QVERIFY(!f.ajouter->isHidden() && !f.modifier->isHidden() && !f.supprimer->isHidden());
}

// Adds an entry whose date falls between two others and checks that table and file get the same
// order.
void TestEditeur::ajoutTrieEtSauve()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Bea", .jour = "2", .mois = 1}});
    FenetrePrincipale& f = e.ouvrir();
    // The keys are 0102 for Bea and 1209 for Anne, so row 2 is Anne here. Carl, with key 0615,
    // will take that row.
    f.selectionner(2);
    e.ajouter({.prenom = "Carl", .jour = "15", .mois = 6});
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Bea Carl Anne");
    QCOMPARE(FenetreEssai::prenoms(e.sur_disque()), "Bea Carl Anne");
    // The current row keeps its index, now on another entry.
    QCOMPARE(f.ligne_courante(), 2);
    QCOMPARE(f.grille->model()->rowCount(), 3);
}

// Fills the panel with an entry that would be valid, so that only the cancel can explain why
// nothing is added.
void TestEditeur::annulerPendantAjout()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}});
    // The raw bytes are kept, not the parsed entries, so any difference in the file would show.
    const std::string fichier = e.lire(nom_fichier_dates);
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    e.saisir({.prenom = "Carl", .jour = "15", .mois = 6});
    f.editeur->annuler->click();
    QCOMPARE(f.carnet().RowCount(), 2);
    QCOMPARE(e.lire(nom_fichier_dates), fichier);
    QVERIFY(f.editeur->isHidden());
    QCOMPARE(f.grille->height(), 289);
    QVERIFY(!f.ajouter->isHidden() && !f.modifier->isHidden() && !f.supprimer->isHidden());
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);
    // The fields keep their texts until the panel opens again.
    QCOMPARE(f.editeur->prenom->text(), QStringLiteral("Carl"));
}

// Opens an entry, checks that each cell reaches its field, then changes the date so that saving
// also moves the row.
void TestEditeur::modifier()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12, .email = "a@z", .quand = 1},
               {.prenom = "Bea", .nom = "Roy", .jour = "2", .mois = 1, .action = 2, .raison = "Fête"}});
    FenetrePrincipale& f = e.ouvrir();
    // Stored as Anne then Bea but sorted by date on opening, so Anne, in December, is row 2.
    f.selectionner(2);
    f.modifier->click();
    QCOMPARE(f.editeur->title(), QStringLiteral(" Modifier "));
    QCOMPARE(f.grille->height(), 209);
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::modif);
    QCOMPARE(f.editeur->ligne(), 2);
    QCOMPARE(f.editeur->prenom->text(), QStringLiteral("Anne"));
    QCOMPARE(f.editeur->nom->text(), QStringLiteral("Zola"));
    QCOMPARE(f.editeur->email->text(), QStringLiteral("a@z"));
    // The cell holds " 9 Décembre", and the padding blank must not reach the field.
    QCOMPARE(f.editeur->jour->text(), QStringLiteral("9"));
    QCOMPARE(f.editeur->mois->currentText(), QStringLiteral("Décembre"));
    QCOMPARE(f.editeur->delai->currentIndex(), 1);

    f.editeur->nom->setText(QStringLiteral("Zoulou"));
    f.editeur->jour->setText(QStringLiteral("1"));
    f.editeur->mois->setCurrentIndex(0);
    f.editeur->valider->click();
    QVERIFY(e.boites.montrees.empty());
    // Sorted by date: Anne, now on 1 January, comes first.
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Anne Bea");
    QCOMPARE(f.carnet().cellule(1, nom), "Zoulou");
    QCOMPARE(f.carnet().cellule(1, cle_date), "0101");
    QCOMPARE(f.carnet().cellule(1, date_texte), " 1 Janvier");
    // Still row 0 and two entries: the row was rewritten, not added a second time.
    QCOMPARE(f.carnet().RowCount(), 3);
    QCOMPARE(e.sur_disque().cellule(1, nom), "Zoulou");
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);
}

// "Ok" without a change gives the same cells back, but for texts the editor
// cannot bring back.
void TestEditeur::modifierSansChangement()
{
    FenetreEssai e;
    Carnet c;
    // The book is built cell by cell because the reason "Mariage" is not in the list. The literal
    // is split after \xe9 because the "c" that follows is itself a hexadecimal digit and would be
    // read as part of the escape.
    c.remplir_ligne(1, "Anne", "Zola", "", "", "", "9", 12, "D\xe9" "cembre", actions[0], delais[0], "Mariage");
    c.ajouter_ligne();
    c.remplir_ligne(2, "Bea", "Roy", "", "", "", "2", 1, "Janvier", actions[0], delais[0], " F\xeate ");
    c.ajouter_ligne();
    c.remplir_ligne(3, "Carl", "", "", "", "", "3", 1, "Janvier", actions[0], delais[0], "Anniversaire");
    // A lone blank in a telephone cell is one of the texts that do not come back: the panel
    // returns it empty.
    c.ecrire(3, tel1, " ");
    sauver(c, e.repertoire());
    FenetrePrincipale& f = e.ouvrir();
    // This has to be a copy, since the table it is compared with is rewritten in the loop.
    const Carnet avant = f.carnet();
    // Each "Ok" sorts again, but the dates do not change, so the rows stay Bea, Carl, Anne and r
    // meets each entry once.
    for (int r = 1; r <= 3; ++r) {
        f.selectionner(r);
        f.modifier->click();
        f.editeur->valider->click();
    }
    QVERIFY(e.boites.montrees.empty());
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Bea Carl Anne");
    // "Mariage" matches no item, so the panel opened on the first one and "Ok" wrote that back.
    QCOMPARE(f.carnet().cellule(3, raison), "Anniversaire");
    QCOMPARE(f.carnet().cellule(1, raison), "F\xeate");
    QCOMPARE(avant.cellule(2, tel1), " ");
    QCOMPARE(f.carnet().cellule(2, tel1), "");
    for (int r = 1; r <= 3; ++r)
        for (int col : {cle_date, prenom, nom, email, date_texte, action, quand}) {
            // A cell that held a single blank is expected empty. The reason and the first
            // telephone have their own checks above, so they are left out of the column list.
            const Texte attendu = avant.cellule(r, col) == " " ? "" : avant.cellule(r, col);
            QCOMPARE(f.carnet().cellule(r, col), attendu);
        }
}

// The lists that "Modifier" opens on, from the cells of the entry.
void TestEditeur::reglesDesListes_data()
{
    // The trailing underscores matter: QFETCH declares a local variable with the column's name,
    // and a plain "action" would hide the table column used in the test.
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("action_");
    QTest::addColumn<QByteArray>("quand_");
    QTest::addColumn<QByteArray>("raison_");
    // The positions are those of the month, action, delay and reason lists, in that order; the
    // array in the test must follow it.
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QString>("raison_montree");
    // Lists count from 0: Mars is 2, "Autre" 3, "4 jours avant" 4 and "Fête" 1.
    QTest::newRow("textes des listes") << QByteArray(" 5 Mars") << QByteArray("Autre") << QByteArray("4 jours avant")
                                << QByteArray("F\xeate") << QList<int>{2, 3, 4, 1} << "Fête";
    // Blanks around a text, and extra ones between day and month, are ignored before the lists are
    // searched.
    QTest::newRow("blancs autour") << QByteArray("05  Avril ") << QByteArray(" Autre ") << QByteArray(" 1 jour avant")
                                   << QByteArray("  Autre  ") << QList<int>{3, 3, 1, 2} << "Autre";
    // A text that is in no list selects the first item, not an empty choice.
    QTest::newRow("textes hors des listes") << QByteArray("12 Brumaire") << QByteArray("Courrier")
                                      << QByteArray("2 jours apres") << QByteArray("Mariage")
                                      << QList<int>{0, 0, 0, 0} << "Anniversaire";
    QTest::newRow("la casse compte") << QByteArray(" 1 mars") << QByteArray("autre") << QByteArray("le jour m\xeame")
                                 << QByteArray("anniversaire") << QList<int>{0, 0, 0, 0} << "Anniversaire";
    // An empty or blank cell gives -1, no item at all, unlike an unknown text, which gives 0. The
    // date " 1" has a day but no month after it.
    QTest::newRow("valeurs vides") << QByteArray(" 1") << QByteArray("") << QByteArray(" ") << QByteArray("")
                                  << QList<int>{-1, -1, -1, -1} << "";
}

// Writes the cells directly and opens the panel on them, since the panel itself could not produce
// most of these texts.
void TestEditeur::reglesDesListes()
{
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, action_);
    QFETCH(QByteArray, quand_);
    QFETCH(QByteArray, raison_);
    QFETCH(QList<int>, positions);
    QFETCH(QString, raison_montree);

    FenetreEssai e;
    Carnet c;
    // The key says January in each row of data while the date text varies, so a list standing on
    // Mars shows that the month is read from the text.
    c.ecrire(1, cle_date, "0101");
    c.ecrire(1, prenom, "Anne");
    c.ecrire(1, date_texte, date.toStdString());
    c.ecrire(1, action, action_.toStdString());
    c.ecrire(1, quand, quand_.toStdString());
    c.ecrire(1, raison, raison_.toStdString());
    sauver(c, e.repertoire());
    FenetrePrincipale& f = e.ouvrir();
    // A reason typed earlier is replaced.
    f.editeur->raison->setEditText(QStringLiteral("Noces"));
    f.modifier->click();
    const QComboBox* listes[] = {f.editeur->mois, f.editeur->action, f.editeur->delai, f.editeur->raison};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(listes[i]->currentIndex(), positions[i]);
    QCOMPARE(f.editeur->raison->currentText(), raison_montree);
    // The day is the first two characters of the date without blanks: " 5 Mars" gives "5", "05
    // Avril" keeps "05".
    QCOMPARE(f.editeur->jour->text(), QString::fromLatin1(date.left(2).trimmed()));
}

// The sort menu stays usable while an entry is being modified: "Ok" still
// writes into that entry wherever the new order moved it.
void TestEditeur::modifierApresNouveauTri()
{
    for (QString item : {"tri_prenom", "tri_nom", "tri_email", "tri_date"}) {
        FenetreEssai e;
        // Sorted by date, Bea is row 1. An ascending sort would put her at row 3 by first name and
        // row 2 by name, and leave her at row 1 by e-mail or date, so the orders cover both a row
        // that moves and one that stays.
        e.stocker({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12, .email = "c@x"},
                   {.prenom = "Bea", .nom = "Martin", .jour = "2", .mois = 1, .email = "a@x"},
                   {.prenom = "Carl", .nom = "Adam", .jour = "15", .mois = 6, .email = "b@x"},
                   {.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12, .email = "c@x"}});
        FenetrePrincipale& f = e.ouvrir();
        QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Bea Carl Anne Anne");
        f.selectionner(1); // Bea
        f.modifier->click();
        f.findChild<QAction*>(item)->trigger();
        f.editeur->nom->setText(QStringLiteral("Martineau"));
        f.editeur->valider->click();
        QVERIFY(e.boites.montrees.empty());

        const Carnet& c = f.carnet();
        QCOMPARE(c.RowCount(), 5);
        // The pairs are joined into one string and searched, so the check does not depend on the
        // order chosen.
        std::string noms;
        for (int r = 1; r < c.RowCount(); ++r)
            noms += c.cellule(r, prenom) + "=" + c.cellule(r, nom) + " ";
        for (const char* attendu : {"Bea=Martineau ", "Carl=Adam ", "Anne=Zola "})
            QVERIFY2(noms.find(attendu) != std::string::npos, noms.c_str());
        // The blank after "Martin" keeps "Martineau " from matching, so only a leftover of the old
        // name is found.
        QVERIFY2(noms.find("Martin ") == std::string::npos, noms.c_str());
    }
}

// A save that fails: the standard error box, the file on disk intact, the
// table changed, the panel open on the written entry; a second "Ok" writes
// it again in place, not a second time.
void TestEditeur::echecDeSauvegardePuisSecondOk()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Bea", .jour = "2", .mois = 1}});
    const std::string fichier = e.lire(nom_fichier_dates);
    FenetrePrincipale& f = e.ouvrir();
    // A directory with this name makes the save fail, because the file is written under that
    // temporary name first. The test removes it later to let the save succeed.
    const auto obstacle = e.repertoire() / "dates.txt.tmp";
    std::filesystem::create_directory(obstacle);

    e.ajouter({.prenom = "Carl", .jour = "15", .mois = 6});
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::erreur);
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("Accès au fichier refusé."));
    QCOMPARE(e.lire(nom_fichier_dates), fichier);
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Bea Carl Anne");
    QVERIFY(!f.editeur->isHidden());
    // The entry is already in the table although the file is not written, so the panel switches
    // from adding to modifying row 2, where the sort put Carl. Left in add mode, the next "Ok"
    // would insert him again.
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::modif);
    QCOMPARE(f.editeur->ligne(), 2);
    QCOMPARE(f.editeur->title(), QStringLiteral(" Modifier "));

    // Meanwhile a new order moves the entry.
    f.tri_prenom->trigger();
    // By first name the order is Anne, Bea, Carl, so the edited row must move from 2 to 3 with the
    // entry.
    QCOMPARE(f.editeur->ligne(), 3);
    // The obstacle is still there, so this attempt fails too; it shows that a repeated failure
    // adds no row.
    f.editeur->valider->click();
    QCOMPARE(e.boites.montrees.size(), std::size_t{2});
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Anne Bea Carl");

    std::filesystem::remove(obstacle);
    f.editeur->prenom->setText(QStringLiteral("Carla"));
    f.editeur->valider->click();
    // The count is still 2, so the save that succeeded showed no box.
    QCOMPARE(e.boites.montrees.size(), std::size_t{2});
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Anne Bea Carla");
    QCOMPARE(FenetreEssai::prenoms(e.sur_disque()), "Anne Bea Carla");
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);
    QVERIFY(f.editeur->isHidden());
}

// A book the program did not load (here none was there at start, and one
// came while it ran) is taken in by the next save, not replaced: the grid
// grows by its entries, the edited entry is followed, and the user is told,
// even when the save then fails. A second "Ok" does not take it in again.
void TestEditeur::carnetStockeRepris()
{
    FenetreEssai e;
    // The window must open before the book is stored: that is what makes it a book the program has
    // not loaded.
    FenetrePrincipale& f = e.ouvrir();
    e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Bea", .jour = "2", .mois = 1}});
    const auto obstacle = e.repertoire() / "dates.txt.tmp";
    std::filesystem::create_directory(obstacle);

    e.ajouter({.prenom = "Carl", .jour = "15", .mois = 6});
    // The order of the boxes counts: the news that entries were taken in comes first, then the
    // failure of the save.
    QCOMPARE(e.boites.montrees.size(), std::size_t{2});
    QCOMPARE(e.boites.montrees[0].genre, Boite::Genre::information);
    QCOMPARE(e.boites.montrees[0].titre, QStringLiteral("Rappelune"));
    // Only the stored entries are counted, so the message says 2 although the table now holds 3.
    QCOMPARE(e.boites.montrees[0].texte, QStringLiteral("Le fichier « dates.txt » a pu être lu : ses 2 fiches ont "
                                                        "été ajoutées à celles saisies depuis le démarrage."));
    QCOMPARE(e.boites.montrees[1].texte, QStringLiteral("Accès au fichier refusé."));
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Bea Carl Anne");
    QCOMPARE(f.grille->model()->rowCount(), 3);
    // Model row 1 is table row 2, so the grid has already followed the new order.
    QCOMPARE(f.grille->model()->index(1, prenom).data().toString(), QStringLiteral("Carl"));
    QCOMPARE(f.editeur->ligne(), 2);

    std::filesystem::remove(obstacle);
    f.editeur->prenom->setText(QStringLiteral("Carla"));
    f.editeur->valider->click();
    // No new box, and the three names on disk below show that the stored entries were not added
    // twice.
    QCOMPARE(e.boites.montrees.size(), std::size_t{2});
    QCOMPARE(FenetreEssai::prenoms(e.sur_disque()), "Bea Carla Anne");
    QVERIFY(f.editeur->isHidden());
}

// Deletes the only entry of a book, then one row at each position of a book of three.
void TestEditeur::supprimer()
{
    // The only entry: the blank row stays, "Modifier" and "Supprimer" hide.
    {
        FenetreEssai e;
        e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}});
        FenetrePrincipale& f = e.ouvrir();
        f.supprimer->click();
        QCOMPARE(f.carnet().RowCount(), 2);
        QVERIFY(!a_un_nom(f.carnet(), 1));
        QCOMPARE(f.carnet().cellule(1, cle_date), "");
        QVERIFY(f.modifier->isHidden() && f.supprimer->isHidden());
        QCOMPARE(e.lire(nom_fichier_dates).size(), std::size_t{0});
        // The next entry goes into the blank row.
        e.ajouter({.prenom = "Bea", .jour = "2", .mois = 1});
        QCOMPARE(f.carnet().RowCount(), 2);
    }
    // A middle row: the current row keeps its index, on the next entry; the
    // last row: the new last row becomes current. No sort after a delete.
    const struct {
        // The rows start as Bea, Carl, Anne. Deleting row 2 leaves Anne there, deleting row 3
        // makes row 2 current, and deleting row 1 leaves Carl there.
        int ligne;
        const char* reste;
        int courante;
    } cas[] = {{2, "Bea Anne", 2}, {3, "Bea Carl", 2}, {1, "Carl Anne", 1}};
    for (const auto& k : cas) {
        FenetreEssai e;
        e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12},
                   {.prenom = "Bea", .jour = "2", .mois = 1},
                   {.prenom = "Carl", .jour = "15", .mois = 6}});
        FenetrePrincipale& f = e.ouvrir();
        f.selectionner(k.ligne);
        f.supprimer->click();
        QCOMPARE(FenetreEssai::prenoms(f.carnet()), k.reste);
        QCOMPARE(FenetreEssai::prenoms(e.sur_disque()), k.reste);
        QCOMPARE(f.ligne_courante(), k.courante);
        QVERIFY(!f.modifier->isHidden() && !f.supprimer->isHidden());
    }
}

// Follows which buttons show as the selection moves between a named and an unnamed row, with the
// panel closed and then open.
void TestEditeur::selectionMontreOuCacheLesBoutons()
{
    FenetreEssai e;
    Carnet c;
    c.remplir_ligne(1, "Anne", "", "", "", "", "9", 12, "D\xe9" "cembre", actions[0], delais[0], "Anniversaire");
    c.ajouter_ligne();
    // A first name of one blank counts as no name. The panel refuses such an entry, so it is
    // written into the table directly.
    c.remplir_ligne(2, " ", "", "", "", "", "9", 12, "D\xe9" "cembre", actions[0], delais[0], "Anniversaire");
    sauver(c, e.repertoire());
    FenetrePrincipale& f = e.ouvrir();
    QVERIFY(!f.modifier->isHidden());
    f.selectionner(2);
    QVERIFY(f.modifier->isHidden() && f.supprimer->isHidden());
    // "Modifier" and "Supprimer" do nothing on a row without a name.
    f.modifier->click();
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);
    f.supprimer->click();
    QCOMPARE(f.carnet().RowCount(), 3);
    f.selectionner(1);
    QVERIFY(!f.modifier->isHidden() && !f.supprimer->isHidden());

    // While the panel is open the buttons stay hidden.
    f.ajouter->click();
    // Going from the unnamed row to the named one would bring the buttons back if the panel were
    // closed.
    f.selectionner(2);
    f.selectionner(1);
    QVERIFY(f.modifier->isHidden() && f.supprimer->isHidden());
    // "Annuler" on a row without a name leaves them as they are.
    f.selectionner(2);
    f.editeur->annuler->click();
    QVERIFY(f.modifier->isHidden() && !f.ajouter->isHidden());
}

// Texts the entry file cannot hold are refused, naming the field.
void TestEditeur::caracteresHorsWindows1252_data()
{
    // The first column is the object name of the control, by which the test looks it up.
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("message");
    QTest::newRow("prénom") << "prenom" << "Łukasz" << "Le prénom contient des caractères que le carnet ne peut pas enregistrer : Ł";
    QTest::newRow("nom") << "nom" << "Ōta" << "Le nom contient des caractères que le carnet ne peut pas enregistrer : Ō";
    // Only the characters that do not fit are listed, here the last two, not the whole text.
    QTest::newRow("e-mail") << "email" << "a@b.рф" << "L'e-mail contient des caractères que le carnet ne peut pas enregistrer : рф";
    QTest::newRow("tel 1") << "tel1" << "☎ 01" << "Le téléphone 1 contient des caractères que le carnet ne peut pas enregistrer : ☎";
    QTest::newRow("tel 2") << "tel2" << "02 ✆" << "Le téléphone 2 contient des caractères que le carnet ne peut pas enregistrer : ✆";
    // The character test has to come before the conversion to a number, or this day would give the
    // standard error box instead.
    QTest::newRow("jour") << "jour" << "٣" << "Le jour de naissance contient des caractères que le carnet ne peut pas enregistrer : ٣";
    // The last character takes two QChar units in a QString and must be reported as one. The "ë"
    // fits and is not listed.
    QTest::newRow("raison") << "raison" << "Noël 🎄" << "La raison contient des caractères que le carnet ne peut pas enregistrer : 🎄";
}

void TestEditeur::caracteresHorsWindows1252()
{
    QFETCH(QString, champ);
    QFETCH(QString, texte);
    QFETCH(QString, message);

    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    e.saisir({.prenom = "Anne", .nom = "Roy", .jour = "3", .mois = 3, .raison = "Fête"});
    QWidget* w = f.findChild<QWidget*>(champ);
    // Six of the fields are line edits. The reason is an editable list, so its cast gives null and
    // its text is set in the other branch.
    if (auto* l = qobject_cast<QLineEdit*>(w))
        l->setText(texte);
    else
        f.editeur->raison->setEditText(texte);
    f.editeur->valider->click();
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::saisie);
    QCOMPARE(e.boites.derniere()->texte, message);
    // In an editable list the focus may be on the inner line edit, whose parent is the list, so
    // either one is accepted.
    QCOMPARE(f.focusWidget() == w || f.focusWidget()->parentWidget() == w, true);
    QVERIFY(!a_un_nom(f.carnet(), 1));
    QVERIFY(!e.existe(nom_fichier_dates));
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::ajout);
}

// The table keeps a long text; the file cuts it to its field.
void TestEditeur::texteTropLongPourLeFichier()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    // Each "é" takes one byte in the file's encoding: 65 go in, and the 60 that the field holds
    // come back.
    const QString long_prenom = QString(65, QChar(u'é'));
    e.ajouter({.prenom = long_prenom, .jour = "3", .mois = 3});
    QCOMPARE(f.carnet().cellule(1, prenom), std::string(65, '\xe9'));
    QCOMPARE(e.sur_disque().cellule(1, prenom), std::string(60, '\xe9'));
}

// 32,767 entries: "Ajouter" is refused, nothing is dropped.
void TestEditeur::carnetPlein()
{
    FenetreEssai e;
    Carnet c;
    // The table is filled directly and saved once; through the panel, each entry would be saved in
    // turn.
    for (int i = 0; i < Carnet::max_entrees; ++i) {
        const int r = c.ligne_pour_ajout();
        c.remplir_ligne(r, "P" + std::to_string(i), "", "", "", "", "1", 1, "Janvier", actions[0], delais[0],
                        "Anniversaire");
    }
    sauver(c, e.repertoire());
    const auto taille = std::filesystem::file_size(e.repertoire() / nom_fichier_dates);
    FenetrePrincipale& f = e.ouvrir();
    QCOMPARE(f.carnet().nb_entrees(), Carnet::max_entrees);
    f.ajouter->click();
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::saisie);
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("Le carnet est plein : 32767 entrées au plus"));
    QVERIFY(f.editeur->isHidden());
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);

    // Modifying still works, and deleting makes room again.
    f.modifier->click();
    f.editeur->valider->click();
    // Still the one box from "Ajouter": the limit is checked when adding, not when rewriting an
    // existing entry.
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(f.carnet().nb_entrees(), Carnet::max_entrees);
    QCOMPARE(std::filesystem::file_size(e.repertoire() / nom_fichier_dates), taille);
    // One deletion brings the count to 32,766, so Zoe fits and the book is full again.
    f.supprimer->click();
    e.ajouter({.prenom = "Zoe", .jour = "3", .mois = 3});
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(f.carnet().nb_entrees(), Carnet::max_entrees);
}

// Enter presses "Ok", or the button that has the focus; Escape does nothing.
void TestEditeur::toucheEntreeEtEchap()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.ajouter->click();
    QTest::keyClick(f.editeur->email, Qt::Key_Escape);
    QVERIFY(!f.editeur->isHidden());

    // The element type is spelled out because the controls have different classes and a plain
    // braced list would not compile.
    for (QWidget* w : std::initializer_list<QWidget*>{f.editeur->prenom, f.editeur->jour, f.editeur->mois, f.editeur->raison, f.grille}) {
        // The refused "Ok" leaves the panel open for the next control, so the recorded boxes are
        // cleared to count only this key press.
        e.boites.montrees.clear();
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(e.boites.montrees.size(), std::size_t{1});
        QCOMPARE(e.boites.derniere()->texte, QStringLiteral("Veuillez préciser le prénom"));
    }
    e.boites.montrees.clear();
    // An editable QComboBox by default adds the typed text to its items on Enter, so the item
    // count is checked as well as the box.
    QTest::keyClick(f.editeur->raison->lineEdit(), Qt::Key_Enter);
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(f.editeur->raison->count(), 3);

    // The entry is complete, so an Enter taken as "Ok" would have added it; row 1 staying unnamed
    // shows that "Annuler" was pressed.
    e.saisir({.prenom = "Anne", .jour = "3", .mois = 3});
    QTest::keyClick(f.editeur->annuler, Qt::Key_Return);
    QVERIFY(f.editeur->isHidden());
    QVERIFY(!a_un_nom(f.carnet(), 1));

    // With the panel closed, Enter presses the focused button only.
    QTest::keyClick(f.grille, Qt::Key_Return);
    QVERIFY(f.editeur->isHidden());
    QTest::keyClick(f.ajouter, Qt::Key_Return);
    QVERIFY(!f.editeur->isHidden());
    e.saisir({.prenom = "Anne", .jour = "3", .mois = 3});
    // Key_Enter is the keypad's key and Key_Return the main one; both must confirm.
    QTest::keyClick(f.editeur->jour, Qt::Key_Enter);
    QVERIFY(f.editeur->isHidden());
    QVERIFY(a_un_nom(f.carnet(), 1));
}

} // namespace rappelune

// Supplies main() with a QApplication, which the widgets need. The .moc file has to be included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(rappelune::TestEditeur)
#include "editeur_test.moc"
