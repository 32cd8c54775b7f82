#include "stockage/carnet_enregistre.h"
#include "stockage/base_partage.h"
#include "stockage/fichier_dates.h"
#include "texte/erreurs.h"

#include "carnet_par_prenoms.h"
#include "dossier_temporaire.h"
#include "utilisateur_ordinaire.h"

#include <gtest/gtest.h>

#include <tuple>

namespace rappelune {
namespace {

namespace fs = std::filesystem;

// A book of entries given as key and first name, in that order.
Carnet carnet(std::initializer_list<std::pair<const char*, const char*>> entrees) { return carnet_par_prenoms(entrees); }

#ifndef _WIN32
// The user's case: the stored book cannot be read nor moved aside, entries
// are typed meanwhile, then the user gives the file its rights back. The
// same when the folder cannot even be searched.
TEST(CarnetEnregistre, UnCarnetDeNouveauLisibleEstReprisAvantLaSauvegarde)
{
    const auto lecture_seule = fs::perms::owner_read | fs::perms::owner_exec;
    const struct {
        const char* cas;
        fs::perms fichier;
        fs::perms dossier;
    } obstacles[] = {
        {"unreadable book in a read-only folder", fs::perms::none, lecture_seule},
        {"folder that cannot be searched", fs::perms::owner_read | fs::perms::owner_write, fs::perms::none},
    };
    for (const auto& o : obstacles) {
        SCOPED_TRACE(o.cas);
        DossierTemporaire d;
        sauver(carnet({{"1231", "Marie"}, {"0101", "Paul"}}), d.chemin());
        UtilisateurOrdinaire::donner(d.chemin());
        UtilisateurOrdinaire::donner(d / "dates.txt");
        fs::permissions(d / "dates.txt", o.fichier);
        fs::permissions(d.chemin(), o.dossier);
        UtilisateurOrdinaire personne;

        Carnet c;
        const Lecture lecture = lire(c, d.chemin());
        ASSERT_EQ(lecture.etat, Lecture::Etat::illisible);
        ASSERT_TRUE(lecture.mis_de_cote.empty());
        CarnetEnregistre livre(d.chemin());
        livre.charge(lecture);

        c = carnet({{"0615", "Zoe"}});
        for (int essai = 1; essai <= 2; ++essai) {
            try {
                livre.reprendre(c);
                ADD_FAILURE() << "taken in while unreadable, try " << essai;
            } catch (const ErreurFichier& e) {
                EXPECT_EQ(e.code(), 5);
            }
            EXPECT_EQ(prenoms(c), "Zoe") << "the book is left as it was";
            EXPECT_FALSE(livre.a_jour());
        }

        fs::permissions(d.chemin(), fs::perms::owner_all);
        fs::permissions(d / "dates.txt", fs::perms::owner_read | fs::perms::owner_write);
        const Reprise r = livre.reprendre(c);
        EXPECT_EQ(r.etat, Reprise::Etat::ajoutee);
        EXPECT_EQ(r.nb_lus, 2);
        EXPECT_EQ(prenoms(c), "Marie Paul Zoe") << "the stored entries first, then the typed ones";
        c.trier(cle_date);
        sauver(c, d.chemin());
        Carnet relu;
        lire(relu, d.chemin());
        EXPECT_EQ(prenoms(relu), "Paul Zoe Marie");

        // Taken in once: from now on the file is the program's own.
        EXPECT_TRUE(livre.a_jour());
        EXPECT_EQ(livre.reprendre(c).etat, Reprise::Etat::aucune);
        EXPECT_EQ(c.nb_entrees(), 3);
    }
}

#endif

TEST(CarnetEnregistre, CeQueTrouveUneSauvegardeQuandAucunCarnetNAEteCharge)
{
    const Carnet stocke = carnet({{"0305", "Marie"}});
    const Lecture rien{};

    // Read at start: the file is the program's own, whatever it holds later.
    {
        DossierTemporaire d;
        sauver(stocke, d.chemin());
        Carnet c;
        CarnetEnregistre livre(d.chemin());
        livre.charge(lire(c, d.chemin()));
        EXPECT_EQ(livre.reprendre(c).etat, Reprise::Etat::aucune);
        EXPECT_EQ(prenoms(c), "Marie");
    }
    // None at start nor at the save: nothing to take in, and from then on
    // the program's saves make the file.
    {
        DossierTemporaire d;
        CarnetEnregistre livre(d.chemin());
        livre.charge(rien);
        Carnet c = carnet({{"0101", "Zoe"}});
        EXPECT_EQ(livre.reprendre(c).etat, Reprise::Etat::aucune);
        EXPECT_TRUE(livre.a_jour());
    }
    // Put there while the program ran, onto a book emptied meanwhile: the
    // blank row gives way.
    {
        DossierTemporaire d;
        CarnetEnregistre livre(d.chemin());
        livre.charge(rien);
        sauver(stocke, d.chemin());
        Carnet c;
        const Reprise r = livre.reprendre(c);
        EXPECT_EQ(r.etat, Reprise::Etat::ajoutee);
        EXPECT_EQ(r.nb_lus, 1);
        EXPECT_EQ(c.RowCount(), 2);
        EXPECT_EQ(prenoms(c), "Marie");
    }
    // An empty stored file adds nothing.
    {
        DossierTemporaire d;
        CarnetEnregistre livre(d.chemin());
        livre.charge(rien);
        d.ecrire("dates.txt", "");
        Carnet c = carnet({{"0101", "Zoe"}});
        const Reprise r = livre.reprendre(c);
        EXPECT_EQ(r.etat, Reprise::Etat::ajoutee);
        EXPECT_EQ(r.nb_lus, 0);
        EXPECT_EQ(prenoms(c), "Zoe");
    }
    // Still unreadable, but it can be moved aside now: it is, and the save
    // may go on.
    {
        DossierTemporaire d;
        CarnetEnregistre livre(d.chemin());
        livre.charge({.etat = Lecture::Etat::illisible, .nb_lus = 0, .mis_de_cote = {}});
        fs::create_directory(d / "dates.txt");
        d.ecrire("dates.txt/dedans", "le livre");
        Carnet c = carnet({{"0101", "Zoe"}});
        const Reprise r = livre.reprendre(c);
        EXPECT_EQ(r.etat, Reprise::Etat::mise_de_cote);
        EXPECT_EQ(r.mis_de_cote, d / "dates.txt.illisible");
        EXPECT_EQ(d.lire("dates.txt.illisible/dedans"), "le livre");
        EXPECT_EQ(prenoms(c), "Zoe");
        EXPECT_TRUE(livre.a_jour());
    }
}


// Another machine's save, as its sync engine puts it here: a new file that
// takes the book's name.
void remplacer_de_loin(const DossierTemporaire& d, const Carnet& c)
{
    DossierTemporaire ailleurs;
    sauver(c, ailleurs.chemin());
    fs::copy_file(ailleurs / "dates.txt", d / "dates.sync.tmp");
    fs::rename(d / "dates.sync.tmp", d / "dates.txt");
    if (fs::exists(ailleurs / "annees.txt")) {
        fs::copy_file(ailleurs / "annees.txt", d / "annees.sync.tmp");
        fs::rename(d / "annees.sync.tmp", d / "annees.txt");
    } else {
        fs::remove(d / "annees.txt");
    }
}

// A book loaded at start into `c`, as the program does.
CarnetEnregistre charger(const DossierTemporaire& d, Carnet& c, const fs::path& dossier_base = {})
{
    CarnetEnregistre livre(d.chemin(), dossier_base);
    const Lecture lecture = lire(c, d.chemin());
    livre.charge(lecture, c);
    return livre;
}

TEST(CarnetEnregistre, UnCarnetManquantOuPartielNEstJamaisLuVide)
{
    DossierTemporaire d;
    EXPECT_EQ(relever(d.chemin()).etat, Releve::Etat::a_relire) << "missing";

    d.ecrire("dates.txt", "");
    Releve vide = relever(d.chemin());
    EXPECT_EQ(vide.etat, Releve::Etat::lu) << "an empty book is a book";
    EXPECT_EQ(vide.carnet.nb_entrees(), 1);

    const Carnet deux = carnet({{"0101", "Paul"}, {"0202", "Anne"}});
    sauver(deux, d.chemin());
    const std::string entier = d.lire("dates.txt");
    for (const std::size_t taille : {std::size_t{1}, std::size_t{363}, std::size_t{365}, entier.size() - 1}) {
        SCOPED_TRACE(taille);
        d.ecrire("dates.txt", entier.substr(0, taille));
        const Releve r = relever(d.chemin());
        EXPECT_EQ(r.etat, Releve::Etat::a_relire);
    }
    d.ecrire("dates.txt", entier);
    const Releve r = relever(d.chemin());
    EXPECT_EQ(r.etat, Releve::Etat::lu);
    EXPECT_EQ(prenoms(r.carnet), "Paul Anne");
    // Fewer bytes than the file had when looked at: caught being replaced.
    const Releve coupe = releve_des_octets(entier.substr(0, 364), std::nullopt);
    EXPECT_EQ(coupe.etat, Releve::Etat::lu);
    EXPECT_EQ(releve_des_octets(entier.substr(0, 400), std::nullopt).etat, Releve::Etat::a_relire);

    // The reload leaves the book in memory as it is, however the disk book
    // is caught.
    Carnet c;
    CarnetEnregistre livre = charger(d, c);
    const std::string octets = d.lire("dates.txt");
    for (const std::string& partiel : {std::string(), std::string("\x02"), octets.substr(0, 364 + 20)}) {
        if (partiel.empty())
            fs::remove(d / "dates.txt");
        else
            d.ecrire("dates.txt", partiel);
        EXPECT_EQ(livre.relire(c).etat, Rapprochement::Etat::a_relire);
        EXPECT_EQ(prenoms(c), "Paul Anne");
    }
    d.ecrire("dates.txt", octets);
    EXPECT_EQ(livre.relire(c).etat, Rapprochement::Etat::inchange);
}

// Another machine changed the book since this one read it: the save takes
// its change in, and keeps this side's.
TEST(CarnetEnregistre, LaSauvegardeFusionneUnCarnetChangeDerriereElle)
{
    DossierTemporaire d;
    sauver(carnet({{"0101", "Paul"}, {"0202", "Anne"}}), d.chemin());
    Carnet c;
    CarnetEnregistre livre = charger(d, c);

    Carnet loin = carnet({{"0303", "Zoe"}, {"0101", "Paul"}});
    loin.fixer_annee(1, std::chrono::year{1990});
    remplacer_de_loin(d, loin);
    const int luc = c.ligne_pour_ajout();
    c.ecrire(luc, cle_date, "0404");
    c.ecrire(luc, prenom, "Luc");

    const Rapprochement r = livre.avant_sauver(c, luc);
    EXPECT_EQ(r.etat, Rapprochement::Etat::fusionne);
    EXPECT_EQ(r.bilan.venues, 1);
    EXPECT_EQ(r.bilan.parties, 1);
    EXPECT_EQ(prenoms(c), "Paul Luc Zoe");
    EXPECT_EQ(c.cellule(r.bilan.suivie, prenom), "Luc");
    EXPECT_EQ(c.annee(3), std::chrono::year{1990});
    sauver(c, d.chemin());
    livre.sauve(c);

    // The program's own save is no change; nor is another order.
    EXPECT_EQ(livre.relire(c).etat, Rapprochement::Etat::inchange);
    Carnet trie = c;
    trie.trier(prenom);
    remplacer_de_loin(d, trie);
    EXPECT_EQ(livre.relire(c).etat, Rapprochement::Etat::inchange);
    EXPECT_EQ(livre.avant_sauver(c).etat, Rapprochement::Etat::inchange);
    EXPECT_EQ(prenoms(c), "Paul Luc Zoe");

    // Deleted there: deleted here at the reload, which writes nothing.
    remplacer_de_loin(d, carnet({{"0101", "Paul"}, {"0404", "Luc"}}));
    const std::string disque = d.lire("dates.txt");
    const Rapprochement relu = livre.relire(c, 3);
    EXPECT_EQ(relu.etat, Rapprochement::Etat::fusionne);
    EXPECT_EQ(relu.bilan.parties, 1);
    EXPECT_EQ(relu.bilan.suivie, 0);
    EXPECT_EQ(prenoms(c), "Paul Luc");
    EXPECT_EQ(d.lire("dates.txt"), disque);
    EXPECT_EQ(livre.relire(c).etat, Rapprochement::Etat::inchange);
}

// A user who never shares the book finds the same files in the data folder.
TEST(CarnetEnregistre, SansPartageRienDeNouveauSurLeDisque)
{
    DossierTemporaire d;
    EXPECT_EQ(dossier_base_partage(d.chemin(), d.chemin()), fs::path());
    EXPECT_EQ(dossier_base_partage(d.chemin(), d / "."), fs::path());
    sauver(carnet({{"0101", "Paul"}}), d.chemin());
    Carnet c;
    CarnetEnregistre livre = charger(d, c, dossier_base_partage(d.chemin(), d.chemin()));
    c.ecrire(c.ligne_pour_ajout(), cle_date, "0202");
    livre.avant_sauver(c);
    sauver(c, d.chemin());
    livre.sauve(c);
    livre.relire(c);
    std::vector<std::string> noms;
    for (const auto& f : fs::directory_iterator(d.chemin()))
        noms.push_back(f.path().filename().string());
    EXPECT_EQ(noms, std::vector<std::string>{"dates.txt"});
}

TEST(CarnetEnregistre, LeDossierDeLaBaseGardee)
{
    DossierTemporaire donnees, un, deux;
    fs::create_directories(un / "Sync" / "Rappelune");
    fs::create_directories(deux / "Sync" / "Rappelune");
    const fs::path b1 = dossier_base_partage(donnees.chemin(), un / "Sync" / "Rappelune");
    const fs::path b2 = dossier_base_partage(donnees.chemin(), deux / "Sync" / "Rappelune");
    EXPECT_EQ(b1.parent_path(), donnees / "partage");
    EXPECT_EQ(b1.filename().string().substr(0, 10), "Rappelune-");
    EXPECT_NE(b1, b2) << "two folders of one name";
    EXPECT_EQ(dossier_base_partage(donnees.chemin(), un / "Sync" / "Rappelune" / ""), b1);
    EXPECT_EQ(dossier_base_partage(donnees.chemin(), un / "Sync" / ".." / "Sync" / "Rappelune"), b1);
}

// The base kept on the machine is the conflict copies' ancestor after a
// restart: an entry deleted elsewhere while this machine was off stays
// deleted, and what only the copy has comes in.
TEST(CarnetEnregistre, LaBaseGardeeSertApresUnRedemarrage)
{
    DossierTemporaire donnees, partage;
    const fs::path base = dossier_base_partage(donnees.chemin(), partage.chemin());
    sauver(carnet({{"0101", "Paul"}, {"0202", "Anne"}}), partage.chemin());
    {
        Carnet c;
        CarnetEnregistre livre = charger(partage, c, base);
        livre.sauve(c);
    }
    Carnet gardee;
    ASSERT_TRUE(lire_base_partage(gardee, base));
    EXPECT_EQ(prenoms(gardee), "Paul Anne");

    // While off: Anne deleted on one machine, Zoe added on another, the two
    // saves crossing.
    remplacer_de_loin(partage, carnet({{"0101", "Paul"}}));
    sauver(carnet({{"0101", "Paul"}, {"0202", "Anne"}, {"0303", "Zoe"}}), donnees.chemin());
    fs::rename(donnees / "dates.txt", partage / "dates.sync-conflict-20261218-101010-ABCDEFG.txt");

    Carnet c;
    CarnetEnregistre livre = charger(partage, c, base);
    const std::vector<CopieTraitee> copies = livre.traiter_copies(c);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].bilan.venues, 1);
    EXPECT_EQ(prenoms(c), "Paul Zoe");
    sauver(c, partage.chemin());
    livre.sauve(c);
    ASSERT_TRUE(lire_base_partage(gardee, base));
    EXPECT_EQ(prenoms(gardee), "Paul Zoe");
}


// A book that could not be read at start: the first save takes it in whole,
// beside what was typed since, or moves it aside when it still does not read.
TEST(CarnetEnregistre, UnCarnetIllisibleAuDemarrageEstReprisAvantLaSauvegarde)
{
    const Lecture illisible{.etat = Lecture::Etat::illisible, .nb_lus = 0, .mis_de_cote = {}};
    {
        DossierTemporaire d;
        CarnetEnregistre livre(d.chemin());
        Carnet c;
        livre.charge(illisible, c);
        sauver(carnet({{"0101", "Paul"}, {"0505", "Zoe"}}), d.chemin());
        c = carnet({{"0505", "Zoe"}, {"0303", "Luc"}});
        const Rapprochement r = livre.avant_sauver(c, 2);
        EXPECT_EQ(r.etat, Rapprochement::Etat::fusionne);
        EXPECT_EQ(r.bilan.venues, 1);
        EXPECT_EQ(r.bilan.suivie, 2);
        EXPECT_EQ(prenoms(c), "Zoe Luc Paul") << "nothing removed without a base";
        EXPECT_TRUE(livre.a_jour());
    }
    {
        DossierTemporaire d;
        CarnetEnregistre livre(d.chemin());
        Carnet c;
        livre.charge(illisible, c);
        fs::create_directory(d / "dates.txt");
        c = carnet({{"0505", "Zoe"}});
        const Rapprochement r = livre.avant_sauver(c);
        EXPECT_EQ(r.etat, Rapprochement::Etat::mis_de_cote);
        EXPECT_EQ(r.mis_de_cote, d / "dates.txt.illisible");
        EXPECT_EQ(prenoms(c), "Zoe");
        EXPECT_EQ(livre.avant_sauver(c).etat, Rapprochement::Etat::inchange);
    }
}


// Two machines each added an entry while their engines were paused; the
// engine kept one save as the book and the other as a conflict copy, on both
// sides. Each program reads the book again, then takes the copy in: both
// entries end up on both machines, nothing lost, no copy left beside the book.
TEST(CarnetEnregistre, DeuxMachinesEnConflitGardentTout)
{
    DossierTemporaire a, b;
    for (const DossierTemporaire* d : {&a, &b})
        sauver(carnet({{"0101", "Paul"}, {"0202", "Anne"}}), d->chemin());
    Carnet ca, cb;
    CarnetEnregistre la = charger(a, ca), lb = charger(b, cb);

    const auto ajouter_et_sauver = [](const DossierTemporaire& d, CarnetEnregistre& livre, Carnet& c, const char* cle,
                                      const char* nom) {
        const int r = c.ligne_pour_ajout();
        c.ecrire(r, cle_date, cle);
        c.ecrire(r, prenom, nom);
        livre.avant_sauver(c);
        sauver(c, d.chemin());
        livre.sauve(c);
    };
    ajouter_et_sauver(a, la, ca, "0303", "Luc");
    ajouter_et_sauver(b, lb, cb, "0404", "Zoe");

    // B's save wins; A's becomes the conflict copy on both machines.
    const std::string de_a = a.lire("dates.txt"), de_b = b.lire("dates.txt");
    const char* copie = "dates.sync-conflict-20261218-101010-ABCDEFG.txt";
    for (const DossierTemporaire* d : {&a, &b}) {
        d->ecrire("dates.txt.sync", de_b);
        fs::rename(*d / "dates.txt.sync", *d / "dates.txt");
        d->ecrire(copie, de_a);
    }

    for (auto [d, livre, c] : {std::tuple{&a, &la, &ca}, std::tuple{&b, &lb, &cb}}) {
        livre->relire(*c);
        const std::vector<CopieTraitee> copies = livre->traiter_copies(*c);
        ASSERT_EQ(copies.size(), 1u);
        c->trier(cle_date);
        livre->avant_sauver(*c);
        sauver(*c, d->chemin());
        livre->sauve(*c);
        EXPECT_EQ(prenoms(*c), "Paul Anne Luc Zoe");
        EXPECT_FALSE(fs::exists(*d / copie));
    }
    // Each program then sees the other's save as no change.
    EXPECT_EQ(la.relire(ca).etat, Rapprochement::Etat::inchange);
    EXPECT_EQ(lb.relire(cb).etat, Rapprochement::Etat::inchange);
}

} // namespace
} // namespace rappelune
