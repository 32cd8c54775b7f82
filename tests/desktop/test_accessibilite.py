"""Every window as assistive tools see it, through AT-SPI: the main window
with the editor open, the upcoming dates, the import, the feast days to
add, a notice and an error box, each audited by one walk (audit_arbre.py);
and the modal ones closed with Escape, as a keyboard user does."""

import os
import unittest

import accessibilite as a
import installation
from attente import attendre
from audit_arbre import auditer
from cas import CasBureau
from pile_avis import OutilsAvis, entree
from test_import import CONTACTS


class Accessibilite(OutilsAvis, CasBureau):
    maxDiff = None

    def auditer(self, p, quoi):
        """Audits every window of the program on screen; fails listing every
        fault found, each with its node's path."""
        fenetres = a.fenetres(p.app())
        fautes = [f for fenetre in fenetres for f in auditer(fenetre)]
        self.assertEqual(fautes, [], f"{quoi}: windows {[(f.getRoleName(), f.name) for f in fenetres]}")
        return fenetres

    def fenetre(self, p, role, nom):
        return attendre(lambda: [f for f in a.fenetres(p.app()) if f.getRoleName() == role and f.name == nom],
                        f"the {role} {nom!r}", 20)[0]

    def fermer_par_echap(self, p, fenetre):
        nom = fenetre.name
        self.x.touches("Escape")
        attendre(lambda: not [f for f in a.fenetres(p.app()) if f.name == nom], f"Escape to close {nom!r}")

    def ouvrir_par_menu(self, p, menu, element):
        """Opens a menu with the mouse and clicks an item: an AT-SPI action
        would wait for a modal dialog's answer."""
        attendre(lambda: a.rectangle(p.element_menu(menu))[:2] != (0, 0), f"{menu!r} on screen")
        p.cliquer(p.element_menu(menu))
        attendre(lambda: a.rectangle(p.element_menu(menu, element))[:2] != (0, 0), f"{element!r} on screen")
        p.cliquer(p.element_menu(menu, element))

    def test_chaque_fenetre(self):
        # Marie is due today: her notice comes a second after the start. Paul
        # and Zoé have no feast day in the book yet.
        p = self.demarrer_le_3_mars([
            entree("Marie", "Durand", "marie.durand@example.org", "", "3", "Le jour même"),
            entree("Paul", "Martin", "", "01 23 45 67 89", "12", "Le jour même", action="Téléphoner à Tel 1"),
        ])
        p.attendre_prete()
        avis = self.fenetre(p, "notification", "Anniversaire de Marie Durand le lundi 3 Mars. "
                                               "Envoyer un e-mail à marie.durand@example.org")

        # The main window with the editor open, the upcoming dates and the notice.
        p.cliquer(p.bouton("Ajouter"))
        attendre(lambda: a.trouver(p.principale(), "panel", " Ajouter "), "the editor panel ' Ajouter '")
        p.menu("Affichage", "Prochaines dates...")
        prochaines = self.fenetre(p, "dialog", "Prochaines dates")
        attendre(lambda: a.trouver(prochaines, nom="Occasions à venir"), "the list of the dates to come")
        fenetres = self.auditer(p, "main window, editor, upcoming dates, notice")
        self.assertEqual(sorted(f.getRoleName() for f in fenetres), ["dialog", "frame", "notification"])
        self.assertIn(avis.name, [f.name for f in fenetres])
        self.x.activer(attendre(lambda: self.x.fenetres_titrees(p.pid, "Prochaines dates"), "its X window")[0])
        self.fermer_par_echap(p, prochaines)

        # An error box: "Ok" with no first name.
        p.cliquer(p.bouton("Ok"))
        boite = self.fenetre(p, "alert", "Erreur")
        self.auditer(p, "the error box")
        self.fermer_par_echap(p, boite)

        # The feast days to add.
        self.ouvrir_par_menu(p, "Fichier", "Ajouter les fêtes...")
        fetes = self.fenetre(p, "dialog", "Ajouter les fêtes")
        self.auditer(p, "the feast days to add")
        self.fermer_par_echap(p, fetes)

        # The import, from a file handed over by a second start.
        contacts = os.path.join(self.session.racine, "contacts.vcf")
        with open(contacts, "wb") as f:
            f.write(CONTACTS)
        # How the second start ends is test_import's matter; only the dialog
        # counts here.
        self.session.lancer(commande=[installation.programme(), contacts])
        importer = attendre(lambda: [f for f in a.fenetres(p.app())
                                     if f.getRoleName() == "dialog" and f.name == "Importer des contacts"],
                            "the dialog 'Importer des contacts'", 40)[0]
        self.auditer(p, "the import")
        self.x.activer(attendre(lambda: self.x.fenetres_titrees(p.pid, "Importer des contacts"), "its X window")[0])
        self.fermer_par_echap(p, importer)
        self.assertTrue(p.vivant())


if __name__ == "__main__":
    unittest.main()
