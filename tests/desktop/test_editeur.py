"""Adding entries through the editor, typed for real, down to the bytes
of "dates.txt"."""

import os
import unittest

import accessibilite as a
import fiche
from attente import attendre
from cas import CasBureau

MARIE = fiche.entree("Marie", "Durand", "marie.durand@example.org", "", "", "5", 3,
                     "Envoyer un E-mail", "2 jours avant", "Anniversaire")
ELODIE = fiche.entree("Élodie", "Lefèvre-Müller", "", "06 12 34 56 78", "", "12", 12,
                      "Téléphoner à Tel 1", "Le jour même", "Fête à souhaiter")


class Ajout(CasBureau):
    def ouvrir_ajout(self, p):
        p.cliquer(p.bouton("Ajouter"))
        attendre(lambda: a.trouver(p.principale(), "panel", " Ajouter "), "the editor panel ' Ajouter '")

    def remplir(self, p, prenom, nom, email, tel1, jour, mois, action, quand):
        for etiquette, texte in (("Prénom :", prenom), ("Nom :", nom), ("E-mail :", email),
                                 ("Tél 1 :", tel1), ("Jour de naissance :", jour)):
            if texte:
                p.saisir(etiquette, texte)
        p.choisir("Mois de naissance :", mois)
        p.choisir("Action :", action)
        p.choisir("Quand :", quand)

    def fichier_dates(self):
        return self.session.lire("dates.txt") if os.path.exists(self.session.chemin("dates.txt")) else None

    def test_marie_durand_puis_une_entree_accentuee(self):
        p = self.lancer().attendre_prete()

        self.ouvrir_ajout(p)
        self.remplir(p, "Marie", "Durand", "marie.durand@example.org", "", "5", "Mars",
                     "Envoyer un E-mail", "2 jours avant")
        p.choisir("Raison :", "Anniversaire")
        p.cliquer(p.bouton("Ok"))
        attendre(lambda: self.fichier_dates() and len(self.fichier_dates()) == fiche.TAILLE,
                 "one record in dates.txt")
        self.assertEqual(fiche.sens(self.fichier_dates()), fiche.sens(fiche.fiche(MARIE)))
        attendre(lambda: p.grille() == [MARIE], "Marie Durand's row in the grid")
        self.assertEqual(p.boutons_montres(), ["Ajouter", "Modifier", "Supprimer"])

        # A day beyond the month's end is refused and nothing is written.
        self.ouvrir_ajout(p)
        self.remplir(p, "Élodie", "Lefèvre-Müller", "", "06 12 34 56 78", "31", "Avril",
                     "Téléphoner à Tel 1", "Le jour même")
        p.cliquer(p.bouton("Ok"))
        boite = p.attendre_boite()
        self.assertEqual((boite.name, p.textes_boite(boite)), ("Erreur", ["Il n'y a que 30 jours en Avril"]))
        p.repondre(boite, "OK")
        self.assertEqual(fiche.sens(self.fichier_dates()), fiche.sens(fiche.fiche(MARIE)))

        p.saisir("Jour de naissance :", "12")
        p.choisir("Mois de naissance :", "Décembre")
        # The reason is typed over the list's text.
        p.saisir("Raison :", "Fête à souhaiter")
        p.cliquer(p.bouton("Ok"))
        attendre(lambda: len(self.fichier_dates()) == 2 * fiche.TAILLE, "two records in dates.txt")
        octets = self.fichier_dates()
        self.assertEqual([fiche.sens(octets[:fiche.TAILLE]), fiche.sens(octets[fiche.TAILLE:])],
                         [fiche.sens(fiche.fiche(MARIE)), fiche.sens(fiche.fiche(ELODIE))])
        attendre(lambda: p.grille() == [MARIE, ELODIE], "both rows in the grid, by date")

    def test_apres_une_erreur_le_clavier_va_au_champ(self):
        p = self.lancer().attendre_prete()
        self.ouvrir_ajout(p)
        p.saisir("Prénom :", "Marie")
        # Enter in the field presses "Ok", and Enter in the box answers it: the
        # keyboard alone, as a user goes on typing.
        self.x.touches("Return")
        boite = p.attendre_boite()
        self.assertEqual((boite.name, p.textes_boite(boite)), ("Erreur", ["Veuillez préciser le jour de naissance"]))
        # A close box only.
        [cadre] = self.x.fenetres_titrees(p.pid, "Erreur")
        actions = self.x.actions(cadre)
        self.assertIn("CLOSE", actions)
        self.assertFalse({"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"} & actions, actions)
        # Answered once it has the keyboard, as a user sees it come.
        attendre(lambda: "active" in a.etats(boite), "the box with the keyboard")
        self.x.touches("Return")
        attendre(lambda: not p.boites(), "the box closed")
        attendre(lambda: "focused" in a.etats(p.champ("Jour de naissance :")), "the keyboard in the day field")
        self.x.taper("5")
        attendre(lambda: p.valeur("Jour de naissance :") == "5", "the day typed into its field")
        self.assertEqual(p.valeur("Prénom :"), "Marie")


if __name__ == "__main__":
    unittest.main()
