"""The first start, with no data folder at all."""

import os
import unittest

import accessibilite as a
from attente import attendre
from cas import CasBureau

TITRES = ["", "Prénom", "Nom", "E-mail", "Tel 1", "Tel 2", "Date", "Action", "Quand", "Raison"]


class PremierDemarrage(CasBureau):
    def test_fenetre_vide(self):
        p = self.lancer().attendre_prete()
        fenetre = p.principale()
        self.assertEqual(fenetre.name, "Rappelune")
        self.assertEqual(len(self.x.fenetres_titrees(p.pid, "Rappelune")), 1)
        # The client area is the window below its menu bar.
        zone = [n for n in a.trouver(fenetre, "filler")][0]
        self.assertEqual(a.rectangle(zone)[2:], (794, 348))

        self.assertEqual(p.entetes(), TITRES)
        self.assertEqual(p.grille(), [[""] * 10])
        self.assertEqual(p.boutons_montres(), ["Ajouter"])
        self.assertEqual([m.name for m in a.trouver(fenetre, "menu bar")[0]], ["Fichier", "Options", "?"])
        self.assertTrue(p.coche("Options", "Trier", "Par date"))
        self.assertFalse(p.coche("Options", "Démarrer dans la barre de tâche"))

        # Starting writes nothing: the book is saved by its first change only.
        self.assertEqual(os.listdir(self.session.donnees), [])

    def test_icone_sans_entree_de_barre_des_taches(self):
        p = self.lancer().attendre_prete()
        icones = attendre(lambda: self.x.icones(p.pid), "the program's icon docked in the tray")
        self.assertEqual(len(icones), 1)
        fenetre = self.x.fenetres_titrees(p.pid, "Rappelune")[0]
        self.assertLessEqual({"SKIP_TASKBAR", "SKIP_PAGER"}, self.x.etats(fenetre))
        self.assertNotIn(fenetre, self.x.liste_taches())


if __name__ == "__main__":
    unittest.main()
