"""Notices in a Wayland session without X11 (weston): the program cannot
place its windows there, and the compositor places them; every notice must
still appear."""

import os
import subprocess
import unittest

from attente import attendre
from cas import CasBureau, dossier_sortie
from pile_avis import OutilsAvis, entree

JAUNE = "#FFFF00"


class AvisWayland(OutilsAvis, CasBureau):
    gestionnaire, zone = "weston", None

    def pixels_jaunes(self, image):
        """How many pixels of the notices' yellow a screenshot holds."""
        sortie = subprocess.run(["convert", image, "-fill", "black", "+opaque", JAUNE, "-fill", "white",
                                 "-opaque", JAUNE, "-format", "%[fx:mean*w*h]", "info:"],
                                capture_output=True, text=True, check=True).stdout
        return round(float(sortie))

    def test_chaque_avis_apparait(self):
        p = self.demarrer_le_3_mars([
            entree("Marie", "Durand", "marie.durand@example.org", "", "5", "2 jours avant"),
            entree("Paul", "Martin", "", "01 23 45 67 89", "3", "Le jour même", action="Téléphoner à Tel 1"),
            entree("Hélène", "Noël", "helene+fete@example.org", "", "4", "1 jour avant", raison="Fête"),
        ])
        textes = attendre(lambda: len(p.textes_avis()) == 3 and p.textes_avis(), "three notices shown", delai=20,
                          montrer=p.textes_avis)
        self.assertEqual(sorted(t[0] for t in textes), [
            "Anniversaire de Marie Durand le mercredi 5 Mars.",
            "Anniversaire de Paul Martin le lundi 3 Mars.",
            "Fête de Hélène Noël le mardi 4 Mars.",
        ])
        # Drawn by the compositor: yellow on the screen. A notice the program
        # has shown reaches the screen at the compositor's next frame, which
        # a loaded machine may give later than the accessibility bus.
        image = os.path.join(dossier_sortie("captures"), "wayland-avis.png")

        def jaune_a_l_ecran():
            self.assertEqual(self.bureau.capture(image), image)
            return self.pixels_jaunes(image) > 312 * 32

        attendre(jaune_a_l_ecran, "the notices' yellow on the screen", delai=20,
                 montrer=lambda: self.pixels_jaunes(image))
        self.assertTrue(p.vivant())


if __name__ == "__main__":
    unittest.main()
