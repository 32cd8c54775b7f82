"""The Windows program under Wine on a real X display (Xvfb, openbox and
trayer), installed by its installer into a Wine prefix of its own whose
user's data folder is in a profile named "Łukasz Hélène". Started with a book
holding an entry due today, it is seen from outside, as a user sees it: its
main window, its icon in the notification area and no taskbar entry, the
yellow notice at the bottom right of the work area, and the book saved byte
for byte after an edit; then killed, it starts again."""

import datetime
import os
import subprocess
import sys
import time
import unittest

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(ICI, "..", "desktop"))

import fiche  # noqa: E402
from attente import attendre  # noqa: E402
from bureau import Bureau  # noqa: E402
from fenetres_x import X  # noqa: E402

CONSTRUCTION = os.environ["RAPPELUNE_CONSTRUCTION"]
INSTALLATEUR = os.environ["RAPPELUNE_INSTALLATEUR"]
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"
PROFIL = "Łukasz Hélène"
JAUNE = "#FFFF00"
PROGRAMME = r"C:\Program Files\Rappelune\rappelune.exe"
DOSSIERS_SHELL = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders"


class WineBureau(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bureau = Bureau("openbox", "xembed").demarrer()
        cls.x = X(cls.bureau.env)
        cls.prefixe = os.path.join(CONSTRUCTION, "wine-bureau")
        cls.env = dict(cls.bureau.env, WINEPREFIX=cls.prefixe, WINEARCH="win64", WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
        # A prefix of this test's own, new for each run: its user, its
        # registry and its notification area come up on this display.
        subprocess.run(["rm", "-rf", cls.prefixe], check=True)
        cls.wine("wineboot", "--init", delai=300)
        roaming = rf"C:\users\{PROFIL}\AppData\Roaming"
        cls.wine("reg", "add", DOSSIERS_SHELL, "/v", "AppData", "/t", "REG_EXPAND_SZ", "/d", roaming, "/f")
        cls.donnees = os.path.join(cls.prefixe, "drive_c", "users", PROFIL, "AppData", "Roaming", "Rappelune")
        # For all users: the installer's own test installs per user.
        cls.wine(INSTALLATEUR, "/S", "/ALLUSERS", delai=120)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([WINESERVER, "-k"], env=cls.env, capture_output=True, timeout=60)
        subprocess.run([WINESERVER, "-w"], env=cls.env, capture_output=True, timeout=60)
        cls.bureau.arreter()

    @classmethod
    def wine(cls, *args, delai=60):
        r = subprocess.run([WINE, *args], env=cls.env, capture_output=True, timeout=delai)
        if r.returncode != 0:
            raise AssertionError(f"wine {args} exited with {r.returncode}: {r.stderr[-2000:]!r}")
        return r.stdout.decode("utf-8", "replace")

    def fenetres(self, titre):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{titre}$"], env=self.bureau.env,
                           capture_output=True, text=True, timeout=20)
        return [int(f) for f in r.stdout.split()]

    def pixels_jaunes(self, image, x, y, largeur, hauteur):
        sortie = subprocess.run(["convert", image, "-crop", f"{largeur}x{hauteur}+{x}+{y}", "-fill", "black",
                                 "+opaque", JAUNE, "-fill", "white", "-opaque", JAUNE, "-format",
                                 "%[fx:mean*w*h]", "info:"], capture_output=True, text=True, check=True).stdout
        return round(float(sortie))

    def test_le_programme_installe_sous_wine(self):
        # The program runs on the real clock (Wine takes no faked one): its
        # check must fall on the day the entry was written for, so a start
        # close to midnight waits for the new day.
        maintenant = datetime.datetime.now()
        minuit = datetime.datetime.combine(maintenant.date() + datetime.timedelta(days=1), datetime.time())
        if minuit - maintenant < datetime.timedelta(minutes=6):
            time.sleep((minuit - maintenant).total_seconds() + 1)
        aujourd_hui = datetime.date.today()
        entree = fiche.entree("Marie", "Durand", "marie.durand@example.org", "", "", str(aujourd_hui.day),
                              aujourd_hui.month, "Envoyer un E-mail", "Le jour même", "Anniversaire")
        os.makedirs(self.donnees)
        with open(os.path.join(self.donnees, "dates.txt"), "wb") as f:
            f.write(fiche.fiche(entree))

        programme = self.lancer()
        try:
            self.scenario(entree)
        finally:
            programme.kill()
            programme.wait()

        # Killed outright, as by a crash, the copy leaves its lock file
        # behind, naming a process number that Wine soon gives to another
        # process: the next start must run all the same.
        attendre(lambda: not self.fenetres("Rappelune"), "the killed copy's window gone", delai=30)
        programme = self.lancer()
        try:
            attendre(lambda: self.fenetres("Rappelune"), "the main window after a killed copy", delai=60)
        finally:
            programme.kill()
            programme.wait()

    def lancer(self):
        return subprocess.Popen([WINE, PROGRAMME], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def scenario(self, entree):
        [principale] = attendre(lambda: self.fenetres("Rappelune"), "the main window", delai=60)

        # Its icon, docked in trayer by Wine's notification area.
        attendre(lambda: self.x.dans_zone_notification() - {0}, "an icon in the notification area", delai=30)
        # With its icon there, the window has no taskbar entry.
        attendre(lambda: principale not in self.x.liste_taches(), "the main window out of the taskbar")

        # The first check comes a minute after the start: a yellow notice at
        # the bottom right of the work area, above the panel.
        zx, zy, zl, zh = self.bureau.zone_travail()
        image = os.path.join(self.bureau.racine, "ecran.png")

        def avis():
            self.assertEqual(self.bureau.capture(image), image)
            return self.pixels_jaunes(image, zx + zl - 340, zy + zh - 80, 340, 80) > 300 * 25

        attendre(avis, "the yellow notice at the bottom right of the work area", delai=60,
                 montrer=lambda: self.pixels_jaunes(image, zx + zl - 340, zy + zh - 80, 340, 80))
        self.assertEqual(self.pixels_jaunes(image, zx + zl - 340, zy + zh, 340, 800 - zy - zh), 0,
                         "nothing yellow under the work area's bottom")
        with open(os.path.join(self.donnees, "date_verif.txt"), "rb") as f:
            self.assertTrue(f.read().endswith(b"\r\n"))
        # The book, read from the profile's folder, is left as it was.
        chemin = os.path.join(self.donnees, "dates.txt")

        def livre():
            with open(chemin, "rb") as f:
                return f.read()

        self.assertEqual(livre(), fiche.fiche(entree))

        # An edit of the one row, the current one: "Modifier", the first
        # name retyped in its field of the editor panel, Enter for "Ok". Wine
        # draws the window's frame itself, so the window X knows starts at the
        # frame: the controls' fixed places are counted from its corner.
        self.x.activer(principale)
        gx, gy, _, _ = self.x.geometrie(principale)
        self.x.cliquer(gx + 400, gy + 359)
        self.x.cliquer(gx + 120, gy + 285)
        self.x.touches("ctrl+a")
        self.x.taper("Claire")
        self.x.touches("Return")
        modifiee = list(entree)
        modifiee[1] = "Claire"

        def montrer():
            self.bureau.capture(os.path.join(CONSTRUCTION, "wine-bureau-edition.png"))
            return fiche.lire_octets(livre())

        attendre(lambda: livre() == fiche.fiche(modifiee), "the edited entry in dates.txt", delai=30, montrer=montrer)


if __name__ == "__main__":
    unittest.main()
