"""The book out to a calendar: "Fichier > Exporter vers un agenda..."
through the save dialog, and `rappelune --exporter FICHIER` with no
display. The files are read back with python3-icalendar."""

import os
import subprocess
import unittest

import icalendar

import accessibilite as a
import fiche
import installation
from attente import attendre
from cas import CasBureau

MARIE = fiche.entree("Marie", "Durand", "marie@example.org", "", "", "5", 3,
                     "Envoyer un E-mail", "2 jours avant", "Anniversaire")
ELODIE = fiche.entree("Élodie", "Lefèvre", "", "06 12 34 56 78", "", "29", 2,
                      "Téléphoner à Tel 1", "Le jour même", "Fête")
TITRE_DIALOGUE = "Exporter vers un agenda"


def evenements(chemin):
    with open(chemin, "rb") as f:
        calendrier = icalendar.Calendar.from_ical(f.read())
    return sorted(str(e["SUMMARY"]) for e in calendrier.walk("VEVENT"))


class Agenda(CasBureau):
    def stocker(self, *entrees):
        self.session.ecrire("dates.txt", b"".join(fiche.fiche(e) for e in entrees))

    def dialogue(self, p):
        return attendre(lambda: [b for b in p.boites() if b.name == TITRE_DIALOGUE and a.montre(b)],
                        "the save dialog")[0]

    def ouvrir_par_le_clavier(self, p):
        """Fichier, then its item, by their mnemonics, as a user does."""
        fenetre = attendre(p.fenetre_x, "the main window's X window")
        self.x.activer(fenetre)
        self.x.touches("alt+f")
        attendre(lambda: "showing" in a.etats(p.element_menu("Fichier", "Exporter vers un agenda...")),
                 "the Fichier menu open")
        self.x.touches("e")
        return self.dialogue(p)

    def test_par_le_menu(self):
        self.stocker(MARIE, ELODIE)
        p = self.lancer().attendre_prete()
        propose = os.path.join(self.session.maison, "rappelune.ics")

        # The name proposed, in the home folder, is taken with Enter.
        self.ouvrir_par_le_clavier(p)
        self.x.touches("Return")
        boite = attendre(lambda: [b for b in p.boites() if b.name == "Rappelune"], "the box after the export")[0]
        self.assertEqual(p.textes_boite(boite), ["2 dates ont été exportées dans « rappelune.ics »."])
        self.assertEqual(evenements(propose), ["Anniversaire de Marie Durand", "Fête de Élodie Lefèvre"])
        p.repondre(boite, "OK")

        # Again, over the file: the dialog asks first.
        avant = os.path.getmtime(propose)
        self.ouvrir_par_le_clavier(p)
        self.x.touches("Return")
        question = attendre(lambda: [b for b in p.boites()
                                     if any("existe déjà" in t for t in p.textes_boite(b)) and a.montre(b)],
                            "the question whether to replace the file")[0]
        self.assertEqual(p.textes_boite(question), ["Le fichier rappelune.ics existe déjà\nVoulez-vous l'écraser ?"])
        self.assertEqual(os.path.getmtime(propose), avant)
        p.repondre(question, "Oui")
        boite = attendre(lambda: [b for b in p.boites() if b.name == "Rappelune"], "the box after the export")[0]
        self.assertEqual(p.textes_boite(boite), ["2 dates ont été exportées dans « rappelune.ics »."])
        p.repondre(boite, "OK")
        self.assertTrue(p.vivant())

    def exporter(self, *arguments):
        env = self.session.env_base()
        for variable in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(variable, None)
        if "LSAN_OPTIONS" in os.environ:
            env["LSAN_OPTIONS"] = os.environ["LSAN_OPTIONS"]
        return subprocess.run([installation.programme(), "--exporter", *arguments], env=env,
                              capture_output=True, text=True, timeout=120)

    def test_en_ligne_de_commande(self):
        # Before the first start: nothing to export, and nothing made.
        vide = os.path.join(self.session.racine, "vide.ics")
        r = self.exporter(vide)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
        self.assertEqual(evenements(vide), [])
        self.assertFalse(os.path.exists(self.session.donnees), "the data folder is made by the first start only")

        self.stocker(MARIE, ELODIE)
        cible = os.path.join(self.session.racine, "agenda.ics")
        r = self.exporter(cible)
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
        self.assertEqual(evenements(cible), ["Anniversaire de Marie Durand", "Fête de Élodie Lefèvre"])

        # A failure: one line on standard error, and the file as it was.
        os.makedirs(cible + ".tmp")
        r = self.exporter(cible)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout, "")
        self.assertEqual(r.stderr, f"Rappelune : l'agenda n'a pas pu être écrit dans « {cible} » : "
                                   "Accès au fichier refusé.\n")
        self.assertEqual(evenements(cible), ["Anniversaire de Marie Durand", "Fête de Élodie Lefèvre"])

        # A book that cannot be read is said so, and left where it is.
        os.remove(self.session.chemin("dates.txt"))
        os.makedirs(self.session.chemin("dates.txt"))
        r = self.exporter(cible)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, f"Rappelune : le fichier « {self.session.chemin('dates.txt')} » "
                                   "n'a pas pu être lu.\n")
        self.assertTrue(os.path.isdir(self.session.chemin("dates.txt")))
        self.assertEqual(os.listdir(self.session.donnees), ["dates.txt"])


if __name__ == "__main__":
    unittest.main()
