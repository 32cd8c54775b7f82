#include "erreurs.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace rappelune {
namespace {

TEST(Erreurs, MessagesDeFichierSelonLesCodesSysteme)
{
    const struct {
        int errno_;
        const char* texte;
    } cas[] = {
        {ENOENT, "Fichier introuvable"},
        {ENAMETOOLONG, "Nom de fichier incorrect"},
        {EMFILE, "Trop de fichiers ouverts"},
        {EACCES, "Acc\xe8" "s au fichier refus\xe9"},
        {EROFS, "Acc\xe8" "s au fichier refus\xe9"},
        {EISDIR, "Acc\xe8" "s au fichier refus\xe9"},
        {ENOSPC, "Disque plein"},
        {EFBIG, "Disque plein"},
        {EIO, "Erreur E/S 1117"},
        {ELOOP, "Erreur E/S 40"},
    };
    for (const auto& k : cas)
        EXPECT_STREQ(ErreurFichier::depuis_errno(k.errno_).what(), k.texte) << k.errno_;
    EXPECT_STREQ(ErreurFichier(100).what(), "Lecture au-del\xe0 de la fin de fichier");
    EXPECT_STREQ(ErreurFichier(106).what(), "Saisie num\xe9rique incorrecte");
}

TEST(Erreurs, LaBoiteFinitParUnPointApresUneLettre)
{
    EXPECT_EQ(texte_boite_erreur("Disque plein"), "Disque plein.");
    EXPECT_EQ(texte_boite_erreur("Acc\xe8s au fichier refus\xe9"), "Acc\xe8s au fichier refus\xe9.");
    EXPECT_EQ(texte_boite_erreur("Erreur E/S 28"), "Erreur E/S 28.");
    EXPECT_EQ(texte_boite_erreur("'.' n'est pas une valeur enti\xe8re correcte"),
              "'.' n'est pas une valeur enti\xe8re correcte.");
    // '.', '-', '!' and ' ' do not sort above '.'.
    EXPECT_EQ(texte_boite_erreur("fin."), "fin.");
    EXPECT_EQ(texte_boite_erreur("fin!"), "fin!");
    EXPECT_EQ(texte_boite_erreur(""), "");
}

} // namespace
} // namespace rappelune
