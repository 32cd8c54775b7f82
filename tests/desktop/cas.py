"""The base of every desktop test: the shared desktop, a fresh user per
test, and a report of what the test saw when it fails."""

import atexit
import functools
import os
import re
import signal
import sys
import unittest

import installation
from bureau import HAUTEUR, LARGEUR, Bureau
from programme import Programme
from processus import Processus, devenir_faucheur, faucher_orphelins
from session import Session

_bureau = None
_sessions = []  # still open: closed at the end even after an interruption


def bureau(gestionnaire="openbox", zone="xembed", ecran=(LARGEUR, HAUTEUR)):
    """The desktop of this test run, started at its first use. One run has
    one kind of desktop: AT-SPI keeps the first accessibility bus it used."""
    global _bureau
    if _bureau is None:
        devenir_faucheur()
        # A termination (CTest's timeout) stops the run as Ctrl+C does, so
        # that the desktop is still taken down.
        signal.signal(signal.SIGTERM, _interrompre)
        _bureau = Bureau(gestionnaire, zone, ecran).demarrer()
        atexit.register(_fermer_bureau)
        # Our own AT-SPI reads go to the desktop's buses.
        for variable in ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY"):
            if variable in _bureau.env:
                os.environ[variable] = _bureau.env[variable]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = _bureau.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["AT_SPI_BUS_ADDRESS"] = _bureau.adresse_a11y
    if (_bureau.gestionnaire, _bureau.zone, (_bureau.largeur, _bureau.hauteur)) != (gestionnaire, zone, ecran):
        raise RuntimeError(f"one run, one desktop: {gestionnaire}, {zone} and {ecran} asked for after "
                           f"{_bureau.gestionnaire}, {_bureau.zone} and {(_bureau.largeur, _bureau.hauteur)}; "
                           "put the tests in a file of their own")
    return _bureau


def _interrompre(numero, _cadre):
    raise KeyboardInterrupt(f"signal {numero}")


def _fermer_bureau():
    while _sessions:
        _sessions.pop().fermer()
    _bureau.arreter()
    faucher_orphelins(set())


def dossier_sortie(nom):
    """A folder under the build folder for screenshots and reports."""
    chemin = os.path.join(installation.dossier_construction(), "tests", "desktop", nom)
    os.makedirs(chemin, exist_ok=True)
    return chemin


class CasBureau(unittest.TestCase):
    utilisateur = None  # root; PERSONNE for an ordinary user
    gestionnaire = "openbox"  # the desktop's window manager (bureau.py)
    zone = "xembed"  # and its notification area
    ecran = (LARGEUR, HAUTEUR)  # and its screen's size

    def setUp(self):
        installation.programme()  # before the desktop starts: fails at once without it
        self.bureau = bureau(self.gestionnaire, self.zone, tuple(self.ecran))
        self.session = Session(self.bureau, self.utilisateur)
        _sessions.append(self.session)
        self.x = self.session.x
        self.addCleanup(self._fermer_session)

    def _fermer_session(self):
        _sessions.remove(self.session)
        self.session.fermer()
        faucher_orphelins(self.bureau.pids())

    def lancer(self, **options):
        """Starts the program (options of Session.lancer) and returns it."""
        return Programme(self.session, self.session.lancer(**options))

    def __init_subclass__(cls, **kwargs):
        # Every test reports what it saw when it fails, while the program and
        # its files are still there.
        super().__init_subclass__(**kwargs)
        for nom in dir(cls):
            methode = getattr(cls, nom)
            if nom.startswith("test") and callable(methode) and not hasattr(methode, "rapportant"):
                setattr(cls, nom, _rapportant(methode))

    def charger_processeurs(self):
        """Keeps every core busy until the end of the test, as other
        programs do on a loaded machine."""
        for numero in range(os.cpu_count() or 1):
            boucle = Processus(f"boucle {numero}", ["sh", "-c", "while :; do :; done"])
            self.addCleanup(boucle.arreter)

    def rapporter(self):
        nom = re.sub(r"[^\w.-]", "_", self.id())
        capture = os.path.join(dossier_sortie("echecs"), nom + ".png")
        sys.stderr.write(f"\n===== what {self.id()} saw =====\n{self.session.rapport(capture)}\n")


def _rapportant(methode):
    @functools.wraps(methode)
    def test(self, *args, **kwargs):
        try:
            return methode(self, *args, **kwargs)
        except unittest.SkipTest:
            raise
        except BaseException:
            self.rapporter()
            raise
    test.rapportant = True
    return test
