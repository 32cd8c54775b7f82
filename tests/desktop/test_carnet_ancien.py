"""A book written by the original program: the bytes after each text hold
what the writer's buffer held before, some fields are one space (left by
the sort's exchanges), and the file ends with part of a record."""

import unittest

import fiche
from attente import attendre
from cas import CasBureau

# In date order already, so that the sort at start moves nothing.
JEAN = ["0114", "Jean-Noël", "Lefèbvre", "jn@exemple.fr", " ", " ", "14 Janvier",
        "Téléphoner à Tel 1", "1 jour avant", "Fête"]
ANAIS = ["0502", "Anaïs", " ", " ", "0612345678", "", " 2 Mai", "Autre", "Le jour même", "Anniversaire"]
NOEL = ["1225", "Noël", "Père", "pere.noel@pole.nord", "", " ", "25 Décembre",
        "Envoyer un E-mail", "4 jours avant", "Mariage"]


def fichier_d_origine():
    """Each record over the buffer left by the one before, as the original
    writer leaves it; then 200 bytes of a record cut short."""
    octets, tampon = b"", bytes(range(1, 256)) + bytes(109)
    for e in (JEAN, ANAIS, NOEL):
        tampon = fiche.fiche(e, reste=tampon)
        octets += tampon
    return octets, octets + fiche.fiche(JEAN, reste=tampon)[:200]


class CarnetAncien(CasBureau):
    def test_lu_puis_reecrit_fiche_pour_fiche(self):
        records, fichier = fichier_d_origine()
        self.session.ecrire("dates.txt", fichier)
        p = self.lancer().attendre_prete()
        self.assertEqual(p.grille(), [JEAN, ANAIS, NOEL])
        self.assertEqual(p.boutons_montres(), ["Ajouter", "Modifier", "Supprimer"])
        self.assertEqual(self.session.lire("dates.txt"), fichier, "a start changes nothing")

        # Anaïs gets a second number; the other records go back as they were.
        p.cliquer_ligne(1)
        p.cliquer(p.bouton("Modifier"))
        attendre(lambda: p.valeur("Prénom :") == "Anaïs", "Anaïs in the editor")
        self.assertEqual([p.valeur(c) for c in ("Nom :", "E-mail :", "Tél 1 :", "Jour de naissance :",
                                                "Mois de naissance :", "Action :", "Quand :", "Raison :")],
                         ["", "", "0612345678", "2", "Mai", "Autre", "Le jour même", "Anniversaire"])
        p.saisir("Tél 2 :", "0698765432")
        p.cliquer(p.bouton("Ok"))
        anais = ["0502", "Anaïs", "", "", "0612345678", "0698765432", " 2 Mai", "Autre", "Le jour même",
                 "Anniversaire"]
        attendre(lambda: len(self.session.lire("dates.txt")) == 3 * fiche.TAILLE,
                 "dates.txt saved, without the part of a record")
        octets = self.session.lire("dates.txt")
        enregistres = [octets[i:i + fiche.TAILLE] for i in range(0, len(octets), fiche.TAILLE)]
        self.assertEqual([fiche.sens(r) for r in enregistres],
                         [fiche.sens(records[:fiche.TAILLE]), fiche.sens(fiche.fiche(anais)),
                          fiche.sens(records[2 * fiche.TAILLE:])])
        self.assertEqual(p.grille(), [JEAN, anais, NOEL])


if __name__ == "__main__":
    unittest.main()
