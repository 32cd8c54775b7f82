"""Notices raised by the daily check and how they stack, seen from outside:
the scenarios every window manager must pass, and the check of a stack."""

import fiche
from attente import attendre

LUNDI_3_MARS = "2025-03-03 09:00:00"
PAR_PRENOM = b"1\r\n"  # "ordre_tri.txt": the book sorted by first name


def entree(prenom, nom, email, tel1, jour, quand, action="Envoyer un E-mail", raison="Anniversaire"):
    return fiche.entree(prenom, nom, email, tel1, "", jour, 3, action, quand, raison)


def defaut_pile(avis, zone):
    """What is wrong with a stack of notices (as Programme.avis gives them)
    in a work area (x, y, width, height), or None when each is whole inside
    it, the first in the corner the work area's size gives, each next one on
    the one before (right edges aligned) or at the bottom of a new column left
    of the widest of the last, and none overlaps another."""
    zx, zy, zl, zh = zone
    cadres = [cadre for _, cadre, _ in avis]
    gauche_colonne = None
    for i, (x, y, l, h) in enumerate(cadres):
        if x < zx or y < zy or x + l > zx + zl or y + h > zy + zh:
            return f"notice {i + 1} not whole inside the work area {zone}: {cadres}"
        if i == 0:
            if (x + l, y + h) != (zl - 1, zh):
                return f"the first notice is not in the corner ({zl - 1}, {zh}): {cadres}"
            gauche_colonne = x
            continue
        px, py, pl, _ = cadres[i - 1]
        dessus = x + l == px + pl and y + h == py
        colonne = x + l == gauche_colonne and y + h == zh
        gauche_colonne = x if colonne else min(gauche_colonne, x)
        if not (dessus or colonne):
            return f"notice {i + 1} neither on notice {i} nor at the bottom of the next column: {cadres}"
    for i, (x, y, l, h) in enumerate(cadres):
        for j, (x2, y2, l2, h2) in enumerate(cadres[:i]):
            if x < x2 + l2 and x2 < x + l and y < y2 + h2 and y2 < y + h:
                return f"notices {j + 1} and {i + 1} overlap: {cadres}"
    return None


class OutilsAvis:
    """For a CasBureau whose program raises notices."""

    def demarrer_le_3_mars(self, entrees, ordre_tri=None, **options):
        self.session.ecrire("dates.txt", b"".join(fiche.fiche(e) for e in entrees))
        self.session.ecrire("date_verif.txt", b"28/02/2025\r\n")
        if ordre_tri is not None:
            self.session.ecrire("ordre_tri.txt", ordre_tri)
        # Sixty times fast: the first tick, a minute after the start, comes in a second.
        return self.lancer(date=LUNDI_3_MARS, acceleration=60, **options)

    def attendre_pile(self, p, nombre, delai=30):
        """Waits until `nombre` notices stand in a correct stack; returns
        them. Each is placed again once the window manager tells its frame,
        so a stack may be off for a moment."""
        zone = self.bureau.zone_travail()

        def pile():
            avis = p.avis()
            if len(avis) != nombre:
                return None
            return None if defaut_pile(avis, zone) else avis

        def montrer():
            avis = p.avis()
            return f"{len(avis)} notice(s): {defaut_pile(avis, zone) if avis else ''}"
        avis = attendre(pile, f"{nombre} notice(s) stacked whole in the work area {zone}", delai=delai,
                        montrer=montrer)
        # Placed by their real frame, with the window manager's title bar.
        for f, cadre, client in avis:
            self.assertEqual(cadre[3] - client[3], self.bureau.hauteur_cadre(), f"frame of {f:#x}")
        return avis


class PileAvis(OutilsAvis):
    """The stacking scenarios, for a CasBureau on any window manager."""

    def test_trois_avis_empiles_dans_l_ordre_de_la_table(self):
        # Due the same day by their lead times; the file is not in table
        # (date) order, the notices are.
        p = self.demarrer_le_3_mars([
            entree("Marie", "Durand", "marie.durand@example.org", "", "5", "2 jours avant"),
            entree("Paul", "Martin", "", "01 23 45 67 89", "3", "Le jour même", action="Téléphoner à Tel 1"),
            entree("Hélène", "Noël", "helene+fete@example.org", "", "4", "1 jour avant", raison="Fête"),
        ])
        avis = self.attendre_pile(p, 3)
        self.assertEqual(len({cadre[0] for _, cadre, _ in avis}), 1, "one column")
        self.assertEqual(p.textes_avis(), [
            ["Anniversaire de Paul Martin le lundi 3 Mars.", "Téléphoner au 01 23 45 67 89"],
            ["Fête de Hélène Noël le mardi 4 Mars.", "Envoyer un e-mail à ", "helene+fete@example.org"],
            ["Anniversaire de Marie Durand le mercredi 5 Mars.", "Envoyer un e-mail à ", "marie.durand@example.org"],
        ])
        return p

    def test_quarante_avis_en_colonnes(self):
        # More than one column holds; the book sorted by first name, the file
        # in another order.
        prenoms = [f"Personne {n:02d}" for n in range(1, 41)]
        p = self.demarrer_le_3_mars([entree(prenom, "Roy", "", "", "3", "Le jour même", action="Autre")
                                     for prenom in reversed(prenoms)], ordre_tri=PAR_PRENOM)
        avis = self.attendre_pile(p, 40)
        colonnes = sorted({cadre[0] for _, cadre, _ in avis}, reverse=True)
        self.assertGreater(len(colonnes), 1)
        # For "Autre" the action line is empty: only the message shows.
        messages = [[t for t in textes if t] for textes in p.textes_avis()]
        self.assertEqual(messages, [[f"Anniversaire de {prenom} Roy le lundi 3 Mars."] for prenom in prenoms])
