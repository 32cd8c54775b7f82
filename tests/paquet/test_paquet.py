"""The Debian package as `make deb` builds it: the files it installs, the
libraries it depends on, the hardening of its program, its manual page and
bash completion, and lintian's verdict."""

import os
import re
import subprocess
import tempfile
import unittest

PAQUET = os.environ.get("RAPPELUNE_PAQUET", "")
LINTIAN = os.environ.get("RAPPELUNE_LINTIAN", "lintian")
HARDENING_CHECK = os.environ.get("RAPPELUNE_HARDENING_CHECK", "hardening-check")
MAN = os.environ.get("RAPPELUNE_MAN", "man")
GROFF = os.environ.get("RAPPELUNE_GROFF", "groff")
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
    "usr/share/man/man1/rappelune.1.gz",
    "usr/share/bash-completion/completions/rappelune",
}

# What the program links with directly, each from its own Debian package.
QT = {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6", "libqt6dbus6"}


def dpkg_deb(option, *champs):
    return subprocess.run(["dpkg-deb", option, PAQUET, *champs], capture_output=True, text=True, check=True,
                          timeout=60).stdout


def lancer(commande, **options):
    return subprocess.run(commande, capture_output=True, text=True, timeout=120,
                          env=dict(os.environ, LC_ALL="C.UTF-8", **options.pop("env", {})), **options)


def rubriques(texte, retrait):
    """The entries of a list that starts each one `retrait` spaces in, its
    name then, after two spaces or more, its text, which goes on in the
    lines further in: {name: text}, spaces made single."""
    resultat = {}
    nom = None
    for ligne in texte.splitlines():
        if re.match(r" {%d}\S" % retrait, ligne):
            nom, _, suite = ligne.strip().partition("  ")
            resultat[nom] = suite
        elif nom and re.match(r" {%d,}\S" % (retrait + 1), ligne):
            resultat[nom] += " " + ligne
        else:
            nom = None
    return {nom: " ".join(suite.split()) for nom, suite in resultat.items()}


def section(page, titre):
    """The lines of a rendered manual page's section, up to the next title."""
    lignes = page.splitlines()
    debut = lignes.index(titre) + 1
    fin = next((i for i in range(debut, len(lignes)) if re.match(r"\S", lignes[i])), len(lignes))
    return "\n".join(lignes[debut:fin])


class Paquet(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(PAQUET):
            raise RuntimeError(f"no package at {PAQUET!r} (CTest builds it first and names it)")
        # The package's files as it installs them, under a folder of the test's.
        dossier = tempfile.TemporaryDirectory(prefix="rappelune paquet ")
        cls.addClassCleanup(dossier.cleanup)
        cls.racine = dossier.name
        subprocess.run(["dpkg-deb", "--extract", PAQUET, cls.racine], check=True, timeout=60)
        cls.programme = os.path.join(cls.racine, "usr/bin/rappelune")
        aide = lancer([cls.programme, "--help"])
        if aide.returncode != 0:
            raise RuntimeError(f"rappelune --help: {aide.returncode}\n{aide.stdout}{aide.stderr}")
        # "--fete <PRENOM>" in the help is "--fete PRENOM" in the manual.
        cls.aide = {re.sub(r"<(\w+)>", r"\1", nom): texte for nom, texte in rubriques(aide.stdout, 2).items()}
        cls.manuel = os.path.join(cls.racine, "usr/share/man/man1/rappelune.1.gz")

    def test_fichiers(self):
        entrees = {}
        for ligne in dpkg_deb("--contents").splitlines():
            mode, proprietaire, _taille, _jour, _heure, chemin = ligne.split(maxsplit=5)
            entrees[chemin.removeprefix("./").rstrip("/")] = (mode, proprietaire)
        fichiers = {c for c, (mode, _) in entrees.items() if not mode.startswith("d")}
        self.assertEqual(fichiers, FICHIERS)
        self.assertEqual(entrees["usr/bin/rappelune"][0], "-rwxr-xr-x")
        for chemin in fichiers - {"usr/bin/rappelune"}:
            self.assertEqual(entrees[chemin][0], "-rw-r--r--", chemin)
        self.assertEqual({p for _, p in entrees.values()}, {"root/root"})

    def test_dependances(self):
        depend = dpkg_deb("--field", "Depends").strip()
        # "libc6 (>= 2.34), libqt6core6 (>= 6.4.0), ..." with alternatives after "|".
        noms = {alt.split()[0] for dep in depend.split(",") for alt in dep.split("|")}
        self.assertLessEqual(QT, noms, depend)
        # A build under the sanitizers would need their runtimes.
        self.assertFalse({n for n in noms if n.startswith(("libasan", "libubsan", "liblsan", "libtsan"))}, depend)

    def test_lintian(self):
        r = subprocess.run([LINTIAN, "--fail-on", "error,warning", PAQUET], capture_output=True, text=True,
                           timeout=300)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertNotRegex("\n" + r.stdout, r"\n[EW]: ", r.stdout)

    def test_durcissement(self):
        # Every check that Debian's flags on this system can pass: the control
        # flow protection that hardening-check also looks for came into
        # dpkg-buildflags later (its "branch" feature).
        fonctions = subprocess.run(["dpkg-buildflags", "--query-features", "hardening"], capture_output=True,
                                   text=True, check=True, timeout=60).stdout
        sans = [] if re.search(r"^Feature: branch$", fonctions, re.M) else ["--nocfprotection"]
        r = lancer([HARDENING_CHECK, *sans, self.programme])
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        for controle in ("Position Independent Executable: yes", "Stack protected: yes", "Fortify Source functions: yes",
                         "Read-only relocations: yes", "Immediate binding: yes"):
            self.assertIn(controle, r.stdout)

    def test_manuel_sans_avertissement(self):
        with open(self.manuel, "rb") as f:
            self.assertEqual(f.read(10)[3:8], bytes(5), "gzip -n: no name, no time stamp")
        source = lancer(["zcat", self.manuel])
        self.assertEqual(source.returncode, 0, source.stderr)
        groff = lancer([GROFF, "-ww", "-man", "-Tutf8"], input=source.stdout)
        self.assertEqual((groff.returncode, groff.stderr), (0, ""))
        man = lancer([MAN, "--warnings=w", "-l", self.manuel], env={"MANPAGER": "cat"})
        self.assertEqual((man.returncode, man.stderr), (0, ""))
        self.assertIn("rappelune - rappel des anniversaires et des f\u00eates", man.stdout)

    def page(self):
        # Wide, without hyphenation nor justification: a paragraph on one line.
        r = lancer([MAN, "--nh", "--nj", "-l", self.manuel], env={"MANWIDTH": "1000", "MANPAGER": "cat"})
        self.assertEqual(r.returncode, 0, r.stderr)
        return r.stdout

    def test_manuel_options_de_l_aide(self):
        options = rubriques(section(self.page(), "OPTIONS"), 7)
        self.assertEqual(set(options), set(self.aide))
        for nom, texte in self.aide.items():
            with self.subTest(nom):
                self.assertTrue(options[nom].startswith(texte), f"--help: {texte}\nman: {options[nom]}")
                if nom.startswith("-"):
                    self.assertIn("Code de retour", options[nom])

    def test_manuel_fichiers_et_exemples(self):
        page = self.page()
        self.assertIn("CODE DE RETOUR", page)
        fichiers = section(page, "FICHIERS")
        for fichier in ("$XDG_DATA_HOME/Rappelune/", "dates.txt", "date_verif.txt", "ordre_tri.txt", "st.txt",
                        "$XDG_CONFIG_HOME/autostart/org.rappelune.Rappelune.desktop"):
            self.assertIn(fichier, fichiers)
        exemples = section(page, "EXEMPLES")
        for commande in ("rappelune --prochains 7", "rappelune --fete Jacques", "rappelune --exporter ~/rappelune.ics"):
            self.assertIn(commande, exemples)

    def test_completion(self):
        completions = lancer(["pkg-config", "--variable=completionsdir", "bash-completion"], check=True).stdout.strip()
        self.assertEqual(completions, "/usr/share/bash-completion/completions")
        # bash-completion loads the installed file from the package's folder as
        # it does from /usr/share, and the options come from its program.
        script = r"""
            source "$1"
            __load_completion rappelune || exit 3
            fonction=$(complete -p rappelune | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
            essai() {
                COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
                COMPREPLY=()
                "$fonction" rappelune "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
                printf '%s|' "$*" "${COMPREPLY[@]}"; echo
            }
            essai rappelune --
            essai rappelune --importer ''
            essai rappelune ''
            essai rappelune --exporter ''
            essai rappelune --exporter=
            essai rappelune --fete ''
            essai rappelune --dossier ''
        """
        with tempfile.TemporaryDirectory() as dossier:
            for nom in ("a.vcf", "b.vcard", "C.VCF", "d.ics", "e.txt"):
                open(os.path.join(dossier, nom), "w").close()
            os.mkdir(os.path.join(dossier, "sous dossier"))
            r = lancer(["bash", "--norc", "--noprofile", "-c", script, "bash",
                        os.path.join(os.path.dirname(completions), "bash_completion")], cwd=dossier,
                       env={"XDG_DATA_DIRS": os.path.join(self.racine, "usr/share"),
                            "BASH_COMPLETION_USER_DIR": os.path.join(dossier, "aucun"),
                            "PATH": os.path.join(self.racine, "usr/bin") + os.pathsep + os.environ["PATH"]})
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        reponses = {}
        for ligne in r.stdout.splitlines():
            ligne, *proposes = ligne.rstrip("|").split("|")
            reponses[ligne] = set(proposes) - {""}
        longues = {o.split()[0] for nom in self.aide for o in nom.split(", ") if o.startswith("--")}
        vcard = {"a.vcf", "b.vcard", "C.VCF", "sous dossier"}
        self.assertEqual(reponses, {
            "rappelune --": longues,
            "rappelune --importer ": vcard,
            "rappelune ": vcard,
            "rappelune --exporter ": {"d.ics", "sous dossier"},
            "rappelune --exporter=": {"d.ics", "sous dossier"},
            "rappelune --fete ": set(),
            "rappelune --dossier ": {"sous dossier"},
        })


if __name__ == "__main__":
    unittest.main()
