"""A desktop of our own: a window manager and a notification area, a
session bus and an accessibility bus. One is started per test run and shared
by the tests; each test brings its own user folders (see session.py).

Its window manager (`gestionnaire`), each drawing frames of its own (21
pixels high and 35):
- "openbox" on Xvfb;
- "mutter", GNOME's, as a nested Wayland compositor inside Xvfb, with
  Xwayland and WAYLAND_DISPLAY as a GNOME session has them; the program runs
  there as an X11 client;
- "weston" alone, headless: Wayland and no X server at all; the program runs
  there as a Wayland client.

Its notification area (`zone`):
- "xembed": trayer, the panel with an X11 tray (openbox only);
- "sni": a StatusNotifierItem watcher and host on the session bus
  (hote_sni.py), as current panels and GNOME's AppIndicator extension have;
- None: none at all.

The two buses are ours, not the user's: their policy lets any user connect,
so that the program can also be run as an ordinary user while the tests,
as root, still read it through AT-SPI."""

import os
import re
import shutil
import subprocess
import tempfile

from attente import PATIENCE, attendre
from processus import Processus

ICI = os.path.dirname(os.path.abspath(__file__))
LARGEUR, HAUTEUR = 1280, 800
HAUTEUR_PANNEAU = 28  # trayer's height: the work area ends above it
# How long each part of the desktop may take to come up: they start once per
# scenario file, and on a loaded machine that takes longer than a step of a
# test is given.
DEMARRAGE = 30

_CONFIG_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>{type}</type>
  <listen>unix:dir={dossier}</listen>
  <auth>EXTERNAL</auth>
  {services}
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


# The accented letters typed into the program, lower and upper case. xdotool
# types a letter missing from the keymap by binding it to a spare key for the
# one keystroke and taking it back at once; a program that fetches the changed
# keymap only after that (on a loaded machine) gets no letter at all. Bound
# for good before any client starts, they are typed like any other key.
_LETTRES = ["agrave Agrave", "acircumflex Acircumflex", "ccedilla Ccedilla", "eacute Eacute",
            "egrave Egrave", "ecircumflex Ecircumflex", "ediaeresis Ediaeresis", "icircumflex Icircumflex",
            "idiaeresis Idiaeresis", "ocircumflex Ocircumflex", "ugrave Ugrave", "ucircumflex Ucircumflex",
            "udiaeresis Udiaeresis"]


def _commande(*args, env, delai=10):
    # An X tool waits for the server, which a loaded machine answers late.
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=delai * PATIENCE)


class Bureau:
    def __init__(self, gestionnaire="openbox", zone="xembed", ecran=(LARGEUR, HAUTEUR)):
        """`zone` "xembed" is openbox's default; the other window managers
        come without a notification area unless `zone` is "sni". `ecran` is
        the screen's width and height."""
        if gestionnaire not in ("openbox", "mutter", "weston") or zone not in ("xembed", "sni", None):
            raise ValueError(f"no desktop with {gestionnaire!r} and {zone!r}")
        if zone == "xembed" and gestionnaire != "openbox":
            raise ValueError("trayer needs X11 and a window manager that reserves its room: openbox")
        self.gestionnaire = gestionnaire
        self.zone = zone
        self.largeur, self.hauteur = ecran
        # Qt's platform plugin for the program, unless a test leaves the
        # choice to the program.
        self.plateforme = "wayland" if gestionnaire == "weston" else "xcb"
        self.processus = []
        self.racine = tempfile.mkdtemp(prefix="rappelune-bureau-")
        os.chmod(self.racine, 0o755)
        self.env = None
        self.zone_notification = None
        self.hote_sni = None

    # -- start and stop ---------------------------------------------------

    def demarrer(self):
        try:
            self._demarrer()
        except BaseException as e:
            etats = ", ".join(f"{p.nom} {'running' if p.vivant() else 'ended ' + str(p.code())}"
                              for p in self.processus)
            self.arreter()
            raise RuntimeError(f"the desktop did not start ({etats})") from e
        return self

    def _demarrer(self):
        maison = os.path.join(self.racine, "maison")
        runtime = os.path.join(self.racine, "run")
        os.makedirs(maison)
        os.makedirs(runtime, mode=0o700)
        env = {
            "PATH": "/usr/bin:/bin:/usr/sbin:/sbin",
            "HOME": maison,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(maison, ".config"),
            "XDG_DATA_HOME": os.path.join(maison, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(maison, ".cache"),
            "LANG": "C.UTF-8",
        }
        if self.gestionnaire != "weston":
            env["DISPLAY"] = self._lancer_xvfb(env)
            self._lier_lettres(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._lancer_bus("session", "<standard_session_servicedirs/>", env)
        self.adresse_a11y = self._lancer_bus("accessibility", "", env)
        self.env = env

        # Started here rather than on demand, so that it is ours to stop and
        # knows its bus from the environment.
        self._lancer("at-spi2-registryd", ["/usr/libexec/at-spi2-registryd"],
                     dict(env, AT_SPI_BUS_ADDRESS=self.adresse_a11y))
        attendre(lambda: self._nom_pris(self.adresse_a11y, "org.a11y.atspi.Registry"),
                 "the accessibility registry on its bus", DEMARRAGE)
        self._lancer("bus_a11y", ["/usr/bin/python3", os.path.join(ICI, "bus_a11y.py"), self.adresse_a11y], env)
        attendre(lambda: self._nom_pris(env["DBUS_SESSION_BUS_ADDRESS"], "org.a11y.Bus"),
                 "org.a11y.Bus on the session bus", DEMARRAGE)

        if self.gestionnaire == "openbox":
            openbox = self._lancer("openbox", ["openbox", "--sm-disable"], env)
            # The work area is published once openbox manages the screen; a
            # panel mapped before that stays unmanaged and reserves nothing.
            attendre(lambda: openbox.vivant() and "_NET_WORKAREA(CARDINAL)" in self.xprop_racine(),
                     "openbox to manage the screen", DEMARRAGE)
        elif self.gestionnaire == "mutter":
            self._lancer_mutter(env)
        else:
            self._lancer_weston(env)
        if self.zone == "xembed":
            self.lancer_zone_notification()
        elif self.zone == "sni":
            self.lancer_hote_sni()

    def lancer_hote_sni(self):
        """Starts the StatusNotifierItem watcher and host, as a panel does at
        its start, and waits until its name is on the bus."""
        if self.hote_sni in self.processus:
            return
        self.hote_sni = self._lancer("hote_sni", ["/usr/bin/python3", os.path.join(ICI, "hote_sni.py")], self.env)
        attendre(lambda: self._nom_pris(self.env["DBUS_SESSION_BUS_ADDRESS"], "org.kde.StatusNotifierWatcher"),
                 "the StatusNotifierItem watcher on the session bus", DEMARRAGE)

    def arreter_hote_sni(self):
        """Takes the panel away, as when it quits or restarts."""
        self.hote_sni.arreter()
        self.processus.remove(self.hote_sni)
        self.hote_sni = None
        attendre(lambda: not self._nom_pris(self.env["DBUS_SESSION_BUS_ADDRESS"], "org.kde.StatusNotifierWatcher"),
                 "the StatusNotifierItem watcher gone")

    def _lancer_mutter(self, env):
        """mutter as a nested Wayland compositor in a window on Xvfb, with
        Xwayland, on which the tests and the program then run. mutter picks
        Xwayland's display itself and tells it only to a program it starts:
        that program writes it down and lives as long as mutter does."""
        affichage = os.path.join(self.racine, "xwayland")
        temoin = ("printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > " + affichage + ".part && mv "
                  + affichage + ".part " + affichage + " && exec sleep infinity")
        prise = "wayland-rappelune"
        mutter = self._lancer("mutter", [
            "mutter", "--nested", "--wayland", "--sm-disable", f"--wayland-display={prise}", "--",
            "setpriv", "--pdeathsig", "TERM", "--", "sh", "-c", temoin],
            dict(env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{self.largeur}x{self.hauteur}", GSETTINGS_BACKEND="memory"))

        def lire():
            with open(affichage) as f:
                return f.read().splitlines()
        env["DISPLAY"], env["XAUTHORITY"] = attendre(lambda: mutter.vivant() and lire(), "Xwayland under mutter",
                                                     delai=60)
        attendre(lambda: mutter.vivant() and self.zone_travail() == (0, 0, self.largeur, self.hauteur),
                 "mutter to publish the work area", DEMARRAGE, montrer=self.xprop_racine)
        # As a GNOME session has it; by its whole path, as each user of the
        # desktop has a runtime folder of their own.
        env["WAYLAND_DISPLAY"] = os.path.join(env["XDG_RUNTIME_DIR"], prise)

    def _lancer_weston(self, env):
        """weston without a screen, drawing into memory so that it can take
        screenshots, and without Xwayland."""
        prise = "wayland-rappelune"
        self._lancer("weston", ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                                f"--width={self.largeur}", f"--height={self.hauteur}", "--idle-time=0", f"--socket={prise}"],
                     env)
        chemin = os.path.join(env["XDG_RUNTIME_DIR"], prise)
        attendre(lambda: os.path.exists(chemin), "weston's socket", DEMARRAGE)
        # By its whole path: each user of the desktop has a runtime folder of their own.
        env["WAYLAND_DISPLAY"] = chemin

    def lancer_zone_notification(self):
        """Starts trayer, the panel with the notification area, at the
        bottom right, and waits until the work area leaves room for it.
        Nothing happens while it runs already."""
        if self.zone_notification in self.processus:
            return
        self.zone_notification = self._lancer("trayer", [
            "trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
            "--height", str(HAUTEUR_PANNEAU), "--SetDockType", "true", "--SetPartialStrut", "true",
            "--expand", "true", "--transparent", "true", "--alpha", "0"], self.env)
        attendre(lambda: self.zone_travail() == (0, 0, self.largeur, self.hauteur - HAUTEUR_PANNEAU),
                 "trayer's panel to reserve the bottom of the screen", DEMARRAGE, montrer=self.zone_travail)

    def arreter_zone_notification(self):
        """Takes the notification area away, as on a desktop without one."""
        self.zone_notification.arreter()
        self.processus.remove(self.zone_notification)
        self.zone_notification = None
        attendre(lambda: self.zone_travail() == (0, 0, self.largeur, self.hauteur), "the whole screen as work area")

    def _lancer(self, nom, args, env, sortie=subprocess.DEVNULL, **options):
        p = Processus(nom, args, env=env, stdout=sortie, stderr=sortie, **options)
        self.processus.append(p)
        return p

    def _lancer_xvfb(self, env):
        # Far above the numbers people type by hand (:0, :1, :99), so that
        # a desktop started by someone else does not come onto ours.
        for numero in range(140, 240):
            if os.path.exists(f"/tmp/.X{numero}-lock"):
                continue
            lecture, ecriture = os.pipe()
            xvfb = self._lancer("Xvfb", ["Xvfb", f":{numero}", "-displayfd", str(ecriture), "-screen", "0",
                                         f"{self.largeur}x{self.hauteur}x24", "-nolisten", "tcp", "-noreset"],
                                env, pass_fds=(ecriture,))
            os.close(ecriture)
            with os.fdopen(lecture) as f:
                pret = f.readline().strip()
            if pret:
                return ":" + pret
            # Taken by someone else in the meantime.
            xvfb.arreter()
            self.processus.remove(xvfb)
        raise RuntimeError("no free display number for Xvfb")

    def _lier_lettres(self, env):
        libres = re.findall(r"^keycode\s+(\d+) =\s*$", _commande("xmodmap", "-pke", env=env).stdout, re.M)
        if len(libres) < len(_LETTRES):
            raise RuntimeError(f"only {len(libres)} spare keys for {len(_LETTRES)} accented letters")
        expressions = [a for code, lettres in zip(libres, _LETTRES) for a in ("-e", f"keycode {code} = {lettres}")]
        r = _commande("xmodmap", *expressions, env=env)
        if r.returncode != 0:
            raise RuntimeError(f"xmodmap failed: {r.stderr.strip()}")

    def _lancer_bus(self, type_bus, services, env):
        dossier = os.path.join(self.racine, "bus-" + type_bus)
        os.makedirs(dossier)
        os.chmod(dossier, 0o755)
        config = os.path.join(self.racine, type_bus + ".conf")
        with open(config, "w") as f:
            f.write(_CONFIG_BUS.format(type=type_bus, dossier=dossier, services=services))
        lecture, ecriture = os.pipe()
        self._lancer("dbus-daemon " + type_bus,
                     ["dbus-daemon", "--config-file=" + config, "--nofork", f"--print-address={ecriture}"],
                     env, pass_fds=(ecriture,))
        os.close(ecriture)
        with os.fdopen(lecture) as f:
            adresse = f.readline().strip()
        if not adresse:
            raise RuntimeError(f"the {type_bus} bus did not report its address")
        return adresse

    def _nom_pris(self, bus, nom):
        r = _commande("dbus-send", "--bus=" + bus, "--print-reply", "--dest=org.freedesktop.DBus",
                      "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + nom,
                      env=self.env)
        return "boolean true" in r.stdout

    def arreter(self):
        for p in reversed(self.processus):
            p.arreter()
        self.processus.clear()
        shutil.rmtree(self.racine, ignore_errors=True)

    def pids(self):
        return {p.pid for p in self.processus}

    # -- what the screen says ---------------------------------------------

    def xprop_racine(self):
        return _commande("xprop", "-root", env=self.env or {"DISPLAY": ""}).stdout

    def hauteur_cadre(self):
        """The height the window manager's frame adds to a notice: its title
        bar and borders."""
        return {"openbox": 21, "mutter": 35}[self.gestionnaire]

    def zone_travail(self):
        """The work area of the first desktop, as the window manager
        publishes it: x, y, width, height."""
        r = _commande("xprop", "-root", "-notype", "_NET_WORKAREA", env=self.env)
        valeurs = r.stdout.split("=", 1)[1].replace(",", " ").split()
        return tuple(int(v) for v in valeurs[:4])

    def capture(self, chemin):
        """A screenshot of the whole screen; returns the path, or a reason."""
        if self.gestionnaire == "weston":
            return self._capture_weston(chemin)
        r = _commande("import", "-window", "root", chemin, env=self.env, delai=30)
        return chemin if r.returncode == 0 else f"(no screenshot: {r.stderr.strip()})"

    def _capture_weston(self, chemin):
        # weston-screenshooter names its file itself, in its working folder.
        dossier = tempfile.mkdtemp(dir=self.racine)
        r = subprocess.run(["weston-screenshooter"], env=self.env, cwd=dossier, capture_output=True, text=True,
                           timeout=30)
        images = os.listdir(dossier)
        if r.returncode != 0 or len(images) != 1:
            return f"(no screenshot: {r.stderr.strip()})"
        shutil.move(os.path.join(dossier, images[0]), chemin)
        os.rmdir(dossier)
        return chemin
