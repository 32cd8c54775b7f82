"""The program on a desktop whose text is twice its usual size: KDE's font
set to 20 points (its usual is 10), read by Qt's own KDE theme, on a screen
of 1920 x 1200. The main window grows with the text, its editor shows whole
texts, a notice with a long name and an age is whole, wider than its form,
and the stack stays in the work area. The screenshot goes under the build
folder (captures/grand-texte.png); the README shows a copy of it
(docs/grand-texte.png)."""

import os
import subprocess
import unittest

import accessibilite as a
import fiche
from attente import attendre
from cas import CasBureau, dossier_sortie
from pile_avis import LUNDI_3_MARS, OutilsAvis, entree

# A KDE Plasma session as Qt sees it.
KDE = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}
POLICE_KDE = "[General]\nfont=DejaVu Sans,20,-1,5,50,0,0,0,0,0\n"
CLIENT = (794, 348)  # the main window's client area, in design units

MARIAGE = "Anniversaire de mariage de Marie-Christine Dupont-Lefèvre de la Tour le mercredi 5 Mars (25 ans de mariage)."


class GrandTexte(OutilsAvis, CasBureau):
    ecran = (1920, 1200)

    def test_texte_double(self):
        os.makedirs(self.session.xdg_config, exist_ok=True)
        with open(os.path.join(self.session.xdg_config, "kdeglobals"), "w") as f:
            f.write(POLICE_KDE)
        self.session.ecrire("annees.txt", "2000\t0305\tMarie-Christine\tDupont-Lefèvre de la Tour\t"
                                          "Anniversaire de mariage\r\n".encode("cp1252"))
        self.session.ecrire("dates.txt", b"".join(fiche.fiche(e) for e in [
            entree("Marie-Christine", "Dupont-Lefèvre de la Tour", "mc.dupont@example.org", "", "5",
                   "2 jours avant", raison="Anniversaire de mariage"),
            entree("Paul", "Martin", "", "01 23 45 67 89", "3", "Le jour même", action="Téléphoner à Tel 1"),
        ]))
        self.session.ecrire("date_verif.txt", b"28/02/2025\r\n")
        p = self.lancer(date=LUNDI_3_MARS, acceleration=60, environnement=KDE).attendre_prete()

        # Twice the design, pixel for pixel.
        principales = [f for f in self.x.fenetres_titrees(p.pid, "Rappelune") if "NORMAL" in self.x.type(f)]
        self.assertEqual(len(principales), 1, "one main window")
        fenetre = principales[0]
        _, _, largeur, _ = self.x.geometrie(fenetre)
        self.assertEqual(largeur, 2 * CLIENT[0], "the main window's client area")
        grille = a.trouver(p.principale(), "table")[0]
        self.assertEqual(a.rectangle(grille)[3], 2 * 289, "the grid's height")

        # The long name and its age on one line of a notice wider than its
        # form, whole inside it; the stack whole in the work area.
        avis = self.attendre_pile(p, 2)
        self.assertEqual(p.textes_avis(), [
            ["Anniversaire de Paul Martin le lundi 3 Mars.", "Téléphoner au 01 23 45 67 89"],
            [MARIAGE, "Envoyer un e-mail à ", "mc.dupont@example.org"],
        ])
        _, _, (ax, ay, al, ah) = avis[1]
        self.assertEqual(avis[0][2][2:], (2 * 312, 2 * 32), "the short notice, its form at twice the size")
        self.assertGreater(al, 2 * 312)
        self.assertEqual(ah, 2 * 32)
        for fenetre_avis in a.fenetres(p.app()):
            for etiquette in a.trouver(fenetre_avis, "label", MARIAGE):
                x, y, l, h = a.rectangle(etiquette)
                self.assertTrue(ax <= x and x + l <= ax + al and ay <= y and y + h <= ay + ah,
                                f"the message {(x, y, l, h)} inside its notice {(ax, ay, al, ah)}")

        # The editor open on the long name (the second line, by date).
        p.cliquer_ligne(1)
        p.cliquer(p.bouton("Modifier"))
        attendre(lambda: a.trouver(p.principale(), "panel", " Modifier "), "the editor open")
        attendre(lambda: p.valeur("Nom :") == "Dupont-Lefèvre de la Tour", "the entry in the editor")
        image = os.path.join(dossier_sortie("captures"), "grand-texte.png")
        self.assertEqual(self.bureau.capture(image), image)
        # The main window and the notices, in 64 colours: small enough to
        # keep beside the README.
        x, y, l, h = self.x.geometrie_exterieure(fenetre)
        hauteur = self.bureau.hauteur - y
        subprocess.run(["convert", image, "-crop", f"{self.bureau.largeur - x}x{hauteur}+{x}+{y}", "+repage",
                        "-colors", "64", image], check=True)


if __name__ == "__main__":
    unittest.main()
