#include "stockage/emplacement.h"

#include "dossier_temporaire.h"
#include "texte/erreurs.h"

#include <gtest/gtest.h>

namespace rappelune {
namespace {

namespace fs = std::filesystem;

// The location chosen is remembered in one line, read back as it was
// written, and forgotten when the book comes home.
TEST(Emplacement, RetenuPuisOublieAuRetour)
{
    DossierTemporaire donnees;
    DossierTemporaire partage;
    EXPECT_FALSE(lire_emplacement(donnees.chemin()));
    EXPECT_EQ(dossier_carnet(donnees.chemin()), chemin_normal(donnees.chemin()));

    ecrire_emplacement(donnees.chemin(), partage.chemin());
#ifndef _WIN32
    EXPECT_EQ(donnees.lire(nom_emplacement), partage.chemin().native() + "\r\n");
#endif
    EXPECT_EQ(lire_emplacement(donnees.chemin()), chemin_normal(partage.chemin()));
    EXPECT_EQ(dossier_carnet(donnees.chemin()), chemin_normal(partage.chemin()));

    // Home again: the data folder is as it was before any choice.
    ecrire_emplacement(donnees.chemin(), donnees.chemin() / "." / "");
    EXPECT_FALSE(fs::exists(donnees / nom_emplacement));
    EXPECT_EQ(dossier_carnet(donnees.chemin()), chemin_normal(donnees.chemin()));
}

// --dossier wins over the remembered folder; a folder named in different
// ways is one folder, so one lock.
TEST(Emplacement, DossierDemandePuisRetenuPuisDonnees)
{
    DossierTemporaire donnees;
    DossierTemporaire partage;
    DossierTemporaire cle;
    ecrire_emplacement(donnees.chemin(), partage.chemin());
    EXPECT_EQ(dossier_carnet(donnees.chemin(), cle.chemin()), chemin_normal(cle.chemin()));
    EXPECT_EQ(dossier_carnet(donnees.chemin(), cle.chemin() / "sous" / ".." / ""), chemin_normal(cle.chemin()));
    EXPECT_EQ(chemin_normal(cle.chemin() / ""), chemin_normal(cle.chemin()));
}

// A file that names nothing usable leaves the book at home.
TEST(Emplacement, FichierInutilisable)
{
    DossierTemporaire donnees;
    for (const char* contenu : {"", "\r\n", "relatif/dossier\r\n"}) {
        SCOPED_TRACE(contenu);
        donnees.ecrire(nom_emplacement, contenu);
        EXPECT_FALSE(lire_emplacement(donnees.chemin()));
        EXPECT_EQ(dossier_carnet(donnees.chemin()), chemin_normal(donnees.chemin()));
    }
    // A name with a line break could not be read back: refused, and the
    // file keeps what it held.
#ifndef _WIN32
    donnees.ecrire(nom_emplacement, "");
    EXPECT_THROW(ecrire_emplacement(donnees.chemin(), donnees / "deux\nlignes"), ErreurFichier);
    EXPECT_EQ(donnees.lire(nom_emplacement), "");
#endif
}

} // namespace
} // namespace rappelune
