/*
 * Follows the year an entry may carry, from the editor panel to the file where it is kept apart
 * from the book. That file has one tab-separated line for each entry with a year: year, month and
 * day, first name, last name, reason. The tests type, change and clear years, then compare the
 * file byte for byte; others look at the ages shown, a damaged file and a vCard import. Where a
 * test needs a years' file at the start, it writes it before ouvrir(), which reads it.
 */
#include "fenetre_essai.h"

#include "stockage/fichier_annees.h"
#include "echanges_carnet.h"
#include "import_vcard.h"
#include "prochaines_dates.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace rappelune {

// No fields: each test has its own FenetreEssai, so none depends on what another left behind.
// anneeRefusee runs once for each row of anneeRefusee_data.
class TestAnnees : public QObject {
    Q_OBJECT

private slots:
    void anneeRefusee_data();
    void anneeRefusee();
    void anneeAcceptee();
    void seulementDesChiffres();
    void lesAutresChampsRestentEnPlace();
    void modifierGardeChangeOuRetireLAnnee();
    void prochainesDatesEtBulle();
    void fichierAbimeAuDemarrage();
    void importGardeLesAnnees();
};

// The test window's clock says 3 March 2025: a year after 2025 is refused as
// one before 1900, and so is one of less than four digits. Nothing is
// written, the panel stays open on the year.
void TestAnnees::anneeRefusee_data()
{
    QTest::addColumn<QString>("annee");
    QTest::newRow("deux chiffres") << "86";
    QTest::newRow("trois chiffres") << "986";
    // 1899 and 2026 lie just outside the range; anneeAcceptee takes 1900 and 2025, just inside it.
    QTest::newRow("avant 1900") << "1899";
    // Four digits long, so the length can't be what refuses it, only the lower limit.
    QTest::newRow("zéro") << "0000";
    QTest::newRow("l'an prochain") << "2026";
}

void TestAnnees::anneeRefusee()
{
    QFETCH(QString, annee);
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    // Everything but the year is valid, so the box can only be about the year.
    e.saisir({.prenom = "Anne", .nom = "Roy", .jour = "5", .mois = 3});
    f.editeur->annee->setText(annee);
    f.editeur->valider->click();

    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    const Boite& b = e.boites.montrees.front();
    QCOMPARE(b.genre, Boite::Genre::saisie);
    QCOMPARE(b.titre, QStringLiteral("Erreur"));
    QCOMPARE(b.texte, QStringLiteral("L'année doit être comprise entre 1900 et 2025"));
    QCOMPARE(f.focusWidget(), f.editeur->annee);
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::ajout);
    QVERIFY(!f.editeur->isHidden());
    // Row 1 is the first entry's: without a name there, nothing reached the book in memory either.
    QVERIFY(!a_un_nom(f.carnet(), 1));
    QVERIFY(!e.existe(nom_fichier_dates));
    QVERIFY(!e.existe(nom_fichier_annees));
}

// Takes both ends of the range and a year between them, and checks that the years' file appears
// only once an entry has a year.
void TestAnnees::anneeAcceptee()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    // No year: the folder is the original program's, with no years' file.
    e.ajouter({.prenom = "Zoe", .jour = "1", .mois = 1});
    QVERIFY(e.boites.montrees.empty());
    QVERIFY(!e.existe(nom_fichier_annees));

    for (const char* annee : {"1900", "1986", "2025"}) {
        f.ajouter->click();
        // The year serves as first name too, so each line of the file shows whether it got its own
        // entry's year.
        e.saisir({.prenom = QString::fromLatin1(annee), .nom = "Roy", .jour = "5", .mois = 3});
        f.editeur->annee->setText(QString::fromLatin1(annee));
        f.editeur->valider->click();
        QVERIFY2(e.boites.montrees.empty(), annee);
        QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::aucun);
    }
    // 5 March is written 0305, month first. Zoe has no year and so no line.
    QCOMPARE(e.lire(nom_fichier_annees), std::string("1900\t0305\t1900\tRoy\tAnniversaire\r\n"
                                                     "1986\t0305\t1986\tRoy\tAnniversaire\r\n"
                                                     "2025\t0305\t2025\tRoy\tAnniversaire\r\n"));
    // Zoe's 1 January comes before the three entries of 5 March.
    QCOMPARE(FenetreEssai::prenoms(e.sur_disque()), "Zoe 1900 1986 2025");
}

// Four digits at most, nothing but digits, typed or pasted.
void TestAnnees::seulementDesChiffres()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    QLineEdit* annee = f.editeur->annee;
    annee->setFocus();
    // Sent key by key: the letter, the dash and the space are refused one at a time, 1, 9, 8 and 6
    // stay, and the last 1 and 2 find the field full.
    QTest::keyClicks(annee, QStringLiteral("19a8-6 12"));
    QCOMPARE(annee->text(), QStringLiteral("1986"));
    annee->clear();
    // Inserted in one piece, as a paste is: a single wrong character refuses the whole text, and
    // the field stays empty rather than keeping 1986.
    annee->insert(QStringLiteral("x1986"));
    QCOMPARE(annee->text(), QString());
}

// The year takes room of its own: every control keeps the place the panel
// always gave it, and the year overlaps none.
void TestAnnees::lesAutresChampsRestentEnPlace()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    EditeurFiche& p = *f.editeur;
    // Each place is x, y, width, height. Moving or resizing a control in the panel means changing
    // its row here.
    const struct {
        QWidget* champ;
        QRect place;
    } places[] = {
        {p.prenom, {56, 20, 105, 21}}, {p.nom, {56, 48, 105, 21}},     {p.email, {56, 76, 121, 21}},
        {p.tel1, {248, 20, 90, 21}},   {p.tel2, {248, 48, 90, 21}},    {p.jour, {474, 48, 33, 21}},
        {p.mois, {474, 20, 87, 21}},   {p.action, {650, 20, 111, 21}}, {p.delai, {650, 48, 111, 21}},
        {p.raison, {650, 76, 111, 21}}, {p.valider, {288, 96, 89, 25}}, {p.annuler, {408, 96, 89, 25}},
    };
    for (const auto& [champ, place] : places) {
        QCOMPARE(champ->geometry(), place);
        QVERIFY2(!champ->geometry().intersects(p.annee->geometry()), qPrintable(champ->objectName()));
    }
    // The labels are looked up by type, not listed, so one added later is checked against the year
    // as well.
    for (QLabel* etiquette : p.findChildren<QLabel*>())
        QVERIFY2(!etiquette->geometry().intersects(p.annee->geometry()), qPrintable(etiquette->objectName()));

    // Keyboard order: the day, the month, then the year.
    f.ajouter->click();
    // The panel was opened just above because a hidden control can't take the focus.
    p.mois->setFocus();
    QTest::keyClick(p.mois, Qt::Key_Tab);
    QCOMPARE(f.focusWidget(), p.annee);
}

// One window goes through the three cases in turn, and each step starts from the file the previous
// one left.
void TestAnnees::modifierGardeChangeOuRetireLAnnee()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12},
               {.prenom = "Bea", .nom = "Roy", .jour = "2", .mois = 1}});
    // The line is tied to its entry by date, names and reason, so 9 December has to be written
    // 1209 and the names exactly as stored.
    e.ecrire(nom_fichier_annees, "1986\t1209\tAnne\tZola\tAnniversaire\r\n");
    FenetrePrincipale& f = e.ouvrir();
    QVERIFY(e.boites.montrees.empty());

    // Rows follow the date: Bea's 2 January is row 1 and Anne's 9 December row 2, though Anne was
    // given first.
    f.selectionner(2);
    f.modifier->click();
    QCOMPARE(f.editeur->prenom->text(), QStringLiteral("Anne"));
    QCOMPARE(f.editeur->annee->text(), QStringLiteral("1986"));
    // Another name: the year follows the entry.
    f.editeur->nom->setText(QStringLiteral("Zoulou"));
    f.editeur->valider->click();
    QVERIFY(e.boites.montrees.empty());
    // A single line: the one under the old name was replaced, not kept beside the new one.
    QCOMPARE(e.lire(nom_fichier_annees), std::string("1986\t1209\tAnne\tZoulou\tAnniversaire\r\n"));

    f.selectionner(1);
    f.modifier->click();
    QCOMPARE(f.editeur->annee->text(), QString());
    f.editeur->annee->setText(QStringLiteral("1990"));
    f.editeur->valider->click();
    // The lines are in date order, 0102 before 1209, not in the order of the years or of typing.
    QCOMPARE(e.lire(nom_fichier_annees), std::string("1990\t0102\tBea\tRoy\tAnniversaire\r\n"
                                                     "1986\t1209\tAnne\tZoulou\tAnniversaire\r\n"));

    // Emptied, the year goes; the last one gone, so does the file.
    for (int r : {1, 2}) {
        // Clearing a year leaves the date alone, so the rows don't move between the two passes.
        f.selectionner(r);
        f.modifier->click();
        f.editeur->annee->clear();
        f.editeur->valider->click();
    }
    QVERIFY(e.boites.montrees.empty());
    QVERIFY(!e.existe(nom_fichier_annees));
}

// With the clock at 3 March 2025, Marie is 2025 - 1986 = 39 and Paul's wedding 2025 - 2000 = 25
// years old. Zoé has no year and gets no brackets.
void TestAnnees::prochainesDatesEtBulle()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3},
               {.prenom = "Paul", .nom = "Roy", .jour = "4", .mois = 3, .raison = "Anniversaire de mariage"},
               {.prenom = "Zoé", .jour = "3", .mois = 3}});
    e.ecrire(nom_fichier_annees, "1986\t0305\tMarie\tDurand\tAnniversaire\r\n"
                                 "2000\t0304\tPaul\tRoy\tAnniversaire de mariage\r\n");
    FenetrePrincipale& f = e.ouvrir();
    // Nearest day first, the reverse of the order stored. The wording after the number depends on
    // the reason: "ans" or "ans de mariage".
    QCOMPARE(f.icone_zone()->bulle(), QStringLiteral("Rappelune\n"
                                                     "Aujourd'hui : Anniversaire de Zoé\n"
                                                     "Demain : Anniversaire de mariage de Paul Roy (25 ans de mariage)\n"
                                                     "Dans 2 jours : Anniversaire de Marie Durand (39 ans)"));
    f.item_prochaines->trigger();
    ProchainesDates* p = f.prochaines_dates();
    QVERIFY(p);
    const QAbstractItemModel* m = p->liste->model();
    // Row 2 is the third line, Marie's, with the same words as in the bubble.
    QCOMPARE(m->index(2, ModeleProchaines::colonne_occasion).data().toString(),
             QStringLiteral("Anniversaire de Marie Durand (39 ans)"));
}

// A damaged years' file costs the years, never the book, and the user is
// told where it went.
void TestAnnees::fichierAbimeAuDemarrage()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3}});
    // Spaces instead of tabs: the line can't be split into its fields.
    e.ecrire(nom_fichier_annees, "1986 Marie\r\n");
    FenetrePrincipale& f = e.ouvrir();
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    const Boite& b = e.boites.montrees.front();
    QCOMPARE(b.genre, Boite::Genre::erreur);
    QCOMPARE(b.texte, QStringLiteral("Le fichier « annees.txt » n'a pas pu être lu ; il a été mis de côté sous le "
                                     "nom « annees.txt.illisible » et le carnet démarre sans les années de ses "
                                     "fiches."));
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Marie");
    QVERIFY(!f.modifier->isHidden());
    // Set aside with its contents unchanged, so the years can still be recovered by hand. The old
    // name is free again.
    QCOMPARE(e.lire("annees.txt.illisible"), std::string("1986 Marie\r\n"));
    QVERIFY(!e.existe(nom_fichier_annees));
}

void TestAnnees::importGardeLesAnnees()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    // Marie's card holds two dates and becomes two entries; Paul's birthday, --0412, is a date
    // without a year.
    e.ecrire("contacts.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Durand;Marie;;;\r\nBDAY:1986-03-05\r\n"
                             "ANNIVERSARY:2030-06-30\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roy;Paul;;;\r\nBDAY:--0412\r\nEND:VCARD\r\n");
    // Armed before importer(), which waits in the modal dialog; the timer fires in that dialog's
    // loop and accepts it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<DialogueImport*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->accepter->click();
    });
    f.echanges().importer(depuis_chemin(e.repertoire() / "contacts.vcf"));
    // By date: Marie's birthday on 5 March, Paul's on 12 April, Marie's other date on 30 June.
    // That last entry is kept even though its year is not.
    QCOMPARE(FenetreEssai::prenoms(e.sur_disque()), "Marie Paul Marie");
    // A year to come is a mistake of the card's: not taken.
    QCOMPARE(e.lire(nom_fichier_annees), std::string("1986\t0305\tMarie\tDurand\tAnniversaire\r\n"));
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestAnnees)
#include "annees_test.moc"
