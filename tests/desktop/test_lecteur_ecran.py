"""A real screen reader: Debian's Orca, with no speech server, writes what it
would say into its debug file. A reminder due today is spoken, with the
person's name, while another program has the keyboard, and the notice does
not take the keyboard from it."""

import os
import subprocess
import tempfile
import threading
import tty
import unittest

import fiche
from attente import attendre
from cas import CasBureau
from processus import Processus
from session import PERSONNE

# Orca keeps one copy per user and stops at its start when it finds another
# (or, told to replace it, kills it): it runs as a user of its own, so that
# no Orca of the machine's users is met or touched.
UTILISATEUR_ORCA = PERSONNE

# The program's clock stands still the day before until Orca listens and the
# other program has the keyboard; the test then moves it to Marie's day, and
# the next tick of the daily check raises her notice.
VEILLE = "2025-03-02 23:59:00"
JOUR = "2025-03-03 09:00:00"
MARIE = fiche.entree("Marie", "Durand", "marie.durand@example.org", "", "", "3", 3,
                     "Envoyer un E-mail", "Le jour même", "Anniversaire")


class LecteurEcran(CasBureau):
    def lancer_orca(self):
        """Starts Orca in a home of its own, without a speech server or a
        braille display: what it would say goes to its debug file only.

        The debug file is a terminal of ours: Python writes a file in blocks
        of several kilobytes, and the last words would wait in Orca's buffer,
        but a terminal is written line by line. A thread keeps reading it."""
        maison = tempfile.mkdtemp(prefix="orca-", dir=self.session.racine)
        runtime = os.path.join(maison, "run")
        os.makedirs(runtime, mode=0o700)
        uid, gid = UTILISATEUR_ORCA
        for haut, dossiers, fichiers in os.walk(maison):
            for n in [haut] + [os.path.join(haut, d) for d in dossiers + fichiers]:
                os.lchown(n, uid, gid)
        maitre, esclave = os.openpty()
        tty.setraw(esclave)
        terminal = os.ttyname(esclave)
        os.chown(terminal, uid, gid)
        self.lignes_orca = []
        lecteur = threading.Thread(target=self._lire_orca, args=(maitre,), daemon=True)
        lecteur.start()

        def fermer_terminal():
            os.close(esclave)
            lecteur.join(timeout=10)
            os.close(maitre)
        self.addCleanup(fermer_terminal)
        env = dict(self.bureau.env, HOME=maison, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(maison, ".config"), XDG_DATA_HOME=os.path.join(maison, ".local"),
                   XDG_CACHE_HOME=os.path.join(maison, ".cache"), AT_SPI_BUS_ADDRESS=self.bureau.adresse_a11y,
                   GSETTINGS_BACKEND="memory")
        orca = Processus("orca", ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", "--",
                                  "orca", "--disable=speech,braille", f"--debug-file={terminal}"],
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(orca.arreter)
        return orca

    def _lire_orca(self, maitre):
        reste = b""
        while True:
            try:
                morceau = os.read(maitre, 65536)
            except OSError:  # the terminal closed
                return
            if not morceau:
                return
            reste += morceau
            *lignes, reste = reste.split(b"\n")
            self.lignes_orca.extend(l.decode("utf-8", "replace") for l in lignes)

    def attendre_orca(self, orca):
        # It listens once its loop over the accessibility events runs. Orca
        # loads a few hundred Python modules first: on a loaded machine that
        # takes minutes.
        attendre(lambda: orca.vivant() and any("ORCA: Starting ATSPI registry." in l for l in self.lignes_orca),
                 "Orca to listen", 120, pas=1, montrer=lambda: (orca.code(), self.lignes_orca[-3:]))

    def lire_journal(self):
        return "\n".join(getattr(self, "lignes_orca", []))

    def rapporter(self):
        super().rapporter()
        print("===== Orca's last lines =====\n" + "\n".join(self.lire_journal().splitlines()[-60:]))

    def paroles(self):
        return [l for l in list(self.lignes_orca) if "SPEECH OUTPUT:" in l]

    def test_rappel_dit_pendant_qu_un_autre_programme_a_le_clavier(self):
        self.session.ecrire("dates.txt", fiche.fiche(MARIE))
        self.session.ecrire("date_verif.txt", b"02/03/2025\r\n")
        horloge = os.path.join(self.session.racine, "horloge")
        with open(horloge, "w") as f:
            f.write(VEILLE + "\n")
        # Both start at once; the clock waits for them.
        orca = self.lancer_orca()
        p = self.lancer(fichier_date=horloge).attendre_prete()
        self.attendre_orca(orca)

        autre = Processus("xmessage", ["xmessage", "-geometry", "+40+40", "Un autre programme"],
                          env=self.bureau.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(autre.arreter)
        # xmessage does not say its process id on its window: found by its class.
        fenetre = attendre(lambda: [int(f) for f in self.x.executer(
            "xdotool", "search", "--onlyvisible", "--class", "xmessage").split()], "the other program's window", 20)[0]
        self.x.activer(fenetre)
        self.assertEqual(int(self.x.executer("xdotool", "getactivewindow")), fenetre)
        self.assertEqual([l for l in self.paroles() if "Marie Durand" in l], [], "nothing said the day before")
        self.assertEqual(p.avis(), [], "no notice the day before")

        with open(horloge + ".part", "w") as f:
            f.write(JOUR + "\n")
        os.replace(horloge + ".part", horloge)

        # Within a minute: the daily check's timer ticks once a minute.
        dite = attendre(lambda: [l for l in self.paroles() if "Marie Durand" in l],
                        "Orca to say Marie's notice", 40, montrer=lambda: self.paroles()[-5:])
        self.assertIn("Anniversaire de Marie Durand le lundi 3 Mars.", dite[0])
        # Said once: not again from the notice's labels.
        self.assertEqual(len(dite), 1, dite)
        self.assertEqual(int(self.x.executer("xdotool", "getactivewindow")), fenetre,
                         "the notice took the keyboard")
        self.assertTrue(orca.vivant())
        self.assertTrue(p.vivant())


if __name__ == "__main__":
    unittest.main()
