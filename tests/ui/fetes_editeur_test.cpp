#include "fenetre_essai.h"

#include <QLabel>
#include <QTest>

namespace rappelune {

// The reason "Fête" fills in an empty date with the first name's feast day.
class TestFetesEditeur : public QObject {
    Q_OBJECT

private slots:
    void remplitLaDate_data();
    void remplitLaDate();
    void nEcrasePasCeQueLUtilisateurAChoisi();
    void laLigneSEfface();
    void okEnregistreLaFete();
};

namespace {

// Types a text key by key, letters outside ASCII included.
void taper(QWidget* champ, const QString& texte)
{
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// "Ajouter", the first name typed, then the reason "Fête" chosen in the list
// with the keyboard or typed over the text.
void choisir_fete(TForm1& f, bool en_tapant)
{
    if (en_tapant) {
        f.cb4->lineEdit()->selectAll();
        taper(f.cb4->lineEdit(), QStringLiteral("Fête"));
    } else {
        QTest::keyClick(f.cb4, Qt::Key_Down);
    }
    QCOMPARE(f.cb4->currentText(), QStringLiteral("Fête"));
}

} // namespace

void TestFetesEditeur::remplitLaDate_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<bool>("en_tapant");
    QTest::addColumn<QString>("jour");
    QTest::addColumn<QString>("nom_mois");
    QTest::addColumn<QString>("ligne");
    QTest::newRow("un seul jour") << "Geneviève" << false << "3" << "Janvier" << "";
    QTest::newRow("tapé") << "Geneviève" << true << "3" << "Janvier" << "";
    QTest::newRow("sans accent ni majuscule") << " helene " << false << "18" << "Août" << "";
    QTest::newRow("composé entier") << "Jean-Baptiste" << false << "24" << "Juin" << "Aussi fêté le 7 Avril.";
    QTest::newRow("composé par son premier prénom")
        << "Jean-Pierre" << true << "24" << "Juin" << "Aussi fêté le 27 Décembre.";
    QTest::newRow("trois jours") << "Catherine" << false << "25" << "Novembre"
                                 << "Aussi fêté le 24 Mars et le 29 Avril.";
    QTest::newRow("inconnu") << "Zorglub" << false << "" << "Janvier" << "";
    QTest::newRow("sans prénom") << "" << true << "" << "Janvier" << "";
}

void TestFetesEditeur::remplitLaDate()
{
    QFETCH(QString, prenom);
    QFETCH(bool, en_tapant);
    QFETCH(QString, jour);
    QFETCH(QString, nom_mois);
    QFETCH(QString, ligne);

    FenetreEssai e;
    TForm1& f = e.ouvrir();
    f.b_ajouter->click();
    taper(f.Edit1, prenom);
    choisir_fete(f, en_tapant);
    QCOMPARE(f.Edit6->text(), jour);
    QCOMPARE(f.cb1->currentText(), nom_mois);
    QCOMPARE(f.Label11->isHidden(), ligne.isEmpty());
    if (!ligne.isEmpty()) {
        QCOMPARE(f.Label11->text(), ligne);
        // Under the names, clear of the buttons and inside the panel.
        QVERIFY(!f.Label11->geometry().intersects(f.b_ok->geometry()));
        QVERIFY(!f.Label11->geometry().intersects(f.Edit3->geometry()));
        QVERIFY(f.gp1->rect().contains(f.Label11->geometry()));
    }
    QVERIFY(e.boites.montrees.empty());
}

// A day typed, a month chosen, an entry being modified: the date stays.
void TestFetesEditeur::nEcrasePasCeQueLUtilisateurAChoisi()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Nicolas", .nom = "Roy", .jour = "9", .mois = 3, .raison = "Anniversaire"}});
    TForm1& f = e.ouvrir();

    f.b_ajouter->click();
    taper(f.Edit1, QStringLiteral("Nicolas"));
    taper(f.Edit6, QStringLiteral("5"));
    choisir_fete(f, false);
    QCOMPARE(f.Edit6->text(), QStringLiteral("5"));
    QCOMPARE(f.cb1->currentText(), QStringLiteral("Janvier"));

    // The month chosen, even the one the panel opened on.
    for (const bool retour : {false, true}) {
        f.b_annuler->click();
        f.b_ajouter->click();
        taper(f.Edit1, QStringLiteral("Nicolas"));
        QTest::keyClick(f.cb1, Qt::Key_Down);
        if (retour)
            QTest::keyClick(f.cb1, Qt::Key_Up);
        const QString choisi = f.cb1->currentText();
        choisir_fete(f, true);
        QCOMPARE(f.Edit6->text(), QString());
        QCOMPARE(f.cb1->currentText(), choisi);
    }

    f.b_annuler->click();
    f.selectionner(1);
    f.b_modifierClick();
    f.Edit6->clear();
    choisir_fete(f, false);
    QCOMPARE(f.Edit6->text(), QString());
    QCOMPARE(f.cb1->currentText(), QStringLiteral("Mars"));

    // Set by the program rather than chosen: nothing happens.
    f.b_annuler->click();
    f.b_ajouter->click();
    e.saisir({.prenom = "Nicolas", .jour = "", .mois = 1, .raison = "Fête"});
    QCOMPARE(f.Edit6->text(), QString());
}

// The line about other days goes with the first name it was about, with the
// reason "Fête", and with the panel.
void TestFetesEditeur::laLigneSEfface()
{
    FenetreEssai e;
    TForm1& f = e.ouvrir();
    auto remplir = [&] {
        f.b_ajouter->click();
        taper(f.Edit1, QStringLiteral("Jean"));
        choisir_fete(f, false);
        QVERIFY(!f.Label11->isHidden());
    };
    remplir();
    taper(f.Edit1, QStringLiteral("ne"));
    QVERIFY(f.Label11->isHidden());

    f.b_annuler->click();
    remplir();
    QTest::keyClick(f.cb4, Qt::Key_Up);
    QCOMPARE(f.cb4->currentText(), QStringLiteral("Anniversaire"));
    QVERIFY(f.Label11->isHidden());
    // The date stays as filled in: the reason back to "Fête" does not
    // overwrite it.
    QCOMPARE(f.Edit6->text(), QStringLiteral("24"));

    f.b_annuler->click();
    remplir();
    f.b_annuler->click();
    f.b_ajouter->click();
    QVERIFY(f.Label11->isHidden());
}

void TestFetesEditeur::okEnregistreLaFete()
{
    FenetreEssai e;
    TForm1& f = e.ouvrir();
    f.b_ajouter->click();
    taper(f.Edit1, QStringLiteral("Léo"));
    taper(f.Edit2, QStringLiteral("Roy"));
    choisir_fete(f, true);
    f.b_ok->click();
    QVERIFY(e.boites.montrees.empty());
    const TCarnet c = e.sur_disque();
    QCOMPARE(c.nb_entrees(), 1);
    QCOMPARE(c.cellule(1, cle_date), "1110");
    QCOMPARE(c.cellule(1, date_texte), "10 Novembre");
    QCOMPARE(c.cellule(1, raison), "F\xea" "te");
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestFetesEditeur)
#include "fetes_editeur_test.moc"
