"""What assistive tools need from a window's tree, checked node by node as
the desktops' accessibility validators do: a table of rules, one walk.

Each rule takes a node (with the path that leads to it) and returns what is
wrong with it, or None. A failure names the node by its path from the
window: "frame 'Rappelune' > panel > combo box 'Janvier'"."""

import accessibilite as a

# The roles a top-level window may have: a screen reader takes anything else
# (a "filler") for no window at all.
ROLES_FENETRE = ("frame", "dialog", "alert", "notification")


class Noeud:
    """A node of the tree as the rules read it, read once."""

    def __init__(self, acc, chemin, parent=None):
        p = a.pyatspi()
        self.acc = acc
        self.role = acc.getRoleName()
        self.nom = acc.name or ""
        self.chemin = chemin
        self.parent = parent
        etats = acc.getState()
        self.focalisable = etats.contains(p.STATE_FOCUSABLE)
        self.montre = etats.contains(p.STATE_SHOWING)
        self.etiquete_par = []
        self.etiquette_de = []
        for r in acc.getRelationSet():
            cibles = [r.getTarget(i) for i in range(r.getNTargets())]
            if r.getRelationType() == p.RELATION_LABELLED_BY:
                self.etiquete_par.extend(cibles)
            elif r.getRelationType() == p.RELATION_LABEL_FOR:
                self.etiquette_de.extend(cibles)


def cle(acc):
    """What tells one node from another within the program: two proxies of
    one node share their object path."""
    return acc.path


def decrire(acc):
    return f"{acc.getRoleName()} {acc.name or ''!r}"


# -- the rules --------------------------------------------------------------

def nom_ou_etiquette(n):
    if n.focalisable and not n.nom.strip() and not n.etiquete_par:
        return "focusable, with neither a name nor a label"


def liste_etiquetee(n):
    # On Linux a drop-down list's name is its current value: only a label
    # says what it is.
    if n.role == "combo box" and not n.etiquete_par:
        return "a drop-down list that no label names"


def sans_esperluette(n):
    if "&" in n.nom:
        return f"a mnemonic's '&' in its name {n.nom!r}"


def etiquettes_reciproques(n):
    for cible in n.etiquete_par:
        if cle(n.acc) not in {cle(c) for c in Noeud(cible, "").etiquette_de}:
            return f"labelled by {decrire(cible)}, which does not say it labels it"
    for cible in n.etiquette_de:
        if cle(n.acc) not in {cle(c) for c in Noeud(cible, "").etiquete_par}:
            return f"labels {decrire(cible)}, which does not say it is labelled by it"


ROLES_TABLE = ("table", "tree table", "tree")


def texte_entete(entete):
    return (entete.name or "").strip() if entete is not None else None


def table_nommee(n):
    if n.role not in ROLES_TABLE:
        return None
    if not n.nom.strip():
        return "a table without a name"
    t = n.acc.queryTable()
    vides = [f"column {c}" for c in range(t.nColumns) if not texte_entete(t.getColumnHeader(c))]
    # A list has no row headers; a table has one for each row.
    vides += [f"row {r}" for r in range(t.nRows) if texte_entete(t.getRowHeader(r)) == ""]
    if vides:
        return "headers without text: " + ", ".join(vides)


REGLES = [nom_ou_etiquette, liste_etiquetee, sans_esperluette, etiquettes_reciproques, table_nommee]


def fenetre_nommee(f):
    if f.role not in ROLES_FENETRE:
        return f"a top-level window of role {f.role!r}, not one of {ROLES_FENETRE}"
    if not f.nom.strip():
        return "a top-level window without a name"


def noms_distincts(enfants):
    """Focusable siblings of one role with one name cannot be told apart."""
    vus = {}
    fautes = []
    for n in enfants:
        if n.focalisable and n.montre:
            deja = vus.setdefault((n.role, n.nom), n)
            if deja is not n:
                fautes.append(f"{n.chemin}: same role and name as a sibling")
    return fautes


# -- the walk ---------------------------------------------------------------

def auditer(fenetre):
    """Every fault of a top-level window and the nodes shown under it, one
    line each, prefixed by the node's path. Tables are checked as a whole
    (name, headers): their cells are not walked."""
    racine = Noeud(fenetre, decrire(fenetre))
    fautes = []
    if (faute := fenetre_nommee(racine)):
        fautes.append(f"{racine.chemin}: {faute}")
    pile = [racine]
    while pile:
        n = pile.pop()
        for regle in REGLES:
            if (faute := regle(n)):
                fautes.append(f"{n.chemin}: {faute}")
        if n.role in ROLES_TABLE:
            continue
        enfants = []
        for i in range(n.acc.childCount):
            e = n.acc.getChildAtIndex(i)
            if e is not None:
                enfant = Noeud(e, f"{n.chemin} > {decrire(e)}", n)
                if enfant.montre:
                    enfants.append(enfant)
        fautes.extend(noms_distincts(enfants))
        pile.extend(reversed(enfants))
    return fautes
