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
void choisir_fete(FenetrePrincipale& f, bool en_tapant)
{
    if (en_tapant) {
        f.editeur->raison->lineEdit()->selectAll();
        taper(f.editeur->raison->lineEdit(), QStringLiteral("Fête"));
    } else {
        QTest::keyClick(f.editeur->raison, Qt::Key_Down);
    }
    QCOMPARE(f.editeur->raison->currentText(), QStringLiteral("Fête"));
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
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    taper(f.editeur->prenom, prenom);
    choisir_fete(f, en_tapant);
    QCOMPARE(f.editeur->jour->text(), jour);
    QCOMPARE(f.editeur->mois->currentText(), nom_mois);
    QCOMPARE(f.editeur->aussi_fete->isHidden(), ligne.isEmpty());
    if (!ligne.isEmpty()) {
        QCOMPARE(f.editeur->aussi_fete->text(), ligne);
        // Under the names, clear of the buttons and inside the panel.
        QVERIFY(!f.editeur->aussi_fete->geometry().intersects(f.editeur->valider->geometry()));
        QVERIFY(!f.editeur->aussi_fete->geometry().intersects(f.editeur->email->geometry()));
        QVERIFY(f.editeur->rect().contains(f.editeur->aussi_fete->geometry()));
    }
    QVERIFY(e.boites.montrees.empty());
}

// A day typed, a month chosen, an entry being modified: the date stays.
void TestFetesEditeur::nEcrasePasCeQueLUtilisateurAChoisi()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Nicolas", .nom = "Roy", .jour = "9", .mois = 3, .raison = "Anniversaire"}});
    FenetrePrincipale& f = e.ouvrir();

    f.ajouter->click();
    taper(f.editeur->prenom, QStringLiteral("Nicolas"));
    taper(f.editeur->jour, QStringLiteral("5"));
    choisir_fete(f, false);
    QCOMPARE(f.editeur->jour->text(), QStringLiteral("5"));
    QCOMPARE(f.editeur->mois->currentText(), QStringLiteral("Janvier"));

    // The month chosen, even the one the panel opened on.
    for (const bool retour : {false, true}) {
        f.editeur->annuler->click();
        f.ajouter->click();
        taper(f.editeur->prenom, QStringLiteral("Nicolas"));
        QTest::keyClick(f.editeur->mois, Qt::Key_Down);
        if (retour)
            QTest::keyClick(f.editeur->mois, Qt::Key_Up);
        const QString choisi = f.editeur->mois->currentText();
        choisir_fete(f, true);
        QCOMPARE(f.editeur->jour->text(), QString());
        QCOMPARE(f.editeur->mois->currentText(), choisi);
    }

    f.editeur->annuler->click();
    f.selectionner(1);
    f.editeur->modifier_fiche(f.ligne_courante());
    f.editeur->jour->clear();
    choisir_fete(f, false);
    QCOMPARE(f.editeur->jour->text(), QString());
    QCOMPARE(f.editeur->mois->currentText(), QStringLiteral("Mars"));

    // Set by the program rather than chosen: nothing happens.
    f.editeur->annuler->click();
    f.ajouter->click();
    e.saisir({.prenom = "Nicolas", .jour = "", .mois = 1, .raison = "Fête"});
    QCOMPARE(f.editeur->jour->text(), QString());
}

// The line about other days goes with the first name it was about, with the
// reason "Fête", and with the panel.
void TestFetesEditeur::laLigneSEfface()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    auto remplir = [&] {
        f.ajouter->click();
        taper(f.editeur->prenom, QStringLiteral("Jean"));
        choisir_fete(f, false);
        QVERIFY(!f.editeur->aussi_fete->isHidden());
    };
    remplir();
    taper(f.editeur->prenom, QStringLiteral("ne"));
    QVERIFY(f.editeur->aussi_fete->isHidden());

    f.editeur->annuler->click();
    remplir();
    QTest::keyClick(f.editeur->raison, Qt::Key_Up);
    QCOMPARE(f.editeur->raison->currentText(), QStringLiteral("Anniversaire"));
    QVERIFY(f.editeur->aussi_fete->isHidden());
    // The date stays as filled in: the reason back to "Fête" does not
    // overwrite it.
    QCOMPARE(f.editeur->jour->text(), QStringLiteral("24"));

    f.editeur->annuler->click();
    remplir();
    f.editeur->annuler->click();
    f.ajouter->click();
    QVERIFY(f.editeur->aussi_fete->isHidden());
}

void TestFetesEditeur::okEnregistreLaFete()
{
    FenetreEssai e;
    FenetrePrincipale& f = e.ouvrir();
    f.ajouter->click();
    taper(f.editeur->prenom, QStringLiteral("Léo"));
    taper(f.editeur->nom, QStringLiteral("Roy"));
    choisir_fete(f, true);
    f.editeur->valider->click();
    QVERIFY(e.boites.montrees.empty());
    const Carnet c = e.sur_disque();
    QCOMPARE(c.nb_entrees(), 1);
    QCOMPARE(c.cellule(1, cle_date), "1110");
    QCOMPARE(c.cellule(1, date_texte), "10 Novembre");
    QCOMPARE(c.cellule(1, raison), "F\xea" "te");
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestFetesEditeur)
#include "fetes_editeur_test.moc"
