"""Screenshots for review, written under the build folder: the main window
with a book, the editor open, the menus, the icon's menu, a stack of
notices, the quit question. The colours of the designed layout are checked
on the way."""

import os
import subprocess
import sys
import unittest

import accessibilite as a
import fiche
from attente import attendre
from cas import CasBureau, dossier_sortie

LIVRE = [
    fiche.entree("Marie", "Durand", "marie.durand@example.org", "", "", "5", 3, "Envoyer un E-mail",
                 "2 jours avant", "Anniversaire"),
    fiche.entree("Jean-Noël", "Lefèbvre", "", "01 23 45 67 89", "", "3", 3, "Téléphoner à Tel 1",
                 "Le jour même", "Fête"),
    fiche.entree("Hélène", "Noël", "helene.noel@example.org", "", "06 12 34 56 78", "4", 3,
                 "Envoyer un E-mail", "1 jour avant", "Fête"),
    fiche.entree("Zoé", "Martin-Dubois", "", "", "", "25", 12, "Autre", "4 jours avant", "Mariage"),
]


class Captures(CasBureau):
    def capturer(self, nom):
        chemin = os.path.join(dossier_sortie("captures"), nom + ".png")
        resultat = self.bureau.capture(chemin)
        self.assertEqual(resultat, chemin)
        return chemin

    def couleur(self, image, x, y):
        """The colour of one pixel of a screenshot, as (red, green, blue)."""
        sortie = subprocess.run(["convert", image, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                                capture_output=True, text=True, check=True).stdout
        rgb = sortie.splitlines()[1].split("(")[1].split(")")[0].split(",")
        return tuple(int(float(v)) for v in rgb[:3])

    def ouvrir_menu(self, p, *chemin):
        """Opens menus of the menu bar with the mouse, hovering down the path."""
        avant = set(self.x.fenetres(p.pid))
        for rang, nom in enumerate(chemin):
            element = p.element_menu(*chemin[:rang + 1])
            attendre(lambda: a.rectangle(p.element_menu(*chemin[:rang + 1]))[:2] != (0, 0),
                     f"{nom!r} on screen")
            if rang == 0:
                p.cliquer(element)
            else:
                x, y, l, h = a.rectangle(p.element_menu(*chemin[:rang + 1]))
                self.x.executer("xdotool", "mousemove", "--sync", str(x + l // 2), str(y + h // 2))
            attendre(lambda: len(set(self.x.fenetres(p.pid)) - avant) == rang + 1, f"the menu {nom!r} open")

    def test_fenetres_a_regarder(self):
        self.session.ecrire("dates.txt", b"".join(fiche.fiche(e) for e in LIVRE))
        self.session.ecrire("date_verif.txt", b"28/02/2025\r\n")
        p = self.lancer(date="2025-03-03 09:00:00", acceleration=60).attendre_prete()
        attendre(lambda: len(p.avis()) == 3, "three notices", delai=20)

        image = self.capturer("1-fenetre-et-avis")
        zone = [n for n in a.trouver(p.principale(), "filler")][0]
        x, y, largeur, hauteur = a.rectangle(zone)
        self.assertEqual(self.couleur(image, x + 5, y + hauteur - 5), (255, 255, 153), "the window's background")
        table = a.trouver(p.principale(), "table")[0]
        tx, ty, tl, th = a.rectangle(table)
        self.assertEqual(self.couleur(image, tx + tl // 2, ty + th - 10), (255, 255, 190), "the grid's background")
        for _, _, (cx, cy, cl, ch) in p.avis():
            self.assertEqual(self.couleur(image, cx + cl - 3, cy + ch - 3), (255, 255, 0), "a notice's background")

        p.cliquer_ligne(0)
        p.cliquer(p.bouton("Modifier"))
        attendre(lambda: a.trouver(p.principale(), "panel", " Modifier "), "the editor open")
        self.capturer("2-editeur")
        p.cliquer(p.bouton("Annuler"))
        attendre(lambda: "Ajouter" in p.boutons_montres(), "the editor closed")

        fenetres = set(self.x.fenetres(p.pid))
        self.ouvrir_menu(p, "Options", "Trier")
        self.capturer("3-menu-options-trier")
        self.x.touches("Escape", "Escape")
        attendre(lambda: set(self.x.fenetres(p.pid)) == fenetres, "the menus closed")

        self.ouvrir_menu(p, "?")
        self.capturer("4-menu-aide")
        # Clicked, not triggered through AT-SPI: the box is modal, and the
        # action's answer would wait for it.
        p.cliquer(p.element_menu("?", "A propos..."))
        boite = p.attendre_boite()
        self.capturer("5-a-propos")
        p.repondre(boite, "OK")

        avant = set(self.x.fenetres(p.pid))
        x, y = self.x.centre(p.icone())
        self.x.cliquer(x, y, bouton=3)
        attendre(lambda: set(self.x.fenetres(p.pid)) - avant, "the icon's menu open")
        self.capturer("6-menu-icone")
        self.x.touches("Down", "Return")
        p.attendre_boite()
        self.capturer("7-question")
        sys.stderr.write(f"\nscreenshots for review in {dossier_sortie('captures')}\n")


if __name__ == "__main__":
    unittest.main()
