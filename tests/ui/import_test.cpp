/*
 * Checks the vCard import from the parsed cards to the saved book. Two tests build the import
 * dialog directly and read its table model; the others go through the window's importer or a file
 * drop, with the message boxes recorded by the test window. An accepted import blocks in a modal
 * dialog, so the action that answers it must be queued before the import starts. Stored books and
 * settings must likewise be written before the window is opened.
 */
#include "fenetre_essai.h"

#include "echanges_carnet.h"
#include "import_vcard.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace rappelune {

namespace {

// Contacts of a small address book: Marie is already in the book, Paul
// comes twice, Łukasz's name is outside Windows-1252, Zoé has no date.
const char* const contacts_vcf
    = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Durand;Marie;;;\r\nEMAIL:marie@example.org\r\nBDAY:1980-03-05\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Martin;Paul;;;\r\nTEL:06 11\r\nBDAY:--0412\r\n"
      "ANNIVERSARY:2001-06-30\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:MARTIN;paul;;;\r\nBDAY:1975-04-12\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Wa\xc5\x82\xc4\x99sa;\xc5\x81ukasz;;;\r\nBDAY:--0229\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roux;Zo\xc3\xa9;;;\r\nEND:VCARD\r\n";

// A cell without data gives an empty string, so comparing with QString() means "nothing shown".
QString texte(const QAbstractItemModel& m, int ligne, int colonne, int role = Qt::DisplayRole)
{
    return m.data(m.index(ligne, colonne), role).toString();
}

bool coche(const QAbstractItemModel& m, int ligne)
{
    // A cell without a check state converts to Unchecked, so false does not tell an empty box from
    // none.
    return m.data(m.index(ligne, ModelePropositions::coche), Qt::CheckStateRole).value<Qt::CheckState>()
           == Qt::Checked;
}

// Runs `action` on the modal dialog as soon as it is open.
void quand_le_dialogue_s_ouvre(std::function<void(DialogueImport&)> action)
{
    // The zero timer fires in the dialog's own event loop, while the caller is still blocked in
    // the import. The action is captured by copy because this function has returned by then;
    // locals that an action captures by reference must live until it runs.
    QTimer::singleShot(0, [action] {
        auto* d = qobject_cast<DialogueImport*>(QApplication::activeModalWidget());
        // On failure this leaves only the lambda: the test function itself goes on.
        QVERIFY(d);
        action(*d);
    });
}

} // namespace

// Qt Test runs each private slot as a test. Each one makes its own FenetreEssai, so none relies on
// what another stored.
class TestImport : public QObject {
    Q_OBJECT

private slots:
    void lesCochesEtLesComptes();
    void laLimiteDuCarnet();
    void importerAjouteTrieSauveEtMontre();
    void unFichierDeposeSurLaFenetre();
    void sansAnniversaireNiDialogue();
    void fichierIllisible();
    void sauvegardeRefusee();

private:
    QString ecrire_vcf(const FenetreEssai& e, const std::string& nom, std::string_view octets)
    {
        e.ecrire(nom, octets);
        return depuis_chemin(e.repertoire() / nom);
    }
};

// Reads the dialog without showing it: which lines start checked, what they display, and what
// choisies() returns once boxes and lead have changed.
void TestImport::lesCochesEtLesComptes()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3}});
    FenetrePrincipale& f = e.ouvrir();
    const auto import = importer_vcard(contacts_vcf);
    QVERIFY(import);
    DialogueImport d(*import, f.carnet(), &f);
    const QAbstractItemModel& m = *d.table->model();

    QCOMPARE(d.windowTitle(), QStringLiteral("Importer des contacts"));
    // Five cards, but not one line each: Paul's first card gives two (birthday and wedding), Zoé's
    // gives none. The rows are Marie, Paul's birthday, his wedding, the second Paul, Łukasz.
    QCOMPARE(m.rowCount(), 5);
    QStringList entetes;
    // Column 0 is left out: it carries the box and the reason a line starts unchecked.
    for (int c = 1; c < m.columnCount(); ++c)
        entetes << m.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(entetes, QStringList({"Prénom", "Nom", "Date", "Raison", "E-mail", "Tel 1"}));

    // Marie is in the book; Paul's birthday comes a second time.
    const QList<bool> coches = {coche(m, 0), coche(m, 1), coche(m, 2), coche(m, 3), coche(m, 4)};
    QCOMPARE(coches, QList<bool>({false, true, true, false, true}));
    QCOMPARE(texte(m, 0, 0), QStringLiteral("déjà dans le carnet"));
    // Row 3 repeats row 1 of the same file, not an entry of the book. MARTIN/paul matches
    // Martin/Paul whatever the case, and the year 1975 does not make it another birthday.
    QCOMPARE(texte(m, 3, 0), QStringLiteral("déjà dans le carnet"));
    QCOMPARE(texte(m, 1, 0), QString());
    QCOMPARE(texte(m, 1, 3), QStringLiteral("12 Avril"));
    QCOMPARE(texte(m, 2, 4), QStringLiteral("Anniversaire de mariage"));
    // The year a card gives shows with its date.
    QCOMPARE(texte(m, 2, 3), QStringLiteral("30 Juin 2001"));
    QCOMPARE(texte(m, 1, 6), QStringLiteral("06 11"));

    // Both forms of a name the book cannot hold, and the line marked.
    QCOMPARE(texte(m, 4, 1), QStringLiteral("Lukasz (Łukasz)"));
    QCOMPARE(texte(m, 4, 2), QStringLiteral("Walesa (Wałęsa)"));
    QCOMPARE(texte(m, 4, 3), QStringLiteral("29 Février"));
    QVERIFY(!m.data(m.index(4, 0), Qt::DecorationRole).isNull());
    QVERIFY(m.data(m.index(1, 0), Qt::DecorationRole).isNull());

    // isHidden() and not isVisible(): the dialog is never shown here, so isVisible() would be
    // false for all its children.
    QVERIFY(!d.note->isHidden());
    QVERIFY(d.note->text().startsWith(QStringLiteral("Contacts sans date : 1 sur 5.\n")));
    // The room left is counted from the book alone, which holds one entry. It stays at 32766
    // below, with three boxes checked or with none.
    QCOMPARE(d.compte->text(), QStringLiteral("Fiches cochées : 3. Le carnet peut encore en recevoir 32766."));
    QCOMPARE(d.delai->currentText(), QStringLiteral("Le jour même"));
    QCOMPARE(d.accepter->text(), QStringLiteral("&Importer"));
    QVERIFY(d.accepter->isDefault());
    QCOMPARE(d.annuler->text(), QStringLiteral("Annuler"));

    // What is checked, with the lead chosen, goes in.
    d.delai->setCurrentIndex(2);
    // A line already in the book can still be checked by hand. One box on and one off keep the
    // count at 3, now rows 0, 2 and 4, which choisies() returns in table order.
    QVERIFY(d.table->model()->setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(d.table->model()->setData(m.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(d.compte->text(), QStringLiteral("Fiches cochées : 3. Le carnet peut encore en recevoir 32766."));
    const std::vector<Ligne> choisies = d.choisies();
    QCOMPARE(choisies.size(), std::size_t{3});
    QCOMPARE(choisies[0][prenom], Texte("Marie"));
    QCOMPARE(choisies[1][raison], Texte("Anniversaire de mariage"));
    QCOMPARE(choisies[2][prenom], Texte("Lukasz"));
    for (const Ligne& l : choisies)
        QCOMPARE(l[quand], Texte("2 jours avant"));

    // Nothing checked, nothing to import.
    for (int r = 0; r < m.rowCount(); ++r)
        d.modele()->cocher(r, false);
    QCOMPARE(d.compte->text(), QStringLiteral("Fiches cochées : 0. Le carnet peut encore en recevoir 32766."));
    QVERIFY(!d.accepter->isEnabled());
}

void TestImport::laLimiteDuCarnet()
{
    FenetreEssai e;
    {
        Carnet c;
        std::vector<Ligne> lignes;
        // Leaves exactly two places. The names P0, P1 and so on keep the entries distinct and
        // match no contact.
        for (int i = 0; i < Carnet::max_entrees - 2; ++i)
            lignes.push_back(ligne_saisie("P" + std::to_string(i), "N", "", "", "", "1", 1, mois[0], actions[3],
                                          delais[0], raisons[0]));
        ajouter_entrees(c, lignes);
        sauver(c, e.repertoire());
    }
    FenetrePrincipale& f = e.ouvrir();
    const auto import = importer_vcard(contacts_vcf);
    // The copied book is destroyed at the end of this statement, so the checks below rely on the
    // dialog having taken what it needs while being built.
    DialogueImport d(*import, Carnet(f.carnet()), &f);
    const QAbstractItemModel& m = *d.table->model();
    // Two places: Marie and Paul's birthday; then the book is full.
    const QList<bool> coches = {coche(m, 0), coche(m, 1), coche(m, 2), coche(m, 3), coche(m, 4)};
    QCOMPARE(coches, QList<bool>({true, true, false, false, false}));
    QCOMPARE(texte(m, 2, 0), QStringLiteral("le carnet est plein"));
    QCOMPARE(d.compte->text(), QStringLiteral("Fiches cochées : 2. Le carnet peut encore en recevoir 2."));
    // With two boxes checked for two places, the model refuses a third and leaves the line as it
    // was.
    QVERIFY(!d.table->model()->setData(m.index(4, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!coche(m, 4));
    // Another can be checked once one is unchecked.
    d.modele()->cocher(0, false);
    QVERIFY(d.table->model()->setData(m.index(4, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(d.compte->text(), QStringLiteral("Fiches cochées : 2. Le carnet peut encore en recevoir 2."));
}

// "&Importer": the checked entries in the book, sorted in by name, saved
// once, in the grid, and the box that counts them.
void TestImport::importerAjouteTrieSauveEtMontre()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3},
               {.prenom = "Albert", .nom = "Zola", .jour = "1", .mois = 1}});
    // The expected order below is by last name: Durand, Martin, Martin, Walesa, Zola.
    e.ecrire("ordre_tri.txt", "2\r\n");
    FenetrePrincipale& f = e.ouvrir();
    const QString fichier = ecrire_vcf(e, "contacts.vcf", contacts_vcf);

    quand_le_dialogue_s_ouvre([](DialogueImport& d) {
        d.delai->setCurrentIndex(1);
        d.accepter->click();
    });
    f.echanges().importer(fichier);

    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::information);
    QCOMPARE(e.boites.derniere()->titre, QStringLiteral("Rappelune"));
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("3 fiches ont été ajoutées au carnet."));

    const Carnet disque = e.sur_disque();
    QCOMPARE(FenetreEssai::prenoms(disque), std::string("Marie Paul Paul Lukasz Albert"));
    // Cells as the editor writes them (the sort's exchanges leave " " in empty ones).
    const Ligne paul = ligne_saisie("Paul", "Martin", "", "06 11", "", "12", 4, "Avril",
                                    "T\xe9l\xe9phoner \xe0 Tel 1", "1 jour avant", "Anniversaire");
    // Row 2 is Paul's birthday. His card has a phone and no e-mail, and the expected action is the
    // phone call.
    for (int c = 0; c < nb_colonnes; ++c)
        QCOMPARE(trim(disque.cellule(2, c)), paul[static_cast<std::size_t>(c)]);
    // The key is month then day, so 29 February gives 0229 even without a year.
    QCOMPARE(disque.cellule(4, cle_date), Texte("0229"));
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), FenetreEssai::prenoms(disque));
    QCOMPARE(f.grille->model()->rowCount(), 5);
    // The first entry added is the current row.
    QCOMPARE(f.ligne_courante(), 2);
    QVERIFY(!f.modifier->isHidden());

    // The same file again: everyone is there already, nothing is checked.
    quand_le_dialogue_s_ouvre([](DialogueImport& d) {
        QCOMPARE(d.modele()->nb_cochees(), 0);
        d.annuler->click();
    });
    f.echanges().importer(fichier);
    // Still the box of the first import: cancelling shows none.
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(FenetreEssai::prenoms(e.sur_disque()), std::string("Marie Paul Paul Lukasz Albert"));
}

void TestImport::unFichierDeposeSurLaFenetre()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    // The upper-case extension must be accepted as well.
    const QString fichier = ecrire_vcf(e, "un.VCF", "BEGIN:VCARD\r\nN:Roux;Anne\r\nBDAY:--0102\r\nEND:VCARD\r\n");
    const QString autre = ecrire_vcf(e, "notes.txt", "rien");

    QMimeData refuse;
    refuse.setUrls({QUrl::fromLocalFile(autre)});
    QDragEnterEvent entree_refusee(QPoint(10, 10), Qt::CopyAction, &refuse, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &entree_refusee);
    QVERIFY(!entree_refusee.isAccepted());

    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(fichier)});
    QDragEnterEvent entree(QPoint(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &entree);
    QVERIFY(entree.isAccepted());
    QDropEvent depot(QPointF(10, 10), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &depot);

    bool ouvert = false;
    // Queued after the drop was sent, so the drop must return before the dialog opens; a dialog
    // opened inside the drop event would block with nobody to answer it.
    quand_le_dialogue_s_ouvre([&](DialogueImport& d) {
        ouvert = true;
        d.accepter->click();
    });
    // Runs the event loop until the postponed import has opened its dialog.
    QTRY_VERIFY(ouvert);
    QTRY_COMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("1 fiche a été ajoutée au carnet."));
    QCOMPARE(FenetreEssai::prenoms(e.sur_disque()), std::string("Anne"));
}

void TestImport::sansAnniversaireNiDialogue()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    // The birthday has a month but no day, so it yields no date to propose.
    const QString fichier
        = ecrire_vcf(e, "contacts.vcf", "BEGIN:VCARD\r\nN:Roux;Zo\xc3\xa9\r\nBDAY:--02\r\nEND:VCARD\r\n");
    bool dialogue = false;
    // Closes whatever modal window appears, so that an unexpected dialog fails the test and does
    // not hang it.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialogue = true;
            w->close();
        }
    });
    f.echanges().importer(fichier);
    // Lets the timer fire while `dialogue`, which it captures by reference, still exists.
    QCoreApplication::processEvents();
    QVERIFY(!dialogue);
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::information);
    QCOMPARE(e.boites.derniere()->titre, QStringLiteral("Rappelune"));
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("Aucun anniversaire n'a été trouvé dans « contacts.vcf »."));
    // With nothing added, no book file is created.
    QVERIFY(!e.existe(nom_fichier_dates));
}

void TestImport::fichierIllisible()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.echanges().importer(depuis_chemin(e.repertoire() / "absent.vcf"));
    // The folder itself is given as the file: it exists but cannot be read as one, hence the other
    // message.
    f.echanges().importer(depuis_chemin(e.repertoire()));
    QCOMPARE(e.boites.montrees.size(), std::size_t{2});
    QCOMPARE(e.boites.montrees[0].genre, Boite::Genre::erreur);
    QCOMPARE(e.boites.montrees[0].texte, QStringLiteral("Fichier introuvable."));
    QCOMPARE(e.boites.montrees[1].texte, QStringLiteral("Accès au fichier refusé."));
}

// As the editor's "Ok": the standard error box, the entries in the book,
// the stored book as it was.
void TestImport::sauvegardeRefusee()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Albert", .nom = "Zola", .jour = "1", .mois = 1}});
    const std::string avant = e.lire(nom_fichier_dates);
    FenetrePrincipale& f = e.ouvrir();
    // A folder holding the name of the save's temporary file makes the save fail before the stored
    // book is replaced.
    std::filesystem::create_directory(e.repertoire() / "dates.txt.tmp");
    const QString fichier = ecrire_vcf(e, "contacts.vcf", contacts_vcf);
    quand_le_dialogue_s_ouvre([](DialogueImport& d) { d.accepter->click(); });
    f.echanges().importer(fichier);
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.derniere()->genre, Boite::Genre::erreur);
    QCOMPARE(e.boites.derniere()->texte, QStringLiteral("Accès au fichier refusé."));
    QCOMPARE(e.lire(nom_fichier_dates), avant);
    // Albert plus four: Marie is not in this book, so her line is checked too, with Paul's two and
    // Łukasz's.
    QCOMPARE(f.carnet().nb_entrees(), 5);
}

} // namespace rappelune

// The window and dialogs need the QApplication this creates. The moc include stays below the
// class, whose definition it uses.
QTEST_MAIN(rappelune::TestImport)
#include "import_test.moc"
