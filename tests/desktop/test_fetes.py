"""The feast days the book lacks: "Fichier" > "Ajouter les fêtes..." offers
one for each person without one whose first name is known, "Ajouter" puts
them in "dates.txt" and the grid, and once everyone has theirs a box says
so."""

import unittest

import accessibilite as a
import fiche
from attente import attendre
from cas import CasBureau
from test_import import trier_par_echanges

# By date, as the book sorts it: Paul has his feast day, Zorglub's first
# name is no saint's.
CARNET = [
    fiche.entree("Paul", "Roy", "", "", "", "1", 2, "Envoyer un E-mail", "Le jour même", "Anniversaire"),
    fiche.entree("Marie", "Durand", "marie@example.org", "", "", "5", 3,
                 "Envoyer un E-mail", "2 jours avant", "Anniversaire"),
    fiche.entree("Zorglub", "Martin", "", "", "", "3", 5, "Envoyer un E-mail", "Le jour même", "Anniversaire"),
    fiche.entree("Paul", "Roy", "", "", "", "29", 6, "Envoyer un E-mail", "Le jour même", "Fête"),
    fiche.entree("Geneviève", "Roux", "", "06 12 34 56 78", "01 02", "10", 10,
                 "Téléphoner à Tel 1", "Le jour même", "Anniversaire"),
]


class Fetes(CasBureau):
    def choisir_dans_fichier(self, p, element):
        """Opens "Fichier" with the mouse and clicks an item: the dialog and
        the box are modal, and an AT-SPI action's answer would wait for them."""
        avant = set(self.x.fenetres(p.pid))
        attendre(lambda: a.rectangle(p.element_menu("Fichier"))[:2] != (0, 0), "'Fichier' on screen")
        p.cliquer(p.element_menu("Fichier"))
        attendre(lambda: set(self.x.fenetres(p.pid)) - avant, "the menu 'Fichier' open")
        attendre(lambda: a.rectangle(p.element_menu("Fichier", element))[:2] != (0, 0), f"{element!r} on screen")
        p.cliquer(p.element_menu("Fichier", element))

    def test_ajouter_les_fetes_puis_plus_rien(self):
        self.session.ecrire("dates.txt", b"".join(fiche.fiche(e) for e in CARNET))
        p = self.lancer().attendre_prete()

        fichier = p.element_menu("Fichier")
        noms = [n.name for n in a.noeuds(fichier) if n.getRoleName() == "menu item" and n.name]
        attendus = ["Importer des contacts...", "Exporter vers un agenda...", "Ajouter les fêtes...", "Quitter"]
        self.assertEqual(noms[-len(attendus):], attendus, noms)

        self.choisir_dans_fichier(p, "Ajouter les fêtes...")
        [dialogue] = attendre(lambda: [b for b in p.boites() if b.name == "Ajouter les fêtes"],
                              "the dialog 'Ajouter les fêtes'", 20)
        lignes = a.cellules(a.trouver(dialogue, "table")[0])
        self.assertEqual([l[:6] for l in lignes],
                         [["Ajouter Marie Durand", "Marie", "Durand", "15 Août", "Fête", "marie@example.org"],
                          ["Ajouter Geneviève Roux", "Geneviève", "Roux", " 3 Janvier", "Fête", ""]])
        p.repondre(dialogue, "Ajouter")

        boite = attendre(lambda: [b for b in p.boites() if b.getRoleName() == "alert"], "the box that counts")[0]
        self.assertEqual((boite.name, p.textes_boite(boite)), ("Rappelune", ["2 fiches ont été ajoutées au carnet."]))
        p.repondre(boite, "OK")

        marie = fiche.entree("Marie", "Durand", "marie@example.org", "", "", "15", 8,
                             "Envoyer un E-mail", "Le jour même", "Fête")
        genevieve = fiche.entree("Geneviève", "Roux", "", "06 12 34 56 78", "01 02", "3", 1,
                                 "Téléphoner à Tel 1", "Le jour même", "Fête")
        attendues = trier_par_echanges(CARNET + [marie, genevieve])
        n = len(attendues)
        attendre(lambda: len(self.session.lire("dates.txt")) == n * fiche.TAILLE, f"{n} records in dates.txt")
        octets = self.session.lire("dates.txt")
        self.assertEqual([fiche.sens(octets[i * fiche.TAILLE:(i + 1) * fiche.TAILLE]) for i in range(n)],
                         [fiche.sens(fiche.fiche(l)) for l in attendues])
        attendre(lambda: p.grille() == attendues, "the seven entries in the grid, by date")

        # Everyone known has a feast day now: the box, which names Zorglub,
        # and no dialog.
        self.choisir_dans_fichier(p, "Ajouter les fêtes...")
        boite = attendre(lambda: [b for b in p.boites() if b.getRoleName() == "alert"], "the box")[0]
        self.assertEqual((boite.name, p.textes_boite(boite)),
                         ("Rappelune", ["Toutes les fêtes connues sont déjà dans le carnet.\n"
                                        "1 personne sans fête connue : Zorglub"]))
        self.assertEqual([b.name for b in p.boites() if b.name == "Ajouter les fêtes"], [])
        p.repondre(boite, "OK")
        self.assertEqual(self.session.lire("dates.txt"), octets)


if __name__ == "__main__":
    unittest.main()
