"""The sort menu, and what survives a restart."""

import unittest

import fiche
from attente import attendre
from cas import CasBureau

# By date: Claire (0115), Bruno (0620), Alice (1123); by last name: Alice
# Bernard, Claire Dupuis, Bruno Zola.
ALICE = fiche.entree("Alice", "Bernard", "alice@example.org", "", "", "23", 11, "Autre", "Le jour même", "Fête")
BRUNO = fiche.entree("Bruno", "Zola", "", "", "", "20", 6, "Autre", "Le jour même", "Anniversaire")
CLAIRE = fiche.entree("Claire", "Dupuis", "", "", "", "15", 1, "Autre", "Le jour même", "Anniversaire")
TRIS = ("Par date", "Par prénom", "Par nom", "Par E-mail")


def vus(lignes):
    """Rows as the eye sees them: an exchange in the sort leaves a space in
    the empty cells it moves."""
    return [[c.strip() for c in ligne] for ligne in lignes]


class Tri(CasBureau):
    def marques(self, p):
        return [t for t in TRIS if p.coche("Options", "Trier", t)]

    def fermer(self, p):
        """Closes the main window with its close box, which asks nothing."""
        fenetre = self.x.fenetres_titrees(p.pid, "Rappelune")[0]
        self.x.executer("wmctrl", "-i", "-c", hex(fenetre))
        self.assertEqual(p.processus.attendre_fin(20), 0, "the program ends at once, without error")

    def test_par_nom_puis_redemarrage(self):
        stocke = b"".join(fiche.fiche(e) for e in (ALICE, BRUNO, CLAIRE))
        self.session.ecrire("dates.txt", stocke)
        p = self.lancer().attendre_prete()
        self.assertEqual(vus(p.grille()), [CLAIRE, BRUNO, ALICE])
        self.assertEqual(self.marques(p), ["Par date"])

        p.menu("Options", "Trier", "Par nom")
        attendre(lambda: vus(p.grille()) == [ALICE, CLAIRE, BRUNO], "the grid sorted by last name", montrer=p.grille)
        attendre(lambda: self.session.lire("ordre_tri.txt") == b"2\r\n", '"ordre_tri.txt" holding 2')
        self.assertEqual(self.marques(p), ["Par nom"])
        # The book is not saved again by a sort alone.
        self.assertEqual(self.session.lire("dates.txt"), stocke)

        self.fermer(p)
        p = self.lancer().attendre_prete()
        self.assertEqual(vus(p.grille()), [ALICE, CLAIRE, BRUNO])
        self.assertEqual(self.marques(p), ["Par nom"])


if __name__ == "__main__":
    unittest.main()
