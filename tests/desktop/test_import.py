"""Contacts taken in from an address book's export: a file given to a
second start goes over to the running copy, whose dialog "Importer des
contacts" adds the checked occasions, down to the bytes of "dates.txt" and
the grid."""

import os
import unittest

import accessibilite as a
import fiche
import installation
from attente import attendre
from cas import CasBureau

MARIE = fiche.entree("Marie", "Durand", "marie@example.org", "", "", "5", 3,
                     "Envoyer un E-mail", "Le jour même", "Anniversaire")
CONTACTS = ("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Durand;Marie;;;\r\nEMAIL:marie@example.org\r\n"
            "BDAY:1980-03-05\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Martin;Paul\r\nTEL;CELL;PREF:06 11 22 33 44\r\n"
            "BDAY:19750412\r\nX-ANNIVERSARY:2001-06-30\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Wałęsa;Łukasz;;;\r\nEMAIL;PREF=1:lukasz@example.pl\r\n"
            "BDAY:--0229\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Roux;Zoé;;;\r\nEND:VCARD\r\n").encode("utf-8")


def trier_par_echanges(lignes, colonne=0):
    """The book's sort: every exchange turns the empty cells of both rows
    into one space."""
    lignes = [list(l) for l in lignes]
    for i in range(len(lignes)):
        for j in range(i + 1, len(lignes)):
            if lignes[i][colonne].encode("cp1252") > lignes[j][colonne].encode("cp1252"):
                lignes[i], lignes[j] = lignes[j], lignes[i]
                for l in (lignes[i], lignes[j]):
                    l[:] = [c or " " for c in l]
    return lignes


class Import(CasBureau):
    def test_fichier_donne_a_la_copie_qui_tourne(self):
        self.session.ecrire("dates.txt", fiche.fiche(MARIE))
        p = self.lancer().attendre_prete()
        contacts = os.path.join(self.session.racine, "Mes contacts.vcf")
        with open(contacts, "wb") as f:
            f.write(CONTACTS)

        # "Open with": the file alone on the command line of a second start.
        seconde = self.session.lancer(commande=[installation.programme(), contacts])
        attendre(lambda: not seconde.vivant(), "the second start to hand the file over and end", 20)
        self.assertEqual(seconde.code(), 0)

        def dialogue():
            return [b for b in p.boites() if b.name == "Importer des contacts"]
        [fenetre] = attendre(dialogue, "the dialog 'Importer des contacts'", 20)
        table = a.trouver(fenetre, "table")[0]
        lignes = a.cellules(table)
        self.assertEqual([l[1:3] for l in lignes], [["Marie", "Durand"], ["Paul", "Martin"], ["Paul", "Martin"],
                                                     ["Lukasz (Łukasz)", "Walesa (Wałęsa)"]])
        # The checkboxes say what they do, and why one is not checked.
        self.assertEqual([l[0] for l in lignes], ["Ajouter Marie Durand, déjà dans le carnet", "Ajouter Paul Martin",
                                                  "Ajouter Paul Martin", "Ajouter Lukasz Walesa"])
        self.assertTrue(any("Contacts sans date : 1 sur 4." in t for t in p.textes_boite(fenetre)),
                        p.textes_boite(fenetre))
        p.repondre(fenetre, "Importer")

        boite = attendre(lambda: [b for b in p.boites() if b.getRoleName() == "alert"], "the box that counts")[0]
        self.assertEqual((boite.name, p.textes_boite(boite)), ("Rappelune", ["3 fiches ont été ajoutées au carnet."]))
        p.repondre(boite, "OK")

        paul = fiche.entree("Paul", "Martin", "", "06 11 22 33 44", "", "12", 4,
                            "Téléphoner à Tel 1", "Le jour même", "Anniversaire")
        mariage = fiche.entree("Paul", "Martin", "", "06 11 22 33 44", "", "30", 6,
                               "Téléphoner à Tel 1", "Le jour même", "Anniversaire de mariage")
        lukasz = fiche.entree("Lukasz", "Walesa", "lukasz@example.pl", "", "", "29", 2,
                              "Envoyer un E-mail", "Le jour même", "Anniversaire")
        attendues = trier_par_echanges([MARIE, paul, mariage, lukasz])
        attendre(lambda: len(self.session.lire("dates.txt")) == 4 * fiche.TAILLE, "four records in dates.txt")
        octets = self.session.lire("dates.txt")
        self.assertEqual([fiche.sens(octets[i * fiche.TAILLE:(i + 1) * fiche.TAILLE]) for i in range(4)],
                         [fiche.sens(fiche.fiche(l)) for l in attendues])
        attendre(lambda: p.grille() == attendues, "the four entries in the grid, by date")


if __name__ == "__main__":
    unittest.main()
