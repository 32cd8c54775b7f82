#include "stockage/carnet_enregistre.h"
#include "texte/erreurs.h"
#include "stockage/fichier_dates.h"

#include "dossier_temporaire.h"
#include "utilisateur_ordinaire.h"

#include <gtest/gtest.h>

namespace rappelune {
namespace {

namespace fs = std::filesystem;

// A book of entries given as key and first name, in that order.
Carnet carnet(std::initializer_list<std::pair<const char*, const char*>> entrees)
{
    Carnet c;
    for (const auto& [cle, nom] : entrees) {
        const int r = c.ligne_pour_ajout();
        c.ecrire(r, cle_date, cle);
        c.ecrire(r, prenom, nom);
    }
    return c;
}

std::string prenoms(const Carnet& c)
{
    std::string p;
    for (int r = 1; r < c.RowCount(); ++r)
        p += (r > 1 ? " " : "") + c.cellule(r, prenom);
    return p;
}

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

} // namespace
} // namespace rappelune
