"""The notification-area icon: hiding into it, coming back, quitting from
its menu, starting hidden, and one running copy per user."""

import os
import signal
import unittest

import accessibilite as a
from attente import attendre
from bureau import HAUTEUR, LARGEUR
from cas import CasBureau

QUITTER, RESTAURER, REDUIRE = 1, 2, 3  # ranks in the icon's menu


class ZoneNotification(CasBureau):
    def attendre_cachee(self, p):
        attendre(lambda: p.fenetre_x() is None and not a.montre(p.principale()),
                 "the main window to be hidden", montrer=lambda: self.x.fenetres(p.pid))

    def attendre_montree(self, p):
        fenetre = attendre(p.fenetre_x, "the main window back on screen")
        # Shown, not minimised, with its taskbar entry while it is shown.
        self.assertNotIn("HIDDEN", self.x.etats(fenetre))
        self.assertIn(fenetre, self.x.liste_taches())
        return fenetre

    def question(self, p):
        boite = p.attendre_boite()
        self.assertEqual((boite.name, p.textes_boite(boite)),
                         ("Confirmation", ["Voulez-vous réellement fermer Rappelune ?"]))
        self.assertEqual([b.name for b in a.trouver(boite, "push button")], ["Oui", "Non"])
        return boite

    def test_reduire_puis_double_clic(self):
        p = self.lancer().attendre_prete()
        # The title bar's minimise box, as the window manager sends it.
        self.x.executer("xdotool", "windowminimize", str(p.fenetre_x()))
        self.attendre_cachee(p)
        x, y = self.x.centre(p.icone())
        self.x.cliquer(x, y, fois=2)
        fenetre = self.attendre_montree(p)
        attendre(lambda: "active" in a.etats(p.principale()), "the window in front")
        self.assertEqual(self.x.executer("xdotool", "getactivewindow").strip(), str(fenetre))

    def test_quitter_depuis_l_icone(self):
        p = self.lancer().attendre_prete()
        # Escape answers "Non".
        p.menu_icone(QUITTER)
        self.question(p)
        self.x.touches("Escape")
        attendre(lambda: not p.boites(), "the question to close")
        self.assertTrue(p.vivant())

        # Hidden, the question is still asked, centred on the screen.
        p.menu_icone(REDUIRE)
        self.attendre_cachee(p)
        p.menu_icone(QUITTER)
        boite = self.question(p)
        x, y, largeur, hauteur = a.rectangle(boite)
        self.assertLessEqual(abs(x + largeur // 2 - LARGEUR // 2), 2)
        self.assertLessEqual(abs(y + hauteur // 2 - HAUTEUR // 2), 20)
        p.cliquer(a.trouver(boite, "push button", "Non")[0])
        attendre(lambda: not p.boites(), "the question to close")
        self.assertTrue(p.vivant())
        self.assertIsNone(p.fenetre_x(), "refusing to quit leaves the window hidden")

        p.menu_icone(RESTAURER)
        self.attendre_montree(p)
        # Enter answers "Oui", the default button.
        p.menu_icone(QUITTER)
        self.question(p)
        self.x.touches("Return")
        self.assertEqual(p.processus.attendre_fin(20), 0)

    def test_demarrer_cache(self):
        self.session.ecrire("st.txt", b"*\r\n")
        p = self.lancer()
        p.icone()
        self.attendre_cachee(p)
        self.assertTrue(p.coche("Options", "Démarrer dans la barre de tâche"))

        # Turned off, the file goes and the next start shows the window.
        p.menu("Options", "Démarrer dans la barre de tâche")
        attendre(lambda: not os.path.exists(self.session.chemin("st.txt")), '"st.txt" deleted')
        p.menu_icone(RESTAURER)
        self.attendre_montree(p)
        p.menu("Options", "Démarrer dans la barre de tâche")
        attendre(lambda: os.path.exists(self.session.chemin("st.txt")), '"st.txt" created')
        self.assertEqual(self.session.lire("st.txt"), b"*\r\n")

    def test_une_seule_copie(self):
        premiere = self.lancer().attendre_prete()
        premiere.menu_icone(REDUIRE)
        self.attendre_cachee(premiere)

        # A second start shows the first copy's window and ends.
        seconde = self.lancer()
        self.assertEqual(seconde.processus.attendre_fin(20), 0)
        self.attendre_montree(premiere)
        self.assertEqual(len(self.x.icones(premiere.pid)), 1)

        # A copy that died leaves its lock behind; the next start takes it over.
        os.kill(premiere.pid, signal.SIGKILL)
        premiere.processus.attendre_fin(20)
        troisieme = self.lancer().attendre_prete()
        self.assertTrue(troisieme.vivant())
        troisieme.icone()


class SansZoneNotification(CasBureau):
    """A desktop without a notification area, until one comes."""

    def test_fenetre_joignable_puis_icone(self):
        self.bureau.arreter_zone_notification()
        self.addCleanup(self.bureau.lancer_zone_notification)
        self.session.ecrire("st.txt", b"*\r\n")
        p = self.lancer().attendre_prete()
        # The first paint has marked the option; it did not hide the window.
        attendre(lambda: p.coche("Options", "Démarrer dans la barre de tâche"), "the start-hidden mark")
        fenetre = p.fenetre_x()
        self.assertIsNotNone(fenetre, "with nowhere to hide, the window stays on screen")
        self.assertNotIn("SKIP_TASKBAR", self.x.etats(fenetre))
        self.assertIn(fenetre, self.x.liste_taches())

        # Minimised as any window is, not hidden away.
        self.x.executer("xdotool", "windowminimize", str(fenetre))
        attendre(lambda: "HIDDEN" in self.x.etats(fenetre), "the window minimised",
                 montrer=lambda: self.x.etats(fenetre))
        self.assertIn(fenetre, self.x.liste_taches())

        # A notification area comes: the icon docks, and brings the window back.
        self.bureau.lancer_zone_notification()
        x, y = self.x.centre(p.icone())
        self.x.cliquer(x, y, fois=2)
        attendre(lambda: "HIDDEN" not in self.x.etats(fenetre) and p.fenetre_x(), "the window back on screen")


if __name__ == "__main__":
    unittest.main()
