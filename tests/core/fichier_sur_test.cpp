/*
 * Checks, on POSIX, who owns the files after a save: a file written again keeps its owner, group
 * and mode, and a new one goes to the owner of its folder. The tests need root to hand files to
 * other users and are skipped without it. The second one prepares its files as root, then takes on
 * an ordinary user's identity to see which saves are refused.
 */
#include "texte/erreurs.h"
#include "stockage/fichier_dates.h"
#include "stockage/reglages.h"

#include "dossier_temporaire.h"
#include "utilisateur_ordinaire.h"

#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

// Owners and groups: POSIX only.
#ifndef _WIN32

namespace rappelune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Bare numbers do for chown, which needs no such account to exist. They differ from each other and
// from root's 0, so a skipped or swapped owner and group would show.
constexpr uid_t autre_utilisateur = 12345;
constexpr gid_t autre_groupe = 23456;

// The word struct is needed in the return type because the function stat hides the type of the
// same name. When the call fails the test is marked failed and the fields stay zero, which reads
// as root.
struct stat etat(const fs::path& chemin)
{
    struct stat s {};
    EXPECT_EQ(::stat(chemin.c_str(), &s), 0) << chemin;
    return s;
}

Carnet un_carnet()
{
    Carnet c;
    // Row 1 is the blank row of a new book. It needs its key, since a row without one is not
    // saved.
    c.ecrire(1, cle_date, "0305");
    c.ecrire(1, prenom, "Marie");
    return c;
}

// Run as root with a user's home, a save leaves the user's files theirs.
TEST(FichierSur, ChaqueEcrivainGardeProprietaireGroupeEtMode)
{
    if (!UtilisateurOrdinaire::root())
        GTEST_SKIP() << "only root can give files to another user";
    const struct {
        const char* nom;
        std::function<void(const fs::path&)> ecrire;
    } ecrivains[] = {
        {"dates.txt", [](const fs::path& r) { sauver(un_carnet(), r); }},
        {"date_verif.txt", [](const fs::path& r) { ecrire_date_verif(r, 2025y / March / 3); }},
        {"ordre_tri.txt", [](const fs::path& r) { ecrire_ordre_tri(r, 2); }},
        {"st.txt", [](const fs::path& r) { creer_demarrage_cache(r); }},
    };
    for (const auto& e : ecrivains) {
        DossierTemporaire d;
        // The file starts empty, so the last check of the loop proves that the writer did replace
        // its content and did not merely leave the file alone.
        d.ecrire(e.nom, "");
        ASSERT_EQ(::chown((d / e.nom).c_str(), autre_utilisateur, autre_groupe), 0);
        fs::permissions(d / e.nom, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        e.ecrire(d.chemin());
        const struct stat s = etat(d / e.nom);
        EXPECT_EQ(s.st_uid, autre_utilisateur) << e.nom;
        EXPECT_EQ(s.st_gid, autre_groupe) << e.nom;
        // The mask drops the file type bits and keeps the permissions, here 0640: read and write
        // for the owner, read for the group.
        EXPECT_EQ(s.st_mode & 07777, 0640u) << e.nom;
        EXPECT_NE(d.lire(e.nom), "") << e.nom;
    }

    // A new file is the folder owner's.
    DossierTemporaire d;
    // The save runs as root, so without a step to hand the file over it would belong to user 0.
    ASSERT_EQ(::chown(d.chemin().c_str(), autre_utilisateur, autre_groupe), 0);
    sauver(un_carnet(), d.chemin());
    EXPECT_EQ(etat(d / "dates.txt").st_uid, autre_utilisateur);
    EXPECT_EQ(etat(d / "dates.txt").st_gid, autre_groupe);
}

// An ordinary user cannot give a file away: the save of another user's book
// is refused rather than taking the book from them. A book of the user's own
// is saved even when its group cannot be kept.
TEST(FichierSur, UnUtilisateurOrdinaireNePrendPasLeCarnetDUnAutre)
{
    if (!UtilisateurOrdinaire::root())
        GTEST_SKIP() << "needs files of another user, which only root can make";
    DossierTemporaire d;
    fs::permissions(d.chemin(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                    | fs::perms::others_read | fs::perms::others_exec);
    UtilisateurOrdinaire::donner(d.chemin());
    d.ecrire("dates.txt", "le livre d'un autre");
    d.ecrire("ordre_tri.txt", "1\r\n");
    // Everyone may write to the book, so its mode gives no ground for refusing the save: the owner
    // alone does.
    const auto tous = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                      | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    fs::permissions(d / "dates.txt", tous);
    ASSERT_EQ(::chown((d / "dates.txt").c_str(), autre_utilisateur, autre_groupe), 0);
    UtilisateurOrdinaire::donner(d / "ordre_tri.txt");
    ASSERT_EQ(::chown((d / "ordre_tri.txt").c_str(), UtilisateurOrdinaire::personne, autre_groupe), 0);

    // This comes after the chown calls, which need root. The saves below run as the ordinary user.
    UtilisateurOrdinaire personne;
    try {
        sauver(un_carnet(), d.chemin());
        ADD_FAILURE() << "the book was taken from its owner";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.code(), 5);
    }
    EXPECT_EQ(d.lire("dates.txt"), "le livre d'un autre");
    EXPECT_EQ(etat(d / "dates.txt").st_uid, autre_utilisateur);
    EXPECT_FALSE(fs::exists(d / "dates.txt.tmp"));

    ecrire_ordre_tri(d.chemin(), 3);
    EXPECT_EQ(d.lire("ordre_tri.txt"), "3\r\n");
    // The group is left unchecked, as this user may be unable to keep it; the save has to succeed
    // all the same.
    EXPECT_EQ(etat(d / "ordre_tri.txt").st_uid, UtilisateurOrdinaire::personne);
}

} // namespace
} // namespace rappelune

#endif
