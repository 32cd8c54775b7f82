"""The first start, with no data folder at all: the window, its icon and
frame, and the start at login that it sets up."""

import os
import shutil
import subprocess
import unittest

from gi.repository import Gio, GLib

import accessibilite as a
import installation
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
        self.assertEqual([m.name for m in a.trouver(fenetre, "menu bar")[0]], ["Fichier", "Affichage", "Options", "?"])
        self.assertTrue(p.coche("Options", "Trier", "Par date"))
        self.assertFalse(p.coche("Options", "Démarrer dans la barre de tâche"))

        # Starting writes nothing: the book is saved by its first change only.
        self.assertEqual(os.listdir(self.session.donnees), [])

    def test_icone_cadre_et_clavier(self):
        p = self.lancer().attendre_prete()
        icones = attendre(lambda: self.x.icones(p.pid), "the program's icon docked in the tray")
        self.assertEqual(len(icones), 1)
        fenetre = self.x.fenetres_titrees(p.pid, "Rappelune")[0]
        # The window comes up with the keyboard.
        attendre(lambda: self.x.executer("xdotool", "getactivewindow").strip() == str(fenetre)
                 and "active" in a.etats(p.principale()), "the window active at start")
        # Shown, it has its taskbar entry; hidden into the tray, none.
        self.assertIn(fenetre, self.x.liste_taches())
        # Minimise and close boxes; no maximise, as the window has one size.
        actions = self.x.actions(fenetre)
        self.assertLessEqual({"MINIMIZE", "CLOSE"}, actions)
        self.assertFalse({"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"} & actions, actions)


class LancementALOuvertureDeSession(CasBureau):
    ENTREE = "autostart/org.rappelune.Rappelune.desktop"

    def entree(self):
        return os.path.join(self.session.xdg_config, self.ENTREE)

    def test_ecrit_au_premier_demarrage(self):
        # Installed in a folder whose name the entry must quote.
        dossier = os.path.join(self.session.racine, 'Mes "programmes" à $HOME')
        os.makedirs(dossier)
        programme = shutil.copy2(installation.programme(), dossier)
        p = self.lancer(commande=[programme]).attendre_prete()
        attendre(lambda: os.path.exists(self.entree()), "the autostart entry written at the first start")
        self.assertTrue(p.coche("Options", "Lancer à l'ouverture de session"))
        r = subprocess.run(["desktop-file-validate", self.entree()], capture_output=True, text=True)
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))

        # Its Exec, read as the desktop reads it at login, runs this program.
        info = Gio.DesktopAppInfo.new_from_filename(self.entree())
        ok, argv = GLib.shell_parse_argv(info.get_commandline())
        self.assertEqual(argv, [programme])
        p.processus.arreter()
        connexion = self.lancer(commande=argv).attendre_prete()
        self.assertEqual(os.readlink(f"/proc/{connexion.pid}/exe"), programme)

        # Not at the next starts: the option is the user's.
        connexion.menu("Options", "Lancer à l'ouverture de session")
        attendre(lambda: not os.path.exists(self.entree()), "the entry removed")
        self.assertFalse(connexion.coche("Options", "Lancer à l'ouverture de session"))
        connexion.processus.arreter()
        p = self.lancer(commande=[programme]).attendre_prete()
        self.assertFalse(os.path.exists(self.entree()))
        self.assertFalse(p.coche("Options", "Lancer à l'ouverture de session"))
        p.menu("Options", "Lancer à l'ouverture de session")
        attendre(lambda: os.path.exists(self.entree()), "the entry written again")
        self.assertTrue(p.coche("Options", "Lancer à l'ouverture de session"))


if __name__ == "__main__":
    unittest.main()
