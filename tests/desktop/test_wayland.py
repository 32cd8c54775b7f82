"""Wayland alone: weston's headless backend, no X server, and a
StatusNotifierItem panel. The program starts on Wayland, shows its notices
where the compositor puts them, hides and comes back through the panel's
menu, and a second start brings back a window the compositor took away."""

import unittest

import accessibilite as a
import fiche
from attente import attendre
from cas import CasBureau
from sni import Panneau

MARIE = fiche.entree("Marie", "Durand", "marie.durand@example.org", "", "", "5", 3, "Envoyer un E-mail",
                     "2 jours avant", "Anniversaire")


class WaylandSeul(CasBureau):
    gestionnaire, zone = "weston", "sni"

    def setUp(self):
        super().setUp()
        self.panneau = Panneau(self.bureau.env["DBUS_SESSION_BUS_ADDRESS"])
        self.addCleanup(self.panneau.fermer)

    def test_avis_et_menu_du_panneau(self):
        self.assertNotIn("DISPLAY", self.session.env_base())
        self.session.ecrire("dates.txt", fiche.fiche(MARIE))
        self.session.ecrire("date_verif.txt", b"28/02/2025\r\n")
        p = self.lancer(plateforme=None, date="2025-03-03 09:00:00", acceleration=60).attendre_prete()
        attendre(lambda: p.textes_avis() == [["Anniversaire de Marie Durand le mercredi 5 Mars.",
                                              "Envoyer un e-mail à ", "marie.durand@example.org"]],
                 "the notice on screen", delai=20, montrer=p.textes_avis)

        element = attendre(lambda: self.panneau.element_de(p.pid), "the item in the panel")
        element.cliquer("Réduire")
        attendre(lambda: not a.montre(p.principale()), "the window hidden")
        element.cliquer("Restaurer")
        attendre(lambda: a.montre(p.principale()), "the window back")
        element.activer()

        # A second start shows the first copy's window, shown anew.
        seconde = self.lancer(plateforme=None)
        self.assertEqual(seconde.processus.attendre_fin(20), 0)
        attendre(lambda: a.montre(p.principale()), "the window shown")
        self.assertTrue(p.vivant())
        self.assertEqual(len(p.textes_avis()), 1)


if __name__ == "__main__":
    unittest.main()
