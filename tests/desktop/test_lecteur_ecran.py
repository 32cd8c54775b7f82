"""A real screen reader: Debian's Orca, with no speech server, writes what it
would say into its debug file. A reminder due today is spoken, with the
person's name, while another program has the keyboard, and the notice does
not take the keyboard from it."""

import os
import subprocess
import tempfile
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

# Half an hour before midnight, sixty times fast: the notice comes at
# midnight, about thirty seconds after the start, once Orca listens and the
# other program has the keyboard.
AVANT_MINUIT = "2025-03-02 23:30:00"
MARIE = fiche.entree("Marie", "Durand", "marie.durand@example.org", "", "", "3", 3,
                     "Envoyer un E-mail", "Le jour même", "Anniversaire")


class LecteurEcran(CasBureau):
    def lancer_orca(self):
        """Starts Orca in a home of its own, without a speech server or a
        braille display: what it would say goes to its debug file only."""
        maison = tempfile.mkdtemp(prefix="orca-", dir=self.session.racine)
        runtime = os.path.join(maison, "run")
        os.makedirs(runtime, mode=0o700)
        journal = os.path.join(maison, "orca-debug.txt")
        uid, gid = UTILISATEUR_ORCA
        for haut, dossiers, fichiers in os.walk(maison):
            for n in [haut] + [os.path.join(haut, d) for d in dossiers + fichiers]:
                os.lchown(n, uid, gid)
        env = dict(self.bureau.env, HOME=maison, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(maison, ".config"), XDG_DATA_HOME=os.path.join(maison, ".local"),
                   XDG_CACHE_HOME=os.path.join(maison, ".cache"), AT_SPI_BUS_ADDRESS=self.bureau.adresse_a11y,
                   GSETTINGS_BACKEND="memory")
        orca = Processus("orca", ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", "--",
                                  "orca", "--disable=speech,braille", f"--debug-file={journal}"],
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(orca.arreter)
        self.journal_orca = journal
        # It listens once its loop over the accessibility events runs.
        attendre(lambda: orca.vivant() and "ORCA: Starting ATSPI registry." in self.lire_journal(),
                 "Orca to listen", 60, montrer=lambda: (orca.code(), self.lire_journal().splitlines()[-3:]))
        return orca

    def lire_journal(self):
        try:
            with open(self.journal_orca, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def rapporter(self):
        super().rapporter()
        print("===== Orca's last lines =====\n" + "\n".join(self.lire_journal().splitlines()[-60:]))

    def paroles(self):
        return [l for l in self.lire_journal().splitlines() if "SPEECH OUTPUT:" in l]

    def test_rappel_dit_pendant_qu_un_autre_programme_a_le_clavier(self):
        self.session.ecrire("dates.txt", fiche.fiche(MARIE))
        self.session.ecrire("date_verif.txt", b"02/03/2025\r\n")
        p = self.lancer(date=AVANT_MINUIT, acceleration=60).attendre_prete()
        orca = self.lancer_orca()

        autre = Processus("xmessage", ["xmessage", "-geometry", "+40+40", "Un autre programme"],
                          env=self.bureau.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(autre.arreter)
        # xmessage does not say its process id on its window: found by its class.
        fenetre = attendre(lambda: [int(f) for f in self.x.executer(
            "xdotool", "search", "--onlyvisible", "--class", "xmessage").split()], "the other program's window", 20)[0]
        self.x.activer(fenetre)
        self.assertEqual(int(self.x.executer("xdotool", "getactivewindow")), fenetre)
        self.assertEqual([l for l in self.paroles() if "Marie Durand" in l], [], "nothing said before midnight")

        dite = attendre(lambda: [l for l in self.paroles() if "Marie Durand" in l],
                        "Orca to say Marie's notice", 60, montrer=lambda: self.paroles()[-5:])
        self.assertIn("Anniversaire de Marie Durand le lundi 3 Mars.", dite[0])
        # Said once: not again from the notice's labels.
        self.assertEqual(len(dite), 1, dite)
        self.assertEqual(int(self.x.executer("xdotool", "getactivewindow")), fenetre,
                         "the notice took the keyboard")
        self.assertTrue(orca.vivant())
        self.assertTrue(p.vivant())


if __name__ == "__main__":
    unittest.main()
