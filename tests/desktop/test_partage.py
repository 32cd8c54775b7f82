"""One book on two machines through a real sync engine: two homes of this
desktop, each with the installed program on its side of a folder that two
Syncthing instances share on loopback."""

import os
import unittest

import accessibilite as a
import fiche
import installation
import synchro
from attente import attendre
from cas import CasBureau, _sessions
from programme import Programme
from session import Session

def prenoms(lignes):
    return sorted(ligne[1] for ligne in lignes)


class Partage(CasBureau):
    def setUp(self):
        super().setUp()
        # The second machine: a home of its own on the same desktop.
        self.autre = Session(self.bureau)
        _sessions.append(self.autre)
        self.addCleanup(self._fermer_autre)
        self.dossiers = []
        for session in (self.session, self.autre):
            dossier = os.path.join(session.racine, "Synchronise", "Rappelune")
            os.makedirs(dossier)
            self.dossiers.append(dossier)
        # Stopped whatever happens, before the sessions go.
        self.engins = synchro.paire(self.session.racine, *self.dossiers)
        self.addCleanup(self._arreter_engins)

    def _arreter_engins(self):
        for engin in self.engins:
            engin.arreter()

    def _fermer_autre(self):
        if self.autre in _sessions:
            _sessions.remove(self.autre)
        self.autre.fermer()

    def lancer_sur(self, session, dossier):
        commande = [installation.programme(), "--dossier", dossier]
        return Programme(session, session.lancer(commande=commande)).attendre_prete()

    def livre(self, cote):
        """The records of one side's book, as first names, in any order."""
        chemin = os.path.join(self.dossiers[cote], "dates.txt")
        return prenoms(fiche.lire(chemin)) if os.path.exists(chemin) else []

    def en_phase(self, attendus, quoi):
        """Both books hold `attendus`, the engines scanning as they go (their
        own watch is off, so that the test says when)."""
        a_, b_ = self.engins

        def etat():
            a_.scanner()
            b_.scanner()
            return self.livre(0) == attendus and self.livre(1) == attendus

        attendre(etat, quoi, 60, pas=0.5, montrer=lambda: (self.livre(0), self.livre(1)))

    def fermer_boites(self, *programmes):
        """Answers the box that says a conflict copy was merged, which
        either machine may show once the engines meet again. Returns what
        they said."""
        dits = []
        for prog in programmes:
            for boite in prog.boites():
                textes = prog.textes_boite(boite)
                self.assertTrue(any("copie en conflit" in t for t in textes), textes)
                dits += textes
                prog.repondre(boite, "OK")
        return dits

    def devant(self, p):
        """The two windows share one screen: the one acted on comes on top,
        so that the clicks land on it."""
        self.fermer_boites(p)
        fenetre = attendre(p.fenetre_x, "the main window on screen")
        self.x.activer(fenetre)
        attendre(lambda: "active" in a.etats(p.principale()), "the main window active")

    def ajouter(self, p, prenom, jour, mois):
        self.devant(p)
        p.cliquer(p.bouton("Ajouter"))
        attendre(lambda: a.trouver(p.principale(), "panel", " Ajouter "), "the editor panel ' Ajouter '")
        p.saisir("Prénom :", prenom)
        p.saisir("Jour de naissance :", jour)
        p.choisir("Mois de naissance :", mois)
        p.choisir("Action :", "Autre")
        p.choisir("Raison :", "Anniversaire")
        p.cliquer(p.bouton("Ok"))
        attendre(lambda: not a.trouver(p.principale(), "panel", " Ajouter "), "the editor panel closed")

    def conflits_laisses(self):
        """Conflict copies left beside either book (those moved into
        "conflits" are put away)."""
        return [n for d in self.dossiers for n in os.listdir(d) if "conflict" in n]

    def test_deux_machines_un_carnet(self):
        p = self.lancer_sur(self.session, self.dossiers[0])
        q = self.lancer_sur(self.autre, self.dossiers[1])

        # Added on one machine, it shows on the other by itself.
        self.ajouter(p, "Marie", "5", "Mars")
        self.en_phase(["Marie"], "Marie in both books")
        attendre(lambda: prenoms(q.grille()) == ["Marie"], "Marie in the other machine's grid", 20, montrer=q.grille)

        # Both edit while the engines cannot reach each other.
        for engin, autre in (self.engins, self.engins[::-1]):
            engin.suspendre(autre)
        self.ajouter(p, "Paul", "12", "Décembre")
        self.ajouter(q, "Léa", "1", "Juillet")
        attendre(lambda: self.livre(0) == ["Marie", "Paul"] and self.livre(1) == ["Léa", "Marie"],
                 "each edit saved on its own side")
        for engin, autre in (self.engins, self.engins[::-1]):
            engin.reprendre(autre)
        self.en_phase(["Léa", "Marie", "Paul"], "both edits on both machines")
        for prog in (p, q):
            attendre(lambda: prenoms(prog.grille()) == ["Léa", "Marie", "Paul"], "both edits in the grid", 20,
                     montrer=prog.grille)
        attendre(lambda: not self.conflits_laisses(), "no conflict copy left in the folder", 30,
                 montrer=self.conflits_laisses)
        self.en_phase(["Léa", "Marie", "Paul"], "the books still in step")
        # The engine may have left a copy, which a program merged, put away
        # and said so.
        self.fermer_boites(p, q)

        # Deleted on one, gone on both, and it stays gone.
        self.devant(p)
        lignes = p.grille()
        p.cliquer_ligne([l[1] for l in lignes].index("Paul"))
        p.cliquer(p.bouton("Supprimer"))
        self.en_phase(["Léa", "Marie"], "Paul deleted on both machines")
        attendre(lambda: prenoms(q.grille()) == ["Léa", "Marie"], "Paul gone from the other grid", 20,
                 montrer=q.grille)
        self.ajouter(q, "Paul", "13", "Décembre")
        self.en_phase(["Léa", "Marie", "Paul"], "a new Paul on both machines")
        for dossier in self.dossiers:
            self.assertEqual([l[0] for l in fiche.lire(os.path.join(dossier, "dates.txt")) if l[1] == "Paul"],
                             ["1213"])
        self.assertFalse(self.conflits_laisses())
        # The shared folder holds the book alone (beside the engine's marker
        # and the copies put away); what stays on each machine, the book as
        # it last saw it among them, stayed there.
        for session, dossier in zip((self.session, self.autre), self.dossiers):
            self.assertEqual(set(os.listdir(dossier)) - {".stfolder", "conflits"}, {"dates.txt"})
            self.assertTrue(os.path.isdir(session.chemin("partage")))


if __name__ == "__main__":
    unittest.main()
