"""Faults on purpose: saves that the machine refuses, files that cannot be
read, settings that make no sense, books too big or cut short. Each one
ends with the stored book intact, a message the user can understand, and
the program still running."""

import os
import stat
import subprocess
import unittest

import accessibilite as a
import fiche
from attente import attendre
from cas import CasBureau
from session import PERSONNE


ZOE = fiche.entree("Zoé", "", "", "", "", "9", 1, "Envoyer un E-mail", "Le jour même", "Anniversaire")


def carnet(n):
    """n entries, by date from 1 January on."""
    lignes = []
    for i in range(n):
        mois, jour = 1 + (i // 28) % 12, 1 + i % 28
        lignes.append(fiche.fiche(fiche.entree(f"Prénom{i}", f"Nom{i}", f"p{i}@example.org", "", "",
                                                str(jour), mois, "Envoyer un E-mail", "Le jour même",
                                                "Anniversaire")))
    return b"".join(lignes)


class Outils:
    """What the fault tests share."""

    def monter(self, *args):
        """Mounts something on the data folder, or skips the test when the
        machine does not allow it."""
        erreur = self.session.monter(*args)
        if erreur:
            self.skipTest(f"this machine refuses mount {' '.join(args)}: {erreur}")

    def supprimer_premiere(self, p):
        """Deletes the first entry: the quickest change that saves the book."""
        p.cliquer_ligne(0)
        attendre(lambda: "Supprimer" in p.boutons_montres(), "the Delete button")
        p.cliquer(p.bouton("Supprimer"))

    def verifier_erreur(self, p, titre, texte, delai=10):
        boite = p.attendre_boite(delai)
        self.assertEqual((boite.name, p.textes_boite(boite)), (titre, [texte]))
        p.repondre(boite, "OK")

    def verifier_vivant(self, p):
        """Still running, and its window still answers."""
        self.assertTrue(p.vivant())
        self.assertIn("Ajouter", p.boutons_montres())

    def verifier_sauvegarde_refusee(self, p, stocke, message):
        self.supprimer_premiere(p)
        self.verifier_erreur(p, "Rappelune", message)
        self.assertEqual(self.session.lire("dates.txt"), stocke)
        self.verifier_vivant(p)

    def ajouter_zoe(self, p):
        """Adds Zoé, 9 January, the other fields as the editor opens."""
        p.cliquer(p.bouton("Ajouter"))
        attendre(lambda: a.trouver(p.principale(), "panel", " Ajouter "), "the editor panel")
        p.saisir("Prénom :", "Zoé")
        p.saisir("Jour de naissance :", "9")
        p.cliquer(p.bouton("Ok"))

    def lancer_sur_livre_mis_de_cote(self):
        """Starts on a "dates.txt" that cannot be read: it is moved aside, said once, and the book starts empty."""
        # The box comes while the window is being made, so it has as long as
        # the window has to come; the window follows.
        p = self.lancer()
        self.verifier_erreur(p, "Rappelune",
                             "Le fichier « dates.txt » n'a pas pu être lu ; il a été mis de côté sous le nom "
                             "« dates.txt.illisible » et le carnet démarre vide.", delai=20)
        p.attendre_prete()
        self.assertEqual(p.grille(), [[""] * 10])
        return p


class Pannes(Outils, CasBureau):
    # -- saves refused ------------------------------------------------------

    def test_disque_plein(self):
        self.monter("-t", "tmpfs", "-o", "size=64k", "tmpfs")
        stocke = carnet(30)
        self.session.ecrire("dates.txt", stocke)
        # Fill the rest, leaving less room than a new copy of the book needs.
        libre = os.statvfs(self.session.donnees)
        place = libre.f_bavail * libre.f_frsize
        with open(self.session.chemin("plein"), "wb") as f:
            f.write(bytes(place - 4096))
        p = self.lancer().attendre_prete()
        self.verifier_sauvegarde_refusee(p, stocke, "Disque plein.")

    def test_taille_de_fichier_limitee(self):
        stocke = carnet(30)
        self.session.ecrire("dates.txt", stocke)
        p = self.lancer(limite_fichier=4096).attendre_prete()
        self.verifier_sauvegarde_refusee(p, stocke, "Disque plein.")

    def test_dossier_en_lecture_seule(self):
        stocke = carnet(3)
        self.session.ecrire("dates.txt", stocke)
        self.monter("--bind", self.session.donnees)
        self.monter("-o", "remount,bind,ro")
        p = self.lancer().attendre_prete()
        self.verifier_sauvegarde_refusee(p, stocke, "Accès au fichier refusé.")

    def test_dossier_immuable(self):
        stocke = carnet(3)
        self.session.ecrire("dates.txt", stocke)
        r = subprocess.run(["chattr", "+i", self.session.donnees], capture_output=True, text=True)
        if r.returncode != 0:
            self.skipTest(f"this file system refuses chattr +i: {r.stderr.strip()}")
        self.addCleanup(subprocess.run, ["chattr", "-i", self.session.donnees], check=True)
        p = self.lancer().attendre_prete()
        self.verifier_sauvegarde_refusee(p, stocke, "Accès au fichier refusé.")

    # -- files that make no sense ------------------------------------------

    def test_dates_est_un_dossier(self):
        os.makedirs(self.session.chemin("dates.txt"))
        with open(os.path.join(self.session.chemin("dates.txt"), "dedans"), "wb") as f:
            f.write(b"a file inside")
        p = self.lancer_sur_livre_mis_de_cote()
        self.assertEqual(self.session.lire("dates.txt.illisible/dedans"), b"a file inside")
        self.verifier_vivant(p)

    def test_reglages_absurdes(self):
        stocke = carnet(3)
        self.session.ecrire("dates.txt", stocke)
        self.session.ecrire("date_verif.txt", b"\xff\xfe\x00zz/99/abcd\r\n")
        self.session.ecrire("ordre_tri.txt", b"99999999999999999999\r\n")
        # Starting on 1 January, the day of the first entry.
        p = self.lancer(date="2025-01-01 09:00:00", acceleration=60).attendre_prete()
        self.assertEqual(len(p.grille()), 3)
        self.assertTrue(p.coche("Options", "Trier", "Par date"))
        # The unreadable last check counts as none: the first tick checks.
        attendre(lambda: p.textes_avis(), "the first check's notice", delai=20)
        attendre(lambda: self.session.lire("date_verif.txt") == b"01/01/2025\r\n", "date_verif.txt rewritten")
        self.assertEqual(p.boites(), [])
        self.assertEqual(self.session.lire("dates.txt"), stocke)

    def test_carnet_coupe(self):
        stocke = carnet(1)[:200]
        self.session.ecrire("dates.txt", stocke)
        p = self.lancer().attendre_prete()
        self.assertEqual(p.grille(), [[""] * 10])
        self.assertEqual(p.boites(), [])
        self.assertEqual(self.session.lire("dates.txt"), stocke)

    def test_carnet_enorme(self):
        # Past the 32,767 entries the original counted to.
        stocke = carnet(33000)
        self.session.ecrire("dates.txt", stocke)
        # On a 31st no entry is due: thousands of notices would only take time.
        p = self.lancer(date="2025-01-31 09:00:00").attendre_prete(delai=120)
        table = a.trouver(p.principale(), "table")[0]
        self.assertEqual(table.queryTable().nRows, 33000)
        p.cliquer(p.bouton("Ajouter"))
        boite = p.attendre_boite()
        self.assertEqual(p.textes_boite(boite), ["Le carnet est plein : 32767 entrées au plus"])
        p.repondre(boite, "OK")
        self.assertEqual(self.session.lire("dates.txt"), stocke)
        self.verifier_vivant(p)


class PannesUtilisateurOrdinaire(Outils, CasBureau):
    """The same machine as an ordinary user, for whom file modes count."""
    utilisateur = PERSONNE

    def test_dossier_en_lecture_seule(self):
        stocke = carnet(3)
        self.session.ecrire("dates.txt", stocke)
        os.chmod(self.session.donnees, 0o555)
        p = self.lancer().attendre_prete()
        self.verifier_sauvegarde_refusee(p, stocke, "Accès au fichier refusé.")

    def test_dates_illisible_puis_modifie(self):
        stocke = carnet(3)
        self.session.ecrire("dates.txt", stocke)
        os.chmod(self.session.chemin("dates.txt"), 0)
        p = self.lancer_sur_livre_mis_de_cote()

        self.ajouter_zoe(p)
        attendre(lambda: os.path.exists(self.session.chemin("dates.txt")), "the new book saved")
        self.assertEqual(fiche.lire(self.session.chemin("dates.txt")), [ZOE])
        chemin = self.session.chemin("dates.txt.illisible")
        self.assertEqual(stat.S_IMODE(os.stat(chemin).st_mode), 0, "the unreadable book is left as it was")
        self.assertEqual(self.session.lire("dates.txt.illisible"), stocke)

    def test_dates_illisible_puis_de_nouveau_lisible(self):
        """Unreadable and impossible to move aside at start: saves are
        refused until the user gives the file its rights back; the next save
        then takes the stored entries in with the new one."""
        stocke = carnet(3)
        self.session.ecrire("dates.txt", stocke)
        os.chmod(self.session.chemin("dates.txt"), 0)
        os.chmod(self.session.donnees, 0o555)
        p = self.lancer()
        self.verifier_erreur(p, "Rappelune",
                             "Le fichier « dates.txt » n'a pas pu être lu ni mis de côté ; le carnet démarre vide "
                             "et ne sera pas enregistré tant que ce fichier reste en place.", delai=20)
        p.attendre_prete()
        self.ajouter_zoe(p)
        self.verifier_erreur(p, "Rappelune", "Accès au fichier refusé.")
        self.assertEqual(self.session.lire("dates.txt"), stocke)

        os.chmod(self.session.chemin("dates.txt"), 0o644)
        os.chmod(self.session.donnees, 0o755)
        p.cliquer(p.bouton("Ok"))
        self.verifier_erreur(p, "Rappelune", "Le fichier « dates.txt » a pu être lu : ses 3 fiches ont été ajoutées "
                                             "à celles saisies depuis le démarrage.")
        # The stored entries join Zoé's, then the book is sorted by date.
        self.assertEqual(fiche.sans_cellules_de_tri(fiche.lire(self.session.chemin("dates.txt"))),
                         fiche.lire_octets(stocke) + [ZOE])
        self.assertEqual([ligne[1] for ligne in p.grille()], ["Prénom0", "Prénom1", "Prénom2", "Zoé"])

    def test_sauvegarde_en_root_puis_par_l_utilisateur(self):
        """Run as root with the user's home, a save leaves the book the
        user's, private as it was: the user's next start reads it."""
        stocke = carnet(3)
        self.session.ecrire("dates.txt", stocke)
        chemin = self.session.chemin("dates.txt")
        os.chmod(chemin, 0o600)
        root = self.lancer(en_root=True).attendre_prete()
        self.supprimer_premiere(root)
        restant = fiche.lire_octets(stocke)[1:]
        attendre(lambda: fiche.lire(chemin) == restant, "the book saved without its first entry")
        etat = os.stat(chemin)
        self.assertEqual((etat.st_uid, etat.st_gid, stat.S_IMODE(etat.st_mode)), PERSONNE + (0o600,))
        root.processus.arreter()

        p = self.lancer().attendre_prete()
        self.assertEqual(p.boites(), [])
        self.ajouter_zoe(p)
        attendre(lambda: fiche.lire(chemin) == restant + [ZOE], "the user's entry saved with the others")


if __name__ == "__main__":
    unittest.main()
