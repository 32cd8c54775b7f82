#include "fenetre_essai.h"

#include "avis.h"
#include "dialogue_ajouts.h"
#include "prochaines_dates.h"

#include <QAccessible>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

namespace rappelune {

namespace {

QAccessibleInterface* interface_de(QObject* objet)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(objet);
    if (!i)
        qFatal("no accessible interface");
    return i;
}

// The texts of header cells, which Qt makes anew for each question and
// leaves to the asker.
QStringList textes_entetes(const QList<QAccessibleInterface*>& cellules)
{
    QStringList textes;
    for (QAccessibleInterface* i : cellules) {
        textes << i->text(QAccessible::Name);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    }
    return textes;
}

// The texts a screen reader gets for a table's headers: the columns', then
// the rows'.
QStringList entetes(QAbstractItemView* vue)
{
    QAccessibleTableInterface* table = interface_de(vue)->tableInterface();
    QStringList textes;
    for (int c = 0; c < table->columnCount(); ++c)
        textes << textes_entetes(table->cellAt(0, c)->tableCellInterface()->columnHeaderCells());
    for (int r = 0; r < table->rowCount(); ++r)
        textes << textes_entetes(table->cellAt(r, 0)->tableCellInterface()->rowHeaderCells());
    return textes;
}

// The controls a screen reader finds no name for: neither their own nor a
// label's.
QStringList sans_nom(QWidget* fenetre)
{
    QStringList liste;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        // A drop-down list's pop-up is a window of its own.
        if (w->focusPolicy() == Qt::NoFocus || w->window() != fenetre)
            continue;
        QAccessibleInterface* i = interface_de(w);
        const bool nomme = !i->text(QAccessible::Name).trimmed().isEmpty();
        const bool etiquete = !i->relations(QAccessible::Label).isEmpty();
        if (!nomme && !etiquete)
            liste << w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className())
                         + QStringLiteral(")");
    }
    return liste;
}

} // namespace

class TestAccessible : public QObject {
    Q_OBJECT

private slots:
    void avisEstUneNotificationQuiDitSonTexteUneFois_data();
    void avisEstUneNotificationQuiDitSonTexteUneFois();
    void chaqueControleANomOuEtiquette();
    void tablesNommeesEtEntetesAvecTexte();
};

void TestAccessible::avisEstUneNotificationQuiDitSonTexteUneFois_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("e-mail") << "Envoyer un e-mail à " << "marie@exemple.fr"
                            << "Anniversaire de Marie Durand le mercredi 5 Mars. Envoyer un e-mail à marie@exemple.fr";
    QTest::newRow("téléphone") << "Téléphoner au 01 23" << ""
                               << "Anniversaire de Marie Durand le mercredi 5 Mars. Téléphoner au 01 23";
    QTest::newRow("autre") << "" << "" << "Anniversaire de Marie Durand le mercredi 5 Mars.";
}

void TestAccessible::avisEstUneNotificationQuiDitSonTexteUneFois()
{
    QFETCH(QString, action);
    QFETCH(QString, adresse);
    QFETCH(QString, attendu);
    QWidget proprietaire;
    auto* avis = new FenetreAvis(&proprietaire);
    avis->remplir(en_texte(QStringLiteral("Anniversaire de Marie Durand le mercredi 5 Mars.")).texte,
                  en_texte(action).texte, en_texte(adresse).texte, "Joyeux anniversaire");
    QAccessibleInterface* i = interface_de(avis);
    QCOMPARE(i->role(), QAccessible::Notification);
    QCOMPARE(i->text(QAccessible::Name), attendu);
    QCOMPARE(i->text(QAccessible::Description), QString());
    // Shown without taking the keyboard from the program the user is in.
    QVERIFY(avis->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!avis->windowFlags().testFlag(Qt::ToolTip));
    // The hidden subject and address say nothing.
    QCOMPARE(interface_de(avis->sujet_mail)->state().invisible, 1);
}

void TestAccessible::chaqueControleANomOuEtiquette()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3}});
    FenetrePrincipale& f = e.ouvrir();
    f.show();
    f.ajouter->click();
    QCOMPARE(sans_nom(&f).join(QStringLiteral(", ")), QString());
    // On Linux a drop-down list is named only by a label whose buddy it is.
    for (QWidget* liste : {static_cast<QWidget*>(f.editeur->mois), static_cast<QWidget*>(f.editeur->action),
                           static_cast<QWidget*>(f.editeur->delai), static_cast<QWidget*>(f.editeur->raison)})
        QVERIFY2(!interface_de(liste)->relations(QAccessible::Label).isEmpty(), qPrintable(liste->objectName()));

    f.item_prochaines->trigger();
    ProchainesDates* p = f.prochaines_dates();
    QCOMPARE(sans_nom(p).join(QStringLiteral(", ")), QString());
    const auto etiquettes = interface_de(p->periode)->relations(QAccessible::Label);
    QCOMPARE(etiquettes.size(), 1);
    QCOMPARE(etiquettes.constFirst().first->text(QAccessible::Name), QStringLiteral("Période :"));
    // What shows stays as it was: the label is for screen readers only.
    QVERIFY(!p->findChild<QLabel*>(QStringLiteral("etiquette_periode"))->isVisibleTo(p));

    std::vector<Proposition> propositions(1);
    DialogueAjouts d(QStringLiteral("Importer des contacts"), propositions, 10, QStringLiteral("&Importer"), &f);
    QCOMPARE(sans_nom(&d).join(QStringLiteral(", ")), QString());
}

void TestAccessible::tablesNommeesEtEntetesAvecTexte()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Marie", .nom = "Durand", .jour = "5", .mois = 3}});
    FenetrePrincipale& f = e.ouvrir();
    f.show();
    QCOMPARE(interface_de(f.grille)->text(QAccessible::Name), QStringLiteral("Fiches du carnet"));
    const QStringList textes = entetes(f.grille);
    QVERIFY2(!textes.contains(QString()), qPrintable(textes.join(QLatin1Char('|'))));
    QCOMPARE(textes.constFirst(), QStringLiteral("Clé"));

    f.item_prochaines->trigger();
    ProchainesDates* p = f.prochaines_dates();
    p->periode->setCurrentIndex(3);
    QCOMPARE(interface_de(p->liste)->text(QAccessible::Name), QStringLiteral("Occasions à venir"));
    QCOMPARE(entetes(p->liste), QStringList({"Date", "Dans", "Occasion", "Rappel"}));

    std::vector<Proposition> propositions(2);
    propositions[0].ligne[prenom] = "Marie";
    propositions[0].ligne[nom] = "Durand";
    propositions[1].ligne[prenom] = "Paul";
    propositions[1].cochee = false;
    propositions[1].motif = Proposition::Motif::deja_dans_le_carnet;
    DialogueAjouts d(QStringLiteral("Importer des contacts"), propositions, 10, QStringLiteral("&Importer"), &f);
    d.show();
    QCOMPARE(interface_de(d.table)->text(QAccessible::Name), QStringLiteral("Fiches proposées"));
    QCOMPARE(entetes(d.table), QStringList({"Ajouter", "Prénom", "Nom", "Date", "Raison", "E-mail", "Tel 1", "1", "2"}));
    // A checkbox says what checking it does, and why it is not checked;
    // its state is said apart.
    QAccessibleTableInterface* table = interface_de(d.table)->tableInterface();
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Ajouter Marie Durand"));
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Ajouter Paul, déjà dans le carnet"));
    QCOMPARE(table->cellAt(0, 0)->state().checked, 1);
    QCOMPARE(table->cellAt(1, 0)->state().checked, 0);
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestAccessible)
#include "accessible_test.moc"
