"""One user of the desktop for one test: their own HOME and XDG folders,
a mail program registered for mailto: links, and the programs they start.

The user is root unless `utilisateur` names an ordinary one (uid, gid); the
program then runs under setpriv and the folders belong to that user."""

import os
import resource
import shutil
import signal
import subprocess
import tempfile

import accessibilite
import installation
from fenetres_x import X
from processus import Processus

ICI = os.path.dirname(os.path.abspath(__file__))
FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
PERSONNE = (65534, 65534)  # nobody: an ordinary user with no rights of its own

_ENTREE_MAIL = """[Desktop Entry]
Type=Application
Name=Courrier de test
Exec=/usr/bin/python3 {script} {fichier} %u
MimeType=x-scheme-handler/mailto;
NoDisplay=true
"""


class Session:
    def __init__(self, bureau, utilisateur=None):
        self.bureau = bureau
        self.utilisateur = utilisateur
        self.x = X(bureau.env)
        self.programmes = []
        self.montages = []
        self.racine = tempfile.mkdtemp(prefix="rappelune-session-")
        os.chmod(self.racine, 0o755)
        self.maison = os.path.join(self.racine, "maison")
        self.xdg_donnees = os.path.join(self.maison, ".local", "share")
        self.xdg_config = os.path.join(self.maison, ".config")
        self.runtime = os.path.join(self.racine, "run")
        # The program's data folder.
        self.donnees = os.path.join(self.xdg_donnees, "Rappelune")
        self.courrier = os.path.join(self.racine, "courrier.txt")
        for d in (self.xdg_donnees, self.xdg_config, os.path.join(self.maison, ".cache")):
            os.makedirs(d)
        os.makedirs(self.runtime, mode=0o700)
        self._enregistrer_courrier()
        if utilisateur:
            self.donner_a_l_utilisateur(self.racine)

    def _enregistrer_courrier(self):
        applications = os.path.join(self.xdg_donnees, "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "courrier-test.desktop"), "w") as f:
            # xdg-open splits Exec at every space, quoted or not: the script
            # is copied into the session's folder, whose path has none,
            # wherever the sources live.
            script = shutil.copy(os.path.join(ICI, "recevoir_mail.py"), self.racine)
            f.write(_ENTREE_MAIL.format(script=script, fichier=self.courrier))
        r = subprocess.run(["xdg-mime", "default", "courrier-test.desktop", "x-scheme-handler/mailto"],
                           env=self.env_base(), capture_output=True, text=True, timeout=20)
        if r.returncode != 0:
            raise RuntimeError(f"xdg-mime could not register the mail program: {r.stderr}")

    def donner_a_l_utilisateur(self, chemin):
        """Makes `chemin` and everything under it the session user's."""
        uid, gid = self.utilisateur
        os.chown(chemin, uid, gid)
        for haut, dossiers, fichiers in os.walk(chemin):
            for n in dossiers + fichiers:
                os.lchown(os.path.join(haut, n), uid, gid)

    def env_base(self):
        env = {k: v for k, v in self.bureau.env.items()}
        env.update({
            "HOME": self.maison,
            "XDG_DATA_HOME": self.xdg_donnees,
            "XDG_CONFIG_HOME": self.xdg_config,
            "XDG_CACHE_HOME": os.path.join(self.maison, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
        })
        return env

    # -- the data folder --------------------------------------------------

    def chemin(self, nom):
        return os.path.join(self.donnees, nom)

    def ecrire(self, nom, octets):
        """Puts a file into the data folder, as the user's own."""
        os.makedirs(self.donnees, exist_ok=True)
        with open(self.chemin(nom), "wb") as f:
            f.write(octets)
        if self.utilisateur:
            self.donner_a_l_utilisateur(self.donnees)

    def lire(self, nom):
        with open(self.chemin(nom), "rb") as f:
            return f.read()

    # -- the program ------------------------------------------------------

    def lancer(self, date=None, acceleration=None, limite_fichier=None, en_root=False, plateforme="bureau",
               commande=None, fichier_date=None, environnement=None):
        """Starts the installed program as this user, or as root with this
        user's home and folders when `en_root` (as sudo may leave them);
        `commande` (a list of arguments) runs in its place.

        `plateforme` is the Qt platform asked for (QT_QPA_PLATFORM), by
        default the desktop's own; None leaves the choice to the program, as
        a user's session does.

        `date` ("2025-03-03 09:00:00") fakes the clock from that moment on;
        with `acceleration` (60) it runs that many times fast, so that the
        one-minute timer ticks about every second. `limite_fichier` is a
        file size limit in bytes (ulimit -f), with SIGXFSZ ignored so that
        writes beyond it fail instead of killing the program.

        `fichier_date` names a file that holds the date instead
        ("2025-03-02 23:59:00", standing still): the test moves the
        program's clock by writing another one, seen within a second; its
        timers run as usual. `environnement` adds variables, as a desktop
        session sets them."""
        env = self.env_base()
        env.update(environnement or {})
        if plateforme == "bureau":
            plateforme = self.bureau.plateforme
        if plateforme:
            env["QT_QPA_PLATFORM"] = plateforme
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # libfaketime must come before the sanitizer runtime in the preload order.
        env["ASAN_OPTIONS"] = "verify_asan_link_order=0"
        # The leaks inside Qt that the build's tests know of (CTest sets it).
        if "LSAN_OPTIONS" in os.environ:
            env["LSAN_OPTIONS"] = os.environ["LSAN_OPTIONS"]
        if fichier_date:
            env["LD_PRELOAD"] = FAKETIME
            env["FAKETIME_TIMESTAMP_FILE"] = fichier_date
            env["FAKETIME_CACHE_DURATION"] = "1"
            env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        elif date:
            env["LD_PRELOAD"] = FAKETIME
            if acceleration:
                env["FAKETIME"] = f"@{date} x{acceleration}"
            else:
                env["FAKETIME"] = f"@{date}"
                env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        args = list(commande or [installation.programme()])
        if self.utilisateur and not en_root:
            uid, gid = self.utilisateur
            # libfaketime is loaded after the change of user, so that its
            # shared clock belongs to that user and not to root.
            preload = [f"LD_PRELOAD={env.pop('LD_PRELOAD')}"] if "LD_PRELOAD" in env else []
            args = (["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", "--", "/usr/bin/env"]
                    + preload + args)

        def avant_exec():
            if limite_fichier is not None:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (limite_fichier, limite_fichier))

        journal = os.path.join(self.racine, f"programme-{len(self.programmes) + 1}.log")
        with open(journal, "wb") as sortie:
            p = Processus("rappelune", args, env=env, stdout=sortie, stderr=subprocess.STDOUT,
                          preexec_fn=avant_exec)
        p.journal = journal
        self.programmes.append(p)
        return p

    def monter(self, *args):
        """Mounts something on the data folder (mount's own arguments, the
        folder last); returns mount's complaint when it refuses, else None.
        Closing the session takes it down again."""
        os.makedirs(self.donnees, exist_ok=True)
        r = subprocess.run(["mount", *args, self.donnees], capture_output=True, text=True)
        if r.returncode != 0:
            return r.stderr.strip() or f"exit code {r.returncode}"
        if not any(a.startswith("remount") for a in args):
            self.montages.append(self.donnees)
        return None

    def fermer(self):
        """Stops the programs, then takes down the mounts they may hold
        files on, then removes the folders. Safe to call twice."""
        for p in self.programmes:
            p.arreter()
        while self.montages:
            subprocess.run(["umount", self.montages.pop()], check=True)
        shutil.rmtree(self.racine, ignore_errors=True)

    # -- what a failure report shows --------------------------------------

    def rapport(self, capture):
        parties = [f"screenshot: {self.bureau.capture(capture)}"]
        if self.bureau.plateforme == "xcb":
            try:
                parties.append(f"active window: {self.x.executer('xdotool', 'getactivewindow').strip() or 'none'}")
            except Exception as e:
                parties.append(f"(active window unknown: {e})")
        for p in self.programmes:
            etat = "running" if p.vivant() else f"ended with code {p.code()}"
            parties.append(f"--- program pid {p.pid}, {etat}")
            if p.vivant():
                for f in self.x.fenetres(p.pid):
                    parties.append(f"window {f:#x} {self.x.titre(f)!r} client {self.x.geometrie(f)} "
                                   f"states {sorted(self.x.etats(f))}")
                try:
                    parties.append(accessibilite.arbre(accessibilite.application(p.pid)))
                except Exception as e:
                    parties.append(f"(AT-SPI unreadable: {e})")
            try:
                with open(p.journal, "rb") as f:
                    parties.append("output:\n" + f.read()[-4000:].decode("utf-8", "replace"))
            except OSError:
                pass
        parties.append(f"--- data folder {self.donnees}")
        parties.append(decrire_dossier(self.donnees))
        if os.path.exists(self.courrier):
            with open(self.courrier, encoding="utf-8") as f:
                parties.append("mail program received:\n" + f.read())
        return "\n".join(parties)


def decrire_dossier(dossier):
    if not os.path.isdir(dossier):
        return "(no such folder)"
    lignes = []
    for nom in sorted(os.listdir(dossier)):
        chemin = os.path.join(dossier, nom)
        if os.path.isdir(chemin):
            lignes.append(f"{nom}/ (folder)")
            continue
        try:
            with open(chemin, "rb") as f:
                contenu = f.read(2000)
            taille = os.path.getsize(chemin)
        except OSError as e:
            lignes.append(f"{nom}: unreadable ({e})")
            continue
        if nom.startswith("dates.txt"):
            lignes.append(f"{nom}: {taille} bytes; first bytes {contenu[:120]!r}")
        else:
            lignes.append(f"{nom}: {taille} bytes {contenu!r}")
    return "\n".join(lignes) or "(empty)"
