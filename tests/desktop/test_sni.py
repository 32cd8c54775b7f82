"""The icon on a StatusNotifierItem panel (Plasma, GNOME's AppIndicator
extension, Xfce...): a watcher and host of our own on the session bus, and
no XEmbed tray. The item, its menu over D-Bus, its activation, and a panel
that starts after the program or restarts."""

import unittest

import accessibilite as a
from attente import attendre
from cas import CasBureau
from sni import Panneau


class PanneauSni(CasBureau):
    zone = "sni"

    def setUp(self):
        super().setUp()
        self.panneau = Panneau(self.bureau.env["DBUS_SESSION_BUS_ADDRESS"])
        self.addCleanup(self.panneau.fermer)

    def element(self, p):
        return attendre(lambda: self.panneau.element_de(p.pid), "the program's item registered with the panel")

    def attendre_cachee(self, p):
        attendre(lambda: p.fenetre_x() is None and not a.montre(p.principale()), "the main window hidden")

    def attendre_montree(self, p):
        attendre(lambda: p.fenetre_x() is not None and a.montre(p.principale()), "the main window shown")

    def test_element_et_son_menu(self):
        p = self.lancer().attendre_prete()
        element = self.element(p)
        proprietes = element.proprietes()
        self.assertEqual((proprietes["Id"], proprietes["Title"]), ("Rappelune", "Rappelune"))
        self.assertEqual(proprietes["ToolTip"][2], "Rappelune")
        # Pixmaps of the icon, ARGB32, from 16 pixels up.
        self.assertIn((16, 16), [(l, h) for l, h, _ in proprietes["IconPixmap"]])
        for largeur, hauteur, octets in proprietes["IconPixmap"]:
            self.assertEqual(len(octets), 4 * largeur * hauteur)
        self.assertEqual([l for _, l in element.menu()], ["Quitter", "Restaurer", "Réduire"])

        element.cliquer("Réduire")
        self.attendre_cachee(p)
        element.cliquer("Restaurer")
        self.attendre_montree(p)
        element.cliquer("Quitter")
        boite = p.attendre_boite()
        self.assertEqual(boite.name, "Confirmation")
        p.repondre(boite, "Non")
        self.assertTrue(p.vivant())
        element.cliquer("Quitter")
        p.repondre(p.attendre_boite(), "Oui")
        self.assertEqual(p.processus.attendre_fin(20), 0)

    def test_activation_restaure(self):
        p = self.lancer().attendre_prete()
        element = self.element(p)
        # The title bar's minimise box hides the window into the panel.
        self.x.executer("xdotool", "windowminimize", str(p.fenetre_x()))
        self.attendre_cachee(p)
        element.activer()
        self.attendre_montree(p)
        attendre(lambda: "active" in a.etats(p.principale()), "the window in front with the keyboard")

    def test_panneau_apres_le_programme(self):
        # At login the program may start before the panel.
        self.bureau.arreter_hote_sni()
        self.addCleanup(self.bureau.lancer_hote_sni)
        p = self.lancer().attendre_prete()
        self.assertIsNotNone(p.fenetre_x())
        self.bureau.lancer_hote_sni()
        element = self.element(p)
        self.assertEqual([l for _, l in element.menu()], ["Quitter", "Restaurer", "Réduire"])

        # The panel restarts: the item registers again.
        self.bureau.arreter_hote_sni()
        self.bureau.lancer_hote_sni()
        element = self.element(p)
        element.cliquer("Réduire")
        self.attendre_cachee(p)
        element.activer()
        self.attendre_montree(p)

    def test_demarrer_cache_avant_le_panneau(self):
        # With "Démarrer dans la barre de tâche", started before the panel:
        # shown while there is nowhere to hide, hidden once the panel comes.
        self.bureau.arreter_hote_sni()
        self.addCleanup(self.bureau.lancer_hote_sni)
        self.session.ecrire("st.txt", b"*\r\n")
        p = self.lancer().attendre_prete()
        attendre(lambda: p.coche("Options", "Démarrer dans la barre de tâche"), "the start-hidden mark")
        self.assertIsNotNone(p.fenetre_x())
        self.bureau.lancer_hote_sni()
        self.element(p)
        self.attendre_cachee(p)


if __name__ == "__main__":
    unittest.main()
