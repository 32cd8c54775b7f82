"""What a panel does with the StatusNotifierItems that hote_sni.py keeps:
reads their properties and their menu over D-Bus, clicks menu items, and
activates the item as a click on its icon does. Synchronous calls on the
desktop's session bus; no main loop is needed."""

from gi.repository import Gio, GLib

ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


class Panneau:
    def __init__(self, adresse_bus):
        self.bus = Gio.DBusConnection.new_for_address_sync(
            adresse_bus,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

    def fermer(self):
        self.bus.close_sync(None)

    def _appel(self, service, chemin, interface, methode, args=None, reponse=None, delai_ms=5000):
        return self.bus.call_sync(service, chemin, interface, methode, args,
                                  GLib.VariantType(reponse) if reponse else None,
                                  Gio.DBusCallFlags.NONE, delai_ms, None).unpack()

    def _envoyer(self, service, chemin, interface, methode, args):
        """A call whose answer nobody waits for: the program may answer only
        once a modal box it opens is closed."""
        message = Gio.DBusMessage.new_method_call(service, chemin, interface, methode)
        message.set_body(args)
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        self.bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
        self.bus.flush_sync(None)

    # -- the watcher --------------------------------------------------------

    def watcher_present(self):
        (oui,) = self._appel("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "NameHasOwner", GLib.Variant("(s)", ("org.kde.StatusNotifierWatcher",)), "(b)")
        return oui

    def elements(self):
        """The registered items, as (bus name, object path)."""
        (valeur,) = self._appel("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                "org.freedesktop.DBus.Properties", "Get",
                                GLib.Variant("(ss)", ("org.kde.StatusNotifierWatcher",
                                                      "RegisteredStatusNotifierItems")), "(v)")
        return [(e[:e.index("/")], e[e.index("/"):]) for e in valeur]

    def proprietaire(self, nom):
        """The process id behind a bus name."""
        (pid,) = self._appel("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "GetConnectionUnixProcessID", GLib.Variant("(s)", (nom,)), "(u)")
        return pid

    def element_de(self, pid):
        """The item of process `pid`, or None."""
        for nom, chemin in self.elements():
            try:
                if self.proprietaire(nom) == pid:
                    return Element(self, nom, chemin)
            except GLib.Error:
                continue  # gone in the meantime
        return None


class Element:
    def __init__(self, panneau, nom, chemin):
        self.panneau, self.nom, self.chemin = panneau, nom, chemin

    def proprietes(self):
        (p,) = self.panneau._appel(self.nom, self.chemin, "org.freedesktop.DBus.Properties", "GetAll",
                                   GLib.Variant("(s)", (ITEM,)), "(a{sv})")
        return p

    def menu(self):
        """The menu's items, in order: (id, label) of the visible ones."""
        chemin = self.proprietes()["Menu"]
        _revision, (_id, _props, enfants) = self.panneau._appel(
            self.nom, chemin, MENU, "GetLayout", GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
        return [(i, props.get("label", "")) for i, props, _ in enfants
                if props.get("visible", True) and props.get("type", "standard") != "separator"]

    def cliquer(self, libelle):
        """Clicks the menu item with this label, as the panel does."""
        ids = [i for i, l in self.menu() if l == libelle]
        assert ids, f"no item {libelle!r} in the menu {self.menu()}"
        self.panneau._envoyer(self.nom, self.proprietes()["Menu"], MENU, "Event",
                              GLib.Variant("(isvu)", (ids[0], "clicked", GLib.Variant("s", ""), 0)))

    def activer(self, x=0, y=0):
        """A click on the icon."""
        self.panneau._envoyer(self.nom, self.chemin, ITEM, "Activate", GLib.Variant("(ii)", (x, y)))
