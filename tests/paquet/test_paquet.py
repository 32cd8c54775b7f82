"""The Debian package as `make deb` builds it: the files it installs, the
libraries it depends on, and lintian's verdict."""

import os
import subprocess
import unittest

PAQUET = os.environ.get("RAPPELUNE_PAQUET", "")
LINTIAN = os.environ.get("RAPPELUNE_LINTIAN", "lintian")
ID = "org.rappelune.Rappelune"
TAILLES = (16, 22, 24, 32, 48, 64, 128, 256)

FICHIERS = {
    "usr/bin/rappelune",
    f"usr/share/applications/{ID}.desktop",
    f"usr/share/metainfo/{ID}.metainfo.xml",
    f"usr/share/icons/hicolor/scalable/apps/{ID}.svg",
    *(f"usr/share/icons/hicolor/{t}x{t}/apps/{ID}.png" for t in TAILLES),
    "usr/share/doc/rappelune/copyright",
    "usr/share/doc/rappelune/changelog.gz",
}

# What the program links with directly, each from its own Debian package.
QT = {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6", "libqt6dbus6"}


def dpkg_deb(option, *champs):
    return subprocess.run(["dpkg-deb", option, PAQUET, *champs], capture_output=True, text=True, check=True,
                          timeout=60).stdout


class Paquet(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(PAQUET):
            raise RuntimeError(f"no package at {PAQUET!r} (CTest builds it first and names it)")

    def test_fichiers(self):
        entrees = {}
        for ligne in dpkg_deb("--contents").splitlines():
            mode, proprietaire, _taille, _jour, _heure, chemin = ligne.split(maxsplit=5)
            entrees[chemin.removeprefix("./").rstrip("/")] = (mode, proprietaire)
        fichiers = {c for c, (mode, _) in entrees.items() if not mode.startswith("d")}
        self.assertEqual(fichiers, FICHIERS)
        self.assertEqual(entrees["usr/bin/rappelune"][0], "-rwxr-xr-x")
        self.assertEqual({p for _, p in entrees.values()}, {"root/root"})

    def test_dependances(self):
        depend = dpkg_deb("--field", "Depends").strip()
        # "libc6 (>= 2.34), libqt6core6 (>= 6.4.0), ..." with alternatives after "|".
        noms = {alt.split()[0] for dep in depend.split(",") for alt in dep.split("|")}
        self.assertLessEqual(QT, noms, depend)
        # A build under the sanitizers would need their runtimes.
        self.assertFalse({n for n in noms if n.startswith(("libasan", "libubsan", "liblsan", "libtsan"))}, depend)

    def test_lintian(self):
        r = subprocess.run([LINTIAN, "--fail-on", "error", PAQUET], capture_output=True, text=True, timeout=300)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertNotIn("\nE: ", "\n" + r.stdout, r.stdout)


if __name__ == "__main__":
    unittest.main()
