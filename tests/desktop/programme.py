"""The running program as its user sees it: the main window, its grid,
buttons, menus, editor and message boxes, and the notices. Read through
AT-SPI and X, driven by AT-SPI actions and by xdotool's mouse and keys."""

import accessibilite as a
from attente import attendre

TITRE = "Rappelune"
TAILLE_AVIS = (312, 32)


class Programme:
    def __init__(self, session, processus):
        self.session = session
        self.processus = processus
        self.pid = processus.pid
        self.x = session.x

    # -- finding things ---------------------------------------------------

    def app(self):
        return attendre(lambda: a.application(self.pid), "the program on the accessibility bus")

    def principale(self):
        """The main window (the frame with the menu bar), shown or not."""
        def chercher():
            app = a.application(self.pid)
            if app is None:
                return None
            for i in range(app.childCount):
                f = app.getChildAtIndex(i)
                if f is not None and f.getRoleName() == "frame" and f.name == TITRE:
                    return f
            return None
        return attendre(chercher, "the main window")

    def attendre_prete(self, delai=20):
        """Waits until the main window is on screen with its grid."""
        attendre(lambda: a.montre(self.principale()) and a.trouver(self.principale(), "table"),
                 "the main window on screen with its grid", delai)
        return self

    def grille(self):
        table = a.trouver(self.principale(), "table")[0]
        return a.cellules(table)

    def entetes(self):
        return a.entetes(a.trouver(self.principale(), "table")[0])

    def boutons_montres(self):
        """Names of the buttons shown in the main window, in tree order."""
        return [b.name for b in a.trouver(self.principale(), "push button")]

    def bouton(self, nom):
        trouves = a.trouver(self.principale(), "push button", nom)
        assert len(trouves) == 1, f"expected one shown button {nom!r}, found {len(trouves)}"
        return trouves[0]

    def champ(self, etiquette):
        """An editor field or list, found through the label that names it."""
        etiquettes = a.trouver(self.principale(), "label", etiquette)
        assert len(etiquettes) == 1, f"expected one shown label {etiquette!r}, found {len(etiquettes)}"
        cibles = a.etiquette_de(etiquettes[0])
        assert len(cibles) == 1, f"the label {etiquette!r} names {len(cibles)} fields"
        return cibles[0]

    def valeur(self, etiquette):
        """The text a field or a drop-down list shows."""
        champ = self.champ(etiquette)
        if champ.getRoleName() == "combo box":
            editables = a.trouver(champ, "text")
            return a.texte(editables[0]) if editables else champ.name
        return a.texte(champ)

    def element_menu(self, *chemin):
        """A menu item by its path of names, "&" left out: ("Options", "Trier", "Par nom")."""
        noeud = a.trouver(self.principale(), "menu bar", seulement_montres=False)[0]
        for nom in chemin:
            suivants = [n for n in a.noeuds(noeud) if n.getRoleName() == "menu item" and n.name == nom]
            assert suivants, f"no menu item {nom!r} under {noeud.name!r}"
            noeud = suivants[0]
        return noeud

    def menu(self, *chemin):
        """Triggers a menu item, as a click on it does."""
        a.activer(self.element_menu(*chemin))

    def coche(self, *chemin):
        return "checked" in a.etats(self.element_menu(*chemin))

    def fenetre_x(self):
        """The main window's X id while it is on screen, else None."""
        for f in self.x.fenetres_titrees(self.pid, TITRE):
            if self.x.geometrie(f)[2] == 794:
                return f
        return None

    def icone(self):
        """The X id of the icon docked in the notification area."""
        icones = attendre(lambda: self.x.icones(self.pid), "the icon docked in the notification area")
        assert len(icones) == 1, f"one icon expected, {len(icones)} docked"
        return icones[0]

    def menu_icone(self, element):
        """Opens the icon's menu with the right button and picks an item
        with the keyboard, as many Down presses as its rank (1 for the
        first). Qt keeps pop-up menus out of the accessibility tree, so the
        menu is found as the window that opens and read by what its items do."""
        avant = set(self.x.fenetres(self.pid))
        x, y = self.x.centre(self.icone())
        self.x.cliquer(x, y, bouton=3)
        menu = attendre(lambda: set(self.x.fenetres(self.pid)) - avant, "the icon's menu to open").pop()
        self.x.touches(*["Down"] * element, "Return")
        attendre(lambda: menu not in self.x.fenetres(self.pid), "the icon's menu to close")

    def boites(self):
        """The message boxes shown: AT-SPI alerts and dialogs of the program."""
        app = a.application(self.pid)
        if app is None:
            return []
        return [f for f in a.fenetres(app) if f.getRoleName() in ("alert", "dialog")]

    def attendre_boite(self, delai=10):
        return attendre(lambda: self.boites(), "a message box", delai)[0]

    def textes_boite(self, boite):
        return [n.name for n in a.trouver(boite, "label") if n.name]

    def repondre(self, boite, bouton):
        """Presses a button of a message box by its name, "&" left out."""
        boutons = [b for b in a.trouver(boite, "push button") if b.name.replace("&", "") == bouton]
        assert boutons, f"no button {bouton!r} in the box; it has {[b.name for b in a.trouver(boite, 'push button')]}"
        a.activer(boutons[0])
        attendre(lambda: not any(a.montre(f) and f.name == boite.name for f in self.boites()),
                 f"the box to close after {bouton!r}")

    def avis(self):
        """The notices shown, in stack order: the rightmost column first,
        each from the bottom up. (X id, outer frame and client area as x, y,
        width, height.) A notice is a utility window at least as large as
        its form, wider with a longer line."""
        liste = []
        for f in self.x.fenetres_titrees(self.pid, TITRE):
            client = self.x.geometrie(f)
            if client[2] >= TAILLE_AVIS[0] and client[3] >= TAILLE_AVIS[1] and "UTILITY" in self.x.type(f):
                liste.append((f, self.x.geometrie_exterieure(f), client))
        liste.sort(key=lambda e: (-(e[2][0] + e[2][2]), -e[2][1]))
        return liste

    def textes_avis(self):
        """The texts of each notice on screen (AT-SPI), in stack order."""
        app = self.app()
        fenetres = [f for f in a.fenetres(app) if f.getRoleName() == "notification"]
        fenetres = [(a.rectangle(f), f) for f in fenetres]
        fenetres.sort(key=lambda e: (-(e[0][0] + e[0][2]), -e[0][1]))
        return [[n.name for n in a.trouver(f, "label")] for _, f in fenetres]

    # -- acting as the user -----------------------------------------------

    def cliquer(self, noeud, bouton=1):
        x, y, l, h = a.rectangle(noeud)
        self.x.cliquer(x + l // 2, y + h // 2, bouton)

    def cliquer_ligne(self, ligne):
        """Clicks the first name of an entry in the grid (0 for the first)."""
        table = a.trouver(self.principale(), "table")[0]
        self.cliquer(table.queryTable().getAccessibleAt(ligne, 1))

    def saisir(self, etiquette, texte):
        """Clicks into a field and types the text, letter by letter."""
        champ = self.champ(etiquette)
        self.cliquer(champ)
        attendre(lambda: "focused" in a.etats(self.champ(etiquette)), f"the focus in {etiquette!r}")
        # Emptied with End and BackSpace: the day field lets no Ctrl+A through.
        deja = self.valeur(etiquette)
        if deja:
            self.x.touches("End", *["BackSpace"] * len(deja))
        self.x.taper(texte)
        attendre(lambda: self.valeur(etiquette) == texte,
                 f"{texte!r} typed into {etiquette!r}")

    def choisir(self, etiquette, element):
        """Opens a drop-down list with a click on its arrow and clicks one of
        its items."""
        liste = self.champ(etiquette)
        avant = set(self.x.fenetres(self.pid))
        x, y, l, h = a.rectangle(liste)
        self.x.cliquer(x + l - 6, y + h // 2)
        fenetre = attendre(lambda: set(self.x.fenetres(self.pid)) - avant, f"the list {etiquette!r} to open").pop()
        gx, gy, gl, gh = self.x.geometrie(fenetre)

        def element_dans_la_liste():
            for n in a.trouver(self.champ(etiquette), "list item", element):
                ex, ey, el, eh = a.rectangle(n)
                if gx <= ex + el // 2 < gx + gl and gy <= ey + eh // 2 < gy + gh:
                    return n
            return None
        self.cliquer(attendre(element_dans_la_liste, f"{element!r} shown in the open list {etiquette!r}"))
        attendre(lambda: fenetre not in self.x.fenetres(self.pid), f"the list {etiquette!r} to close")
        attendre(lambda: self.valeur(etiquette) == element, f"{element!r} chosen in {etiquette!r}")

    # -- stopping ---------------------------------------------------------

    def vivant(self):
        return self.processus.vivant()
