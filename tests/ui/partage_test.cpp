#include "fenetre_essai.h"
#include "prochaines_dates.h"
#include "stockage/emplacement.h"
#include "veille_dossier.h"

#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <set>

namespace rappelune {

namespace fs = std::filesystem;

// The book in a folder that a sync engine shares with other machines: the
// machine's data folder apart from it, another machine's change shown as it
// comes, saves that never overwrite what was not seen, the book moved where
// the user chooses.
class TestPartage : public QObject {
    Q_OBJECT

private slots:
    void changementVenuDAilleurs();
    void carnetIncompletPasVide();
    void minuteRelitSansLaVeille();
    void dossierAbsentAttendLeCarnet();
    void triDifferentSansReecriture();
    void sauvegardeReunitCeQuiEstVenu();
    void editeurGardeSaSaisieEtSaFiche_data();
    void editeurGardeSaSaisieEtSaFiche();
    void copiesEnConflit();
    void emplacementDansUnDossierVide();
    void emplacementReunitDeuxCarnets();
    void emplacementRefuse_data();
    void emplacementRefuse();
    void retourALaMaison();
    void sansEmplacementRienNeChange();
};

namespace {

// The machine's data folder (FenetreEssai's) and a shared folder that holds
// the book, as the user's choice remembered on the machine names it.
struct Partage {
    FenetreEssai e;
    QTemporaryDir partage;

    fs::path dossier() const { return en_chemin(partage.path()); }

    FenetrePrincipale& ouvrir(bool veiller = true)
    {
        ecrire_emplacement(e.repertoire(), dossier());
        FenetrePrincipale& f = e.ouvrir();
        // The quiet is waited for in real time by the program; here the
        // events alone are, or none at all.
        f.veille()->attente()->setInterval(veiller ? 0 : 3600 * 1000);
        return f;
    }

    // Another machine's book, as its engine brings it: written beside, then
    // renamed over the book.
    void venu_d_ailleurs(std::initializer_list<Saisie> entrees, int ordre = 0) const
    {
        Carnet c;
        for (const Saisie& s : entrees) {
            const int r = c.ligne_pour_ajout();
            c.remplir_ligne(r, FenetreEssai::octets(s.prenom), FenetreEssai::octets(s.nom),
                            FenetreEssai::octets(s.email), FenetreEssai::octets(s.tel1),
                            FenetreEssai::octets(s.tel2), FenetreEssai::octets(s.jour), s.mois,
                            mois[static_cast<std::size_t>(s.mois - 1)], actions[static_cast<std::size_t>(s.action)],
                            delais[static_cast<std::size_t>(s.quand)], FenetreEssai::octets(s.raison));
        }
        c.trier(ordre);
        sauver(c, dossier());
    }
    std::string octets(const char* nom) const
    {
        std::ifstream f(dossier() / nom, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    Carnet sur_disque() const
    {
        Carnet c;
        lire(c, dossier());
        return c;
    }
};

// The first names of a book as a set, whatever its order.
std::multiset<std::string> ensemble(const Carnet& c)
{
    std::multiset<std::string> s;
    for (int r = 1; r < c.RowCount(); ++r)
        if (!c.cellule(r, cle_date).empty())
            s.insert(c.cellule(r, prenom));
    return s;
}

std::multiset<std::string> noms(std::initializer_list<const char*> prenoms)
{
    return {prenoms.begin(), prenoms.end()};
}

std::set<std::string> fichiers(const fs::path& dossier)
{
    std::set<std::string> s;
    for (const auto& f : fs::directory_iterator(dossier))
        s.insert(f.path().filename().string());
    return s;
}

} // namespace

// A change the engine writes into the folder shows by itself: the grid, the
// upcoming dates and the icon's tooltip; the program writes nothing back.
void TestPartage::changementVenuDAilleurs()
{
    Partage p;
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}});
    FenetrePrincipale& f = p.ouvrir();
    QCOMPARE(f.dossier_carnet(), chemin_normal(p.dossier()));
    f.ouvrir_prochaines();
    QCOMPARE(f.prochaines_dates()->liste->model()->rowCount(), 0);

    // Tomorrow for the window's clock, 3 March 2025.
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Bea", .jour = "4", .mois = 3}});
    const std::string apporte = p.octets("dates.txt");
    QTRY_COMPARE(f.grille->model()->rowCount(), 2);
    QCOMPARE(ensemble(f.carnet()), noms({"Anne", "Bea"}));
    QVERIFY2(f.icone_zone()->bulle().contains(QStringLiteral("Bea")), qPrintable(f.icone_zone()->bulle()));
    QCOMPARE(f.prochaines_dates()->liste->model()->rowCount(), 1);
    QCOMPARE(p.octets("dates.txt"), apporte);
    QVERIFY(p.e.boites.montrees.empty());
    // What stays on the machine stayed there.
    f.verifier_jour();
    QVERIFY(fs::exists(p.e.repertoire() / nom_date_verif));
    QCOMPARE(fichiers(p.dossier()), (std::set<std::string>{"dates.txt"}));
}

// A book missing for a moment, or cut short, is not an empty book: the one
// shown stays until the whole one is there.
void TestPartage::carnetIncompletPasVide()
{
    Partage p;
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Bea", .jour = "4", .mois = 3}});
    FenetrePrincipale& f = p.ouvrir(false);
    const std::string entier = p.octets("dates.txt");

    fs::remove(p.dossier() / "dates.txt");
    f.relire_carnet();
    QCOMPARE(ensemble(f.carnet()), noms({"Anne", "Bea"}));
    // Half a record past the first: being written.
    std::ofstream(p.dossier() / "dates.txt", std::ios::binary).write(entier.data(), 364 + 182);
    f.relire_carnet();
    QCOMPARE(ensemble(f.carnet()), noms({"Anne", "Bea"}));
    QVERIFY(p.e.boites.montrees.empty());

    p.venu_d_ailleurs({{.prenom = "Bea", .jour = "4", .mois = 3}});
    f.relire_carnet();
    QCOMPARE(ensemble(f.carnet()), noms({"Bea"}));
}

// Network folders may not report changes: the minute's tick reads the book
// again all the same.
void TestPartage::minuteRelitSansLaVeille()
{
    Partage p;
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}});
    FenetrePrincipale& f = p.ouvrir(false);
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Bea", .jour = "4", .mois = 3}});
    QCOMPARE(ensemble(f.carnet()), noms({"Anne"}));
    f.verifier_jour();
    QCOMPARE(ensemble(f.carnet()), noms({"Anne", "Bea"}));
}

// A book folder that is not there at start (a key not plugged in, a share
// not mounted yet) is said, and the day's check waits for the book: run on
// the empty book, it would record the day without its reminders.
void TestPartage::dossierAbsentAttendLeCarnet()
{
    Partage p;
    // Due today for the window's clock, 3 March 2025.
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "3", .mois = 3}});
    const fs::path debranche = p.dossier().string() + "-debranche";
    fs::rename(p.dossier(), debranche);
    FenetrePrincipale& f = p.ouvrir(false);
    QCOMPARE(p.e.boites.montrees.size(), std::size_t{1});
    QVERIFY2(p.e.boites.derniere()->texte.contains(QStringLiteral("introuvable")),
             qPrintable(p.e.boites.derniere()->texte));
    f.verifier_jour();
    QCOMPARE(f.nb_avis(), 0);
    QVERIFY(!fs::exists(p.e.repertoire() / nom_date_verif));

    fs::rename(debranche, p.dossier());
    f.verifier_jour();
    QCOMPARE(ensemble(f.carnet()), noms({"Anne"}));
    QCOMPARE(f.nb_avis(), 1);
    QVERIFY(fs::exists(p.e.repertoire() / nom_date_verif));
}

// Two machines sorting the book differently do not rewrite each other's
// book: the same entries in another order are no change.
void TestPartage::triDifferentSansReecriture()
{
    Partage p;
    p.e.ecrire(nom_ordre_tri, "1\r\n");
    p.venu_d_ailleurs({{.prenom = "Bea", .jour = "4", .mois = 3}, {.prenom = "Anne", .jour = "9", .mois = 12}}, 1);
    FenetrePrincipale& f = p.ouvrir();
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Anne Bea");

    // The other machine sorts by date, and saves that order.
    p.venu_d_ailleurs({{.prenom = "Bea", .jour = "4", .mois = 3}, {.prenom = "Anne", .jour = "9", .mois = 12}}, 0);
    const std::string leur_ordre = p.octets("dates.txt");
    const auto date = fs::last_write_time(p.dossier() / "dates.txt");
    f.relire_carnet();
    f.verifier_jour();
    QTest::qWait(50);
    QCOMPARE(FenetreEssai::prenoms(f.carnet()), "Anne Bea");
    QCOMPARE(p.octets("dates.txt"), leur_ordre);
    QCOMPARE(fs::last_write_time(p.dossier() / "dates.txt"), date);
}

// A save takes in first what the other machine wrote and this one has not
// read yet: both entries are in the book and on disk.
void TestPartage::sauvegardeReunitCeQuiEstVenu()
{
    Partage p;
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}});
    FenetrePrincipale& f = p.ouvrir(false);
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Carl", .jour = "1", .mois = 5}});
    p.e.ajouter({.prenom = "Dan", .jour = "2", .mois = 6});
    QCOMPARE(ensemble(f.carnet()), noms({"Anne", "Carl", "Dan"}));
    QCOMPARE(ensemble(p.sur_disque()), noms({"Anne", "Carl", "Dan"}));
    QVERIFY(p.e.boites.montrees.empty());

    // And a deletion here does not bring back what the other removed.
    p.venu_d_ailleurs({{.prenom = "Carl", .jour = "1", .mois = 5}, {.prenom = "Dan", .jour = "2", .mois = 6}});
    f.selectionner(1);
    QCOMPARE(f.carnet().cellule(1, prenom), "Carl");
    f.supprimer_fiche();
    QCOMPARE(ensemble(p.sur_disque()), noms({"Dan"}));
    QCOMPARE(ensemble(f.carnet()), noms({"Dan"}));
}

void TestPartage::editeurGardeSaSaisieEtSaFiche_data()
{
    QTest::addColumn<bool>("retiree");
    QTest::newRow("changed elsewhere") << false;
    QTest::newRow("deleted elsewhere") << true;
}

// A reload while the editor is open keeps what the user typed; the entry it
// modifies is found again by names, date and reason, or comes back as an
// entry when the other machine deleted it.
void TestPartage::editeurGardeSaSaisieEtSaFiche()
{
    QFETCH(bool, retiree);
    Partage p;
    p.venu_d_ailleurs({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12},
                       {.prenom = "Bea", .nom = "Roy", .jour = "2", .mois = 1}});
    FenetrePrincipale& f = p.ouvrir(false);
    f.selectionner(2);
    QCOMPARE(f.carnet().cellule(2, prenom), "Anne");
    f.modifier->click();
    f.editeur->email->setText(QStringLiteral("anne@zola.fr"));

    if (retiree)
        p.venu_d_ailleurs({{.prenom = "Carl", .jour = "1", .mois = 1}, {.prenom = "Bea", .nom = "Roy", .jour = "2", .mois = 1}});
    else
        p.venu_d_ailleurs({{.prenom = "Anne", .nom = "Zola", .jour = "9", .mois = 12, .tel1 = "06"},
                           {.prenom = "Carl", .jour = "1", .mois = 1},
                           {.prenom = "Bea", .nom = "Roy", .jour = "2", .mois = 1}});
    f.relire_carnet();
    QCOMPARE(ensemble(f.carnet()), retiree ? noms({"Bea", "Carl"}) : noms({"Anne", "Bea", "Carl"}));
    QCOMPARE(f.editeur->mode(), EditeurFiche::Mode::modif);
    QCOMPARE(f.editeur->email->text(), QStringLiteral("anne@zola.fr"));
    QCOMPARE(f.editeur->prenom->text(), QStringLiteral("Anne"));

    f.editeur->valider->click();
    QVERIFY(p.e.boites.montrees.empty());
    const Carnet disque = p.sur_disque();
    QCOMPARE(ensemble(disque), noms({"Anne", "Bea", "Carl"}));
    for (int r = 1; r < disque.RowCount(); ++r)
        if (disque.cellule(r, prenom) == "Anne")
            QCOMPARE(disque.cellule(r, email), "anne@zola.fr");
}

// The copies an engine leaves when both machines changed the book are
// merged at start, moved aside, and said once.
void TestPartage::copiesEnConflit()
{
    Partage p;
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Carl", .jour = "1", .mois = 5}});
    fs::rename(p.dossier() / "dates.txt", p.dossier() / "dates.sync-conflict-20261218-101010-ABCDEFG.txt");
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Bea", .jour = "4", .mois = 3}});
    std::ofstream(p.dossier() / "dates (Marie's conflicted copy 2026-12-18).txt", std::ios::binary) << "abc";

    FenetrePrincipale& f = p.ouvrir(false);
    QCOMPARE(ensemble(f.carnet()), noms({"Anne", "Bea", "Carl"}));
    QCOMPARE(ensemble(p.sur_disque()), noms({"Anne", "Bea", "Carl"}));
    QCOMPARE(fichiers(p.dossier()), (std::set<std::string>{"conflits", "dates.txt"}));
    QCOMPARE(fichiers(p.dossier() / "conflits").size(), std::size_t{2});
    QCOMPARE(p.e.boites.montrees.size(), std::size_t{1});
    const Boite& boite = p.e.boites.montrees.front();
    QCOMPARE(boite.genre, Boite::Genre::information);
    QCOMPARE(boite.titre, QStringLiteral("Rappelune"));
    QVERIFY2(boite.texte.contains(QStringLiteral("1 fiche ajoutée"))
                 && boite.texte.contains(QStringLiteral("« dates (Marie's conflicted copy 2026-12-18).txt »")),
             qPrintable(boite.texte));
}

// Into an empty folder: the book and its years go there, the old folder
// keeps its files, the choice is remembered on the machine, and the saves
// go there from then on.
void TestPartage::emplacementDansUnDossierVide()
{
    FenetreEssai e;
    QTemporaryDir partage;
    e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}});
    FenetrePrincipale& f = e.ouvrir();
    const std::string maison = e.lire("dates.txt");
    e.boites.dossier_suivant = partage.path();
    f.item_emplacement->trigger();
    QCOMPARE(e.boites.titres_dossiers, QStringList{QStringLiteral("Emplacement du carnet")});
    QCOMPARE(f.dossier_carnet(), chemin_normal(en_chemin(partage.path())));
    QCOMPARE(lire_emplacement(e.repertoire()), chemin_normal(en_chemin(partage.path())));
    QCOMPARE(e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(e.boites.montrees.front().genre, Boite::Genre::information);
    QVERIFY2(e.boites.montrees.front().texte.startsWith(QStringLiteral("Le carnet est maintenant dans le dossier « ")),
             qPrintable(e.boites.montrees.front().texte));
    QCOMPARE(fichiers(en_chemin(partage.path())), (std::set<std::string>{"dates.txt"}));

    e.ajouter({.prenom = "Bea", .jour = "4", .mois = 3});
    Carnet la_bas;
    lire(la_bas, en_chemin(partage.path()));
    QCOMPARE(ensemble(la_bas), noms({"Anne", "Bea"}));
    QCOMPARE(e.lire("dates.txt"), maison);
    // A restart finds the book where it went.
    FenetrePrincipale& g = e.ouvrir();
    QCOMPARE(ensemble(g.carnet()), noms({"Anne", "Bea"}));
}

// Into the other machine's folder: the two books joined, each occasion
// once, years kept, and the box says what each brought.
void TestPartage::emplacementReunitDeuxCarnets()
{
    Partage p;
    p.venu_d_ailleurs({{.prenom = "Anne", .jour = "9", .mois = 12, .tel1 = "06"}, {.prenom = "Bea", .jour = "4", .mois = 3}});
    {
        Carnet c;
        lire(c, p.dossier());
        for (int r = 1; r < c.RowCount(); ++r)
            if (c.cellule(r, prenom) == "Bea")
                c.fixer_annee(r, std::chrono::year{1990});
        sauver(c, p.dossier());
    }
    p.e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}, {.prenom = "Carl", .jour = "1", .mois = 5}});
    FenetrePrincipale& f = p.e.ouvrir();
    p.e.boites.dossier_suivant = p.partage.path();
    f.choisir_emplacement();
    QCOMPARE(ensemble(f.carnet()), noms({"Anne", "Bea", "Carl"}));
    const Carnet disque = p.sur_disque();
    QCOMPARE(ensemble(disque), noms({"Anne", "Bea", "Carl"}));
    for (int r = 1; r < disque.RowCount(); ++r)
        if (disque.cellule(r, prenom) == "Bea")
            QCOMPARE(disque.annee(r), std::optional<std::chrono::year>(std::chrono::year{1990}));
    QCOMPARE(p.e.boites.montrees.size(), std::size_t{1});
    QVERIFY2(p.e.boites.montrees.front().texte.endsWith(
                 QStringLiteral("Il réunit 2 fiches de ce carnet et 1 fiche du carnet qui s'y trouvait déjà (1 fiche "
                                "en double gardée une seule fois).")),
             qPrintable(p.e.boites.montrees.front().texte));
}

void TestPartage::emplacementRefuse_data()
{
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such folder") << QStringLiteral("absent") << QStringLiteral("introuvable");
    QTest::newRow("an unreadable book there") << QStringLiteral("illisible")
                                              << QStringLiteral("n'a pas pu être lu ; le carnet n'a pas été déplacé");
    QTest::newRow("a book being written there") << QStringLiteral("partiel")
                                                << QStringLiteral("en cours d'écriture");
}

// A move that cannot go through changes nothing and says why.
void TestPartage::emplacementRefuse()
{
    QFETCH(QString, quoi);
    QFETCH(QString, message);
    Partage p;
    QString choisi = p.partage.path();
    if (quoi == QLatin1String("absent"))
        choisi = p.partage.filePath(QStringLiteral("absent"));
    else if (quoi == QLatin1String("illisible"))
        fs::create_directory(p.dossier() / "dates.txt");
    else
        std::ofstream(p.dossier() / "dates.txt", std::ios::binary) << std::string(500, 'x');
    const std::set<std::string> avant = fichiers(p.dossier());
    p.e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}});
    FenetrePrincipale& f = p.e.ouvrir();
    const fs::path maison = f.dossier_carnet();
    p.e.boites.dossier_suivant = choisi;
    f.choisir_emplacement();
    QCOMPARE(f.dossier_carnet(), maison);
    QVERIFY(!fs::exists(p.e.repertoire() / nom_emplacement));
    QCOMPARE(fichiers(p.dossier()), avant);
    QCOMPARE(p.e.boites.montrees.size(), std::size_t{1});
    QCOMPARE(p.e.boites.montrees.front().genre, Boite::Genre::saisie);
    QCOMPARE(p.e.boites.montrees.front().titre, QStringLiteral("Erreur"));
    QVERIFY2(p.e.boites.montrees.front().texte.contains(message), qPrintable(p.e.boites.montrees.front().texte));
}

// The data folder chosen again brings the book home, joined with the one
// left there.
void TestPartage::retourALaMaison()
{
    Partage p;
    p.e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}});
    p.venu_d_ailleurs({{.prenom = "Bea", .jour = "4", .mois = 3}});
    FenetrePrincipale& f = p.ouvrir();
    QCOMPARE(ensemble(f.carnet()), noms({"Bea"}));
    p.e.boites.dossier_suivant = p.e.dossier.path();
    f.choisir_emplacement();
    QCOMPARE(f.dossier_carnet(), chemin_normal(p.e.repertoire()));
    QVERIFY(!fs::exists(p.e.repertoire() / nom_emplacement));
    QCOMPARE(ensemble(p.e.sur_disque()), noms({"Anne", "Bea"}));
    QCOMPARE(ensemble(p.sur_disque()), noms({"Bea"}));
}

// A user who never chooses a location finds the data folder as it always
// was: the same files, nothing about sharing.
void TestPartage::sansEmplacementRienNeChange()
{
    FenetreEssai e;
    e.stocker({{.prenom = "Anne", .jour = "9", .mois = 12}});
    FenetrePrincipale& f = e.ouvrir();
    QCOMPARE(f.dossier_carnet(), chemin_normal(e.repertoire()));
    e.ajouter({.prenom = "Bea", .jour = "4", .mois = 3});
    f.verifier_jour();
    f.relire_carnet();
    QCOMPARE(fichiers(e.repertoire()), (std::set<std::string>{"dates.txt", nom_date_verif}));
}

} // namespace rappelune

QTEST_MAIN(rappelune::TestPartage)
#include "partage_test.moc"
