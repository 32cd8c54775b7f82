"""The program as a screen reader sees it, through AT-SPI.

Nothing is cached on our side: the tests read the program while it
changes, and no GLib main loop runs here to deliver change events, so every
read goes to the program itself."""

import os
import warnings

_pyatspi = None


def pyatspi():
    """pyatspi, imported once the desktop has set the accessibility bus in
    our environment (libatspi reads it at its first use)."""
    global _pyatspi
    if _pyatspi is None:
        if "AT_SPI_BUS_ADDRESS" not in os.environ:
            raise RuntimeError("the desktop must be started before AT-SPI is used")
        # pyatspi calls libatspi's older names; the warnings say nothing about the program.
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        warnings.filterwarnings("ignore", category=ImportWarning)
        import pyatspi as module
        module.Registry.getDesktop(0).set_cache_mask(_sans_cache())
        _pyatspi = module
    return _pyatspi


def _sans_cache():
    from gi.repository import Atspi
    return Atspi.Cache.NONE


def application(pid):
    """The accessible application of process `pid`, or None."""
    p = pyatspi()
    bureau = p.Registry.getDesktop(0)
    bureau.clear_cache()
    for app in bureau:
        if app is not None and app.get_process_id() == pid:
            app.set_cache_mask(_sans_cache())
            return app
    return None


def etats(noeud):
    p = pyatspi()
    s = noeud.getState()
    noms = {p.STATE_SHOWING: "showing", p.STATE_VISIBLE: "visible", p.STATE_ENABLED: "enabled",
            p.STATE_CHECKED: "checked", p.STATE_FOCUSED: "focused", p.STATE_ACTIVE: "active",
            p.STATE_SELECTED: "selected", p.STATE_MODAL: "modal", p.STATE_IS_DEFAULT: "default"}
    return {nom for etat, nom in noms.items() if s.contains(etat)}


def montre(noeud):
    return "showing" in etats(noeud)


def texte(noeud):
    """The text of an editable or text node, else its name."""
    try:
        t = noeud.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return noeud.name


def rectangle(noeud):
    """x, y, width, height on the screen."""
    e = noeud.queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def noeuds(racine, profondeur_max=12):
    """Every node under `racine` (included), depth first. Tables are not
    entered: their cells are read through `cellules`."""
    pile = [(racine, 0)]
    while pile:
        n, p = pile.pop()
        if n is None:
            continue
        yield n
        if p < profondeur_max and n.getRoleName() != "table":
            enfants = [n.getChildAtIndex(i) for i in range(n.childCount)]
            pile.extend((e, p + 1) for e in reversed(enfants))


def trouver(racine, role=None, nom=None, seulement_montres=True):
    """Nodes under `racine` with this role name and this name (None: any)."""
    return [n for n in noeuds(racine)
            if (role is None or n.getRoleName() == role)
            and (nom is None or n.name == nom)
            and (not seulement_montres or montre(n))]


def fenetres(app):
    """The application's top-level windows that are shown."""
    return [f for f in (app.getChildAtIndex(i) for i in range(app.childCount)) if f is not None and montre(f)]


def etiquette_de(etiquette):
    """The fields that a label names (its "label for" relation)."""
    p = pyatspi()
    cibles = []
    for r in etiquette.getRelationSet():
        if r.getRelationType() == p.RELATION_LABEL_FOR:
            cibles.extend(r.getTarget(i) for i in range(r.getNTargets()))
    return cibles


def cellules(table):
    """The table's texts, row by row, headers excluded; column 0 included."""
    t = table.queryTable()
    return [[t.getAccessibleAt(l, c).name for c in range(t.nColumns)] for l in range(t.nRows)]


def entetes(table):
    t = table.queryTable()
    return [t.getColumnDescription(c) for c in range(t.nColumns)]


def activer(noeud, action=0):
    """Does the node's action (a button's press, a menu item's click)."""
    noeud.queryAction().doAction(action)


def arbre(app, limite=400):
    """A readable dump of the application, for failure reports."""
    if app is None:
        return "(no accessible application)"
    lignes = []

    def decrire(n, retrait):
        if len(lignes) >= limite:
            return
        try:
            role, nom = n.getRoleName(), n.name
            et = ",".join(sorted(etats(n)))
            try:
                x, y, l, h = rectangle(n)
                geo = f" @{x},{y} {l}x{h}"
            except Exception:
                geo = ""
            extra = ""
            if role in ("text", "entry", "password text"):
                extra = f" text={texte(n)!r}"
            lignes.append(f"{'  ' * retrait}{role} {nom!r} [{et}]{geo}{extra}")
            if role == "table":
                try:
                    for rang in cellules(n)[:40]:
                        lignes.append(f"{'  ' * (retrait + 1)}row {rang!r}")
                except Exception as e:
                    lignes.append(f"{'  ' * (retrait + 1)}(cells unreadable: {e})")
                return
            for i in range(n.childCount):
                decrire(n.getChildAtIndex(i), retrait + 1)
        except Exception as e:
            lignes.append(f"{'  ' * retrait}(unreadable node: {e})")

    decrire(app, 0)
    return "\n".join(lignes)
