"""A GNOME-like desktop: mutter as a Wayland compositor with Xwayland, as a
GNOME session runs it, and a StatusNotifierItem panel as GNOME's
AppIndicator extension is one. The program runs on X11 there, hides into
the panel when minimised and gets the keyboard back after its boxes."""

import unittest

import accessibilite as a
from attente import attendre
from cas import CasBureau
from sni import Panneau


class Gnome(CasBureau):
    gestionnaire, zone = "mutter", "sni"

    def setUp(self):
        super().setUp()
        self.panneau = Panneau(self.bureau.env["DBUS_SESSION_BUS_ADDRESS"])
        self.addCleanup(self.panneau.fermer)

    def actif(self, p):
        """Whether the main window has the keyboard, for mutter and for Qt."""
        fenetre = p.fenetre_x()
        return (fenetre is not None and self.x.executer("xdotool", "getactivewindow").strip() == str(fenetre)
                and "active" in a.etats(p.principale()))

    def test_sur_x11_reduire_et_clavier(self):
        # As in a GNOME session: both displays, no platform asked for.
        self.assertIn("WAYLAND_DISPLAY", self.session.env_base())
        p = self.lancer(plateforme=None).attendre_prete()
        # On X11: its window is one of Xwayland's, managed by mutter.
        fenetre = attendre(p.fenetre_x, "the main window on Xwayland")
        attendre(lambda: self.actif(p), "the window active at start")

        # An "Erreur" box answered with the keyboard: the keyboard comes back
        # to the field it names.
        p.cliquer(p.bouton("Ajouter"))
        attendre(lambda: a.trouver(p.principale(), "panel", " Ajouter "), "the editor open")
        self.x.touches("Return")
        boite = p.attendre_boite()
        self.assertEqual(p.textes_boite(boite), ["Veuillez préciser le prénom"])
        # Answered once it has the keyboard, as a user sees it come.
        attendre(lambda: "active" in a.etats(boite), "the box with the keyboard")
        self.x.touches("Return")
        attendre(lambda: not p.boites(), "the box closed")
        attendre(lambda: self.actif(p), "the window active again")
        self.x.taper("Marie")
        attendre(lambda: p.valeur("Prénom :") == "Marie", "the name typed into its field")
        p.cliquer(p.bouton("Annuler"))

        # mutter leaves the window its minimise box; minimised, it hides
        # into the panel and comes back from there.
        self.assertIn("MINIMIZE", self.x.actions(fenetre))
        self.x.executer("xdotool", "windowminimize", str(fenetre))
        attendre(lambda: p.fenetre_x() is None and not a.montre(p.principale()), "the window hidden")
        element = attendre(lambda: self.panneau.element_de(p.pid), "the item in the panel")
        element.activer()
        attendre(lambda: self.actif(p), "the window back, active")


if __name__ == "__main__":
    unittest.main()
