#include "stockage/chargement.h"
#include "texte/erreurs.h"
#include "stockage/enregistrement.h"
#include "stockage/reglages.h"

#include "dossier_temporaire.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace rappelune {
namespace {

using namespace std::chrono;

TEST(Reglages, DateVerifLitToutSeparateurEtRefuseLeReste)
{
    const struct {
        const char* contenu;
        Date attendu;
    } cas[] = {
        {"03/03/2025\r\n", 2025y / March / 3},
        {"03.03.2025\r\n", 2025y / March / 3},
        {"29-02-2024", 2024y / February / 29},
        {"29/02/2025\r\n", date_zero},
        {"3/3/2025\r\n", date_zero},
        {"aa/bb/cccc\r\n", date_zero},
        {"00/01/2025\r\n", date_zero},
        {"", date_zero},
        {"\xff\xfe", date_zero},
    };
    for (const auto& k : cas) {
        DossierTemporaire d;
        d.ecrire("date_verif.txt", k.contenu);
        EXPECT_EQ(lire_date_verif(d.chemin()), k.attendu) << k.contenu;
    }
    DossierTemporaire d;
    EXPECT_EQ(lire_date_verif(d.chemin()), date_zero);
}

TEST(Reglages, DateVerifEcriteJjMmAaaa)
{
    DossierTemporaire d;
    ecrire_date_verif(d.chemin(), 2025y / March / 3);
    EXPECT_EQ(d.lire("date_verif.txt"), "03/03/2025\r\n");
    ecrire_date_verif(d.chemin(), 2026y / December / 15, '.');
    EXPECT_EQ(d.lire("date_verif.txt"), "15.12.2026\r\n");
    EXPECT_EQ(lire_date_verif(d.chemin()), 2026y / December / 15);
}

TEST(Reglages, OrdreTri)
{
    const struct {
        const char* contenu;
        int attendu;
    } cas[] = {{"2\r\n", 2}, {"3", 3}, {"0\r\n", 0}, {"4\r\n", 0}, {"-1\r\n", 0}, {"x\r\n", 0}, {"", 0}};
    for (const auto& k : cas) {
        DossierTemporaire d;
        d.ecrire("ordre_tri.txt", k.contenu);
        EXPECT_EQ(lire_ordre_tri(d.chemin()), k.attendu) << k.contenu;
    }
    DossierTemporaire d;
    ecrire_ordre_tri(d.chemin(), 1);
    EXPECT_EQ(d.lire("ordre_tri.txt"), "1\r\n");
}

TEST(Reglages, DemarrageCache)
{
    DossierTemporaire d;
    EXPECT_FALSE(demarrage_cache(d.chemin()));
    creer_demarrage_cache(d.chemin());
    EXPECT_EQ(d.lire("st.txt"), "*\r\n");
    EXPECT_TRUE(demarrage_cache(d.chemin()));
    supprimer_demarrage_cache(d.chemin());
    EXPECT_FALSE(demarrage_cache(d.chemin()));
    supprimer_demarrage_cache(d.chemin());
}

TEST(Reglages, UnEchecDEcritureEstUneErreurDeFichier)
{
    DossierTemporaire d;
    EXPECT_THROW(ecrire_ordre_tri(d / "absent", 1), ErreurFichier);
}

// The new file is written, then cannot take the name: the system refuses
// access, on Windows as elsewhere.
TEST(Reglages, UnDossierALaPlaceDuFichierEstUnAccesRefuse)
{
    DossierTemporaire d;
    std::filesystem::create_directory(d / "ordre_tri.txt");
    try {
        ecrire_ordre_tri(d.chemin(), 1);
        ADD_FAILURE() << "the write reported success";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.code(), 5) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(d / "ordre_tri.txt"));
    EXPECT_FALSE(std::filesystem::exists(d / "ordre_tri.txt.tmp"));
}

// Windows opens narrow names in the ANSI code page, which holds "é" but not
// "Ł".
TEST(Reglages, DansUnDossierNommeHorsDeLaPageDeCodeAnsi)
{
    DossierTemporaire d;
    const std::filesystem::path dossier = d.chemin() / u8"\u0141ukasz H\u00e9l\u00e8ne";
    std::filesystem::create_directory(dossier);
    ecrire_date_verif(dossier, 2025y / March / 3);
    ecrire_ordre_tri(dossier, 2);
    creer_demarrage_cache(dossier);
    EXPECT_EQ(lire_date_verif(dossier), 2025y / March / 3);
    EXPECT_EQ(lire_ordre_tri(dossier), 2);
    EXPECT_TRUE(demarrage_cache(dossier));
    supprimer_demarrage_cache(dossier);
    EXPECT_FALSE(demarrage_cache(dossier));
}

#ifdef _WIN32
// A settings file another program holds without sharing: the new file cannot
// take its name, and the save says what the system said.
TEST(Reglages, UnFichierTenuParUnAutreProgrammeDonneLeCodeDuSysteme)
{
    DossierTemporaire d;
    d.ecrire("ordre_tri.txt", "1\r\n");
    d.ecrire("autre", "");
    const HANDLE tenu = CreateFileW((d / "ordre_tri.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    const bool deplace = MoveFileExW((d / "autre").c_str(), (d / "ordre_tri.txt").c_str(), MOVEFILE_REPLACE_EXISTING);
    const DWORD systeme = GetLastError();
    try {
        ecrire_ordre_tri(d.chemin(), 2);
        ADD_FAILURE() << "the write reported success";
    } catch (const ErreurFichier& e) {
        EXPECT_FALSE(deplace);
        EXPECT_EQ(e.code(), ErreurFichier::code_pour_windows(systeme)) << e.what();
    }
    CloseHandle(tenu);
    EXPECT_EQ(d.lire("ordre_tri.txt"), "1\r\n");
    EXPECT_FALSE(std::filesystem::exists(d / "ordre_tri.txt.tmp"));
}
#endif

TEST(Chargement, DesReglagesIllisiblesChargentEtTrientQuandMemeLeCarnet)
{
    DossierTemporaire d;
    d.ecrire("date_verif.txt", "n'importe quoi");
    d.ecrire("ordre_tri.txt", "9");
    Carnet source;
    for (const char* cle : {"1231", "0101"}) {
        const int r = source.ligne_pour_ajout();
        source.ecrire(r, cle_date, cle);
        source.ecrire(r, prenom, "x");
    }
    // Saved unsorted, read back sorted by date.
    std::string octets;
    for (int r = 1; r < source.RowCount(); ++r) {
        const Enregistrement f = Enregistrement::depuis_ligne(source.ligne(r));
        octets.append(reinterpret_cast<const char*>(f.octets.data()), f.octets.size());
    }
    d.ecrire("dates.txt", octets);

    Carnet c;
    const Chargement ch = charger(c, d.chemin());
    EXPECT_EQ(ch.date_verif, date_zero);
    EXPECT_EQ(ch.ordre_tri, 0);
    EXPECT_EQ(ch.lecture.nb_lus, 2);
    EXPECT_EQ(c.cellule(1, cle_date), "0101");
    EXPECT_EQ(c.cellule(2, cle_date), "1231");
}

// A copy killed during a save leaves its temporary file; the next start
// removes it and loads the book itself.
TEST(Chargement, RetireLesRestesDesSauvegardesInterrompues)
{
    DossierTemporaire d;
    d.ecrire("ordre_tri.txt", "2\r\n");
    const char* restes[] = {"dates.txt.tmp", "date_verif.txt.tmp", "ordre_tri.txt.tmp", "st.txt.tmp"};
    for (const char* nom : restes)
        d.ecrire(nom, "half a save");
    Carnet c;
    EXPECT_EQ(charger(c, d.chemin()).ordre_tri, 2);
    for (const char* nom : restes)
        EXPECT_FALSE(std::filesystem::exists(d / nom)) << nom;
    EXPECT_EQ(d.lire("ordre_tri.txt"), "2\r\n");
}

TEST(Chargement, LOrdreEnregistreTrieParNom)
{
    DossierTemporaire d;
    d.ecrire("ordre_tri.txt", "2\r\n");
    d.ecrire("date_verif.txt", "03/03/2025\r\n");
    Carnet c;
    const Chargement ch = charger(c, d.chemin());
    EXPECT_EQ(ch.ordre_tri, 2);
    EXPECT_EQ(ch.date_verif, 2025y / March / 3);
    EXPECT_EQ(ch.lecture.etat, Lecture::Etat::absent);
}

} // namespace
} // namespace rappelune
