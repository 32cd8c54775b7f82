/*
 * Drives the dialog that offers missing feast days, from the menu entry to the book on disk. A
 * test stores a small book, opens the main window, arms a timer with the steps to carry out in the
 * dialog, then triggers `item_fetes`. The arming has to come first, because the modal dialog holds
 * up the caller until it closes. Afterwards the tests compare the message boxes recorded in
 * `e.boites` and the book read back from disk with what is expected.
 */
#include "fenetre_essai.h"

#include "dialogue_ajouts.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace rappelune {

namespace {

// Marie comes twice, Paul has his feast day already, Zorglub's first name is
// no saint's, "hélène" is written in lower case.
void stocker_petit_carnet(const FenetreEssai& e)
{
    // Only the first Marie has an address, telephones and an action, so a feast day proposed for
    // her shows which of her two entries it was copied from.
    e.stocker({{.prenom = "Marie",
                .nom = "Durand",
                .jour = "5",
                .mois = 3,
                .email = "marie@exemple.fr",
                .tel1 = "01 23",
                .tel2 = "06 78",
                .action = 1,
                .quand = 2},
               {.prenom = "Marie", .nom = "Durand", .jour = "30", .mois = 6, .raison = "Autre"},
               {.prenom = "Paul", .nom = "Roy", .jour = "1", .mois = 2},
               {.prenom = "Paul", .nom = "Roy", .jour = "29", .mois = 6, .raison = "Fête"},
               {.prenom = "Zorglub", .nom = "Martin", .jour = "3", .mois = 3},
               {.prenom = "Geneviève", .nom = "Roux", .jour = "10", .mois = 10, .email = "g@exemple.fr"},
               {.prenom = "hélène", .nom = "Zola", .jour = "2", .mois = 2}});
}

// Asks for the default display role, so this is the text a user would read in the cell.
QString texte(const QAbstractItemModel& m, int ligne, int colonne)
{
    return m.data(m.index(ligne, colonne)).toString();
}

// The table's rows, one string each: first and last names, date, reason,
// e-mail, telephone, and whether it is checked.
QStringList lignes(const QAbstractItemModel& m)
{
    QStringList l;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cellules;
        for (int c = 1; c < m.columnCount(); ++c)
            cellules << texte(m, r, c);
        const bool coche = m.data(m.index(r, ModelePropositions::coche), Qt::CheckStateRole).value<Qt::CheckState>()
                           == Qt::Checked;
        l << cellules.join(QLatin1Char('|')) + (coche ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
    }
    // Sorted so that the expected lists don't depend on the model's order. The sort goes by
    // character code, which puts "hélène" after "Marie".
    l.sort();
    return l;
}

// Runs `action` on the modal dialog as soon as it is open; `ouvert` tells
// whether it was. Any other modal window is closed.
void quand_le_dialogue_s_ouvre(bool& ouvert, std::function<void(DialogueAjouts&)> action)
{
    // Callers use the same variable for several openings, so an earlier true must not survive.
    ouvert = false;
    // A zero timer fires once an event loop runs, here the modal dialog's own. `ouvert` is
    // captured by reference and must outlive the timer; `action` is copied because the parameter
    // is gone by then.
    QTimer::singleShot(0, [&ouvert, action] {
        auto* d = qobject_cast<DialogueAjouts*>(QApplication::activeModalWidget());
        if (!d) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        // Set before the action runs, so that a check failing inside it is not mistaken for a
        // dialog that never opened.
        ouvert = true;
        action(*d);
        // A check that failed returned early: the dialog must not wait.
        if (d->isVisible())
            d->reject();
    });
}

// The entries of reason "Fête" in a book, as "first name last name date".
QStringList fetes(const Carnet& c)
{
    // Entries start at row 1. The list is sorted by text, not by date, so "Marie Durand 15 Août"
    // comes before "Paul Roy 29 Juin".
    QStringList l;
    for (int r = 1; r < c.RowCount(); ++r)
        if (trim(c.cellule(r, raison)) == raisons[1])
            l << en_qstring(trim(c.cellule(r, prenom)) + " " + trim(c.cellule(r, nom)) + " "
                            + trim(c.cellule(r, date_texte)));
    l.sort();
    return l;
}

// Compares each entry's key with the one before it, hence the start at row 2. Equal dates count as
// sorted, and so does a book of one entry or none.
bool trie_par_date(const Carnet& c)
{
    for (int r = 2; r < c.RowCount(); ++r)
        if (c.cellule(r - 1, cle_date) > c.cellule(r, cle_date))
            return false;
    return true;
}

} // namespace

// Qt Test runs the private slots one by one and calls rienAAjouter once for each row of
// rienAAjouter_data. The class has no fields: every test builds its own window and folder.
class TestAjoutFetes : public QObject {
    Q_OBJECT

private slots:
    void laListeDuDialogue();
    void sansLigneQuandToutLeMondeEstConnu();
    void ajouterTrieSauveEtCompte();
    void rienAAjouter_data();
    void rienAAjouter();
};

// One feast day for each person who has none and whose first name is known,
// copied from their entry.
void TestAjoutFetes::laListeDuDialogue()
{
    FenetreEssai e;
    stocker_petit_carnet(e);
    FenetrePrincipale& f = e.ouvrir();

    bool ouvert = false;
    quand_le_dialogue_s_ouvre(ouvert, [](DialogueAjouts& d) {
        // A failed check in here leaves only the lambda; the timer then rejects the dialog and the
        // test goes on after trigger().
        QCOMPARE(d.windowTitle(), QStringLiteral("Ajouter les fêtes"));
        QCOMPARE(d.accepter->text(), QStringLiteral("&Ajouter"));
        QVERIFY(d.accepter->isDefault());
        QCOMPARE(d.annuler->text(), QStringLiteral("Annuler"));
        QCOMPARE(d.delai->currentText(), QStringLiteral("Le jour même"));
        // Zorglub is not skipped silently.
        QVERIFY(!d.note->isHidden());
        QCOMPARE(d.note->text(), QStringLiteral("1 personne sans fête connue : Zorglub"));
        // Two entries for Marie give one row. Days below ten keep a leading space, as in " 3
        // Janvier".
        QCOMPARE(lignes(*d.table->model()), (QStringList{
                                                "Geneviève|Roux| 3 Janvier|Fête|g@exemple.fr| [x]",
                                                "Marie|Durand|15 Août|Fête|marie@exemple.fr|01 23 [x]",
                                                "hélène|Zola|18 Août|Fête|| [x]",
                                            }));
        // Seven entries are stored and 32760 more fit, 32767 in all.
        QCOMPARE(d.compte->text(), QStringLiteral("Fiches cochées : 3. Le carnet peut encore en recevoir 32760."));

        // Every cell as the editor writes it, with the lead chosen.
        d.delai->setCurrentIndex(2);
        // Read after the lead is changed, since the chosen lines must carry delais[2].
        const std::vector<Ligne> choisies = d.choisies();
        const auto marie = std::find_if(choisies.begin(), choisies.end(),
                                        [](const Ligne& l) { return l[prenom] == Texte("Marie"); });
        QVERIFY(marie != choisies.end());
        // Month 8 goes with mois[7] because the names are counted from 0. The second telephone and
        // the action are not in the table's text, so this is where their copying is checked.
        QCOMPARE(*marie, ligne_saisie("Marie", "Durand", "marie@exemple.fr", "01 23", "06 78", "15", 8, mois[7],
                                      actions[1], delais[2], raisons[1]));
        d.annuler->click();
    });
    f.item_fetes->trigger();
    QVERIFY(ouvert);
    // Cancelled: nothing said, nothing written.
    QVERIFY(e.boites.montrees.empty());
    // Read from disk rather than from the window, so a save made in spite of the cancel would
    // show.
    QCOMPARE(fetes(e.sur_disque()), QStringList{"Paul Roy 29 Juin"});
}

// Nobody without a known day: no line under the list.
void TestAjoutFetes::sansLigneQuandToutLeMondeEstConnu()
{
    FenetreEssai e;
    // An entry with an empty first name is neither offered nor counted as a person without a known
    // day: only Marie makes a row.
    e.stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3},
               {.prenom = "", .nom = "Sansprenom", .jour = "4", .mois = 4}});
    FenetrePrincipale& f = e.ouvrir();

    bool ouvert = false;
    quand_le_dialogue_s_ouvre(ouvert, [](DialogueAjouts& d) {
        QCOMPARE(d.modele()->rowCount(), 1);
        QVERIFY(d.note->isHidden());
        QVERIFY(d.note->text().isEmpty());
        d.annuler->click();
    });
    f.item_fetes->trigger();
    QVERIFY(ouvert);
}

// "&Ajouter": the checked ones go in, sorted, saved, counted; the next time
// only who is left is offered; then nobody is.
void TestAjoutFetes::ajouterTrieSauveEtCompte()
{
    FenetreEssai e;
    stocker_petit_carnet(e);
    FenetrePrincipale& f = e.ouvrir();

    bool ouvert = false;
    quand_le_dialogue_s_ouvre(ouvert, [](DialogueAjouts& d) {
        d.delai->setCurrentIndex(1);
        // Found by name, whatever the row. The accents are written as the single bytes \xe9 and
        // \xe8, which a UTF-8 literal would not match.
        for (int r = 0; r < d.modele()->rowCount(); ++r)
            if (d.modele()->propositions()[static_cast<std::size_t>(r)].ligne[prenom] == Texte("h\xe9l\xe8ne"))
                QVERIFY(d.modele()->cocher(r, false));
        d.accepter->click();
    });
    f.item_fetes->trigger();
    QVERIFY(ouvert);
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::information);
    QCOMPARE(e.boites.derniere()->titre, QStringLiteral("Rappelune"));
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("2 fiches ont été ajoutées au carnet."));

    Carnet disque = e.sur_disque();
    // Seven stored and two added; hélène was unchecked.
    QCOMPARE(disque.nb_entrees(), 9);
    QVERIFY(trie_par_date(disque));
    QCOMPARE(fetes(disque), (QStringList{"Geneviève Roux 3 Janvier", "Marie Durand 15 Août", "Paul Roy 29 Juin"}));
    // Paul is left out because his feast day was in the book beforehand and never got the lead
    // chosen in the dialog.
    for (int r = 1; r < disque.RowCount(); ++r)
        if (trim(disque.cellule(r, raison)) == raisons[1] && trim(disque.cellule(r, prenom)) != "Paul")
            QCOMPARE(trim(disque.cellule(r, quand)), delais[1]);
    // The window's own book must follow the file, in the same order.
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), FenetreEssai::prenoms(disque));
    QCOMPARE(f.grille->model()->rowCount(), 9);

    // Unchecking is not remembered: hélène is offered again, and checked.
    quand_le_dialogue_s_ouvre(ouvert, [](DialogueAjouts& d) {
        QCOMPARE(lignes(*d.table->model()), QStringList{"hélène|Zola|18 Août|Fête|| [x]"});
        d.accepter->click();
    });
    f.item_fetes->trigger();
    QVERIFY(ouvert);
    // The recorded boxes add up over the whole test, so the count grows by one at each step.
    QCOMPARE(e.boites.montrees.size(), std::size_t{2});
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("1 fiche a été ajoutée au carnet."));
    // The earlier book is a snapshot taken before the second addition and has to be read again.
    disque = e.sur_disque();
    QCOMPARE(disque.nb_entrees(), 10);
    QVERIFY(trie_par_date(disque));

    const std::string avant = e.lire(nom_fichier_dates);
    quand_le_dialogue_s_ouvre(ouvert, [](DialogueAjouts&) {});
    f.item_fetes->trigger();
    // With no dialog there was no modal loop to fire the timer. Letting it run here gives the
    // check on `ouvert` its meaning, and keeps the timer from firing once that variable is gone.
    QCoreApplication::processEvents();
    QVERIFY(!ouvert);
    QCOMPARE(e.boites.montrees.size(), std::size_t{3});
    QCOMPARE(e.boites.derniere()->texte,
             QStringLiteral("Toutes les fêtes connues sont déjà dans le carnet.\n1 personne sans fête connue : Zorglub"));
    QCOMPARE(e.lire(nom_fichier_dates), avant);
}

// Two ways of having nothing to offer: no entries at all, or people who have their day already or
// have none known. The second adds a line to the message.
void TestAjoutFetes::rienAAjouter_data()
{
    QTest::addColumn<bool>("vide");
    QTest::addColumn<QString>("texte");
    QTest::newRow("carnet vide") << true << QStringLiteral("Toutes les fêtes connues sont déjà dans le carnet.");
    QTest::newRow("fêtés ou inconnus")
        << false
        << QStringLiteral("Toutes les fêtes connues sont déjà dans le carnet.\n1 personne sans fête connue : Zorglub");
}

// No dialog, the box naming whoever has no known day, and the book as it
// was.
void TestAjoutFetes::rienAAjouter()
{
    QFETCH(bool, vide);
    QFETCH(QString, texte);
    FenetreEssai e;
    if (!vide)
        e.stocker({{.prenom = "Paul", .nom = "Roy", .jour = "1", .mois = 2},
                   {.prenom = "Paul", .nom = "Roy", .jour = "29", .mois = 6, .raison = "Fête"},
                   {.prenom = "Zorglub", .nom = "Martin", .jour = "3", .mois = 3},
                   {.prenom = "", .nom = "Sansprenom", .jour = "4", .mois = 4}});
    // Noted before the window opens, so that opening it is covered too. The empty case stores
    // nothing, and the comparison at the end then makes sure the file's presence has not changed.
    const bool existait = e.existe(nom_fichier_dates);
    const std::string avant = existait ? e.lire(nom_fichier_dates) : std::string();
    FenetrePrincipale& f = e.ouvrir();

    bool ouvert = false;
    quand_le_dialogue_s_ouvre(ouvert, [](DialogueAjouts&) {});
    f.item_fetes->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!ouvert);
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::information);
    QCOMPARE(e.boites.derniere()->titre, QStringLiteral("Rappelune"));
    QCOMPARE(e.boites.derniere()->texte, texte);
    QCOMPARE(e.existe(nom_fichier_dates), existait);
    if (existait)
        QCOMPARE(e.lire(nom_fichier_dates), avant);
}

} // namespace rappelune

// The class has Q_OBJECT in a .cpp, so its generated code must be included below for the program
// to link.
QTEST_MAIN(rappelune::TestAjoutFetes)
#include "ajout_fetes_test.moc"
