"""A StatusNotifierItem watcher and host, as panels have them: owns
org.kde.StatusNotifierWatcher on the session bus, keeps the items that
register until their bus name goes, and says that a host is there. The
tests read and drive the items themselves (sni.py), as a panel would.

Usage: hote_sni.py (the session bus comes from the environment)."""

from gi.repository import Gio, GLib

NOM = "org.kde.StatusNotifierWatcher"
CHEMIN = "/StatusNotifierWatcher"
INTERFACE = """<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" name="service" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" name="service" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>"""


def main():
    boucle = GLib.MainLoop()
    interface = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
    elements = {}  # "service/path" -> the bus name whose going removes it

    def signaler(connexion, signal, element):
        connexion.emit_signal(None, CHEMIN, NOM, signal, GLib.Variant("(s)", (element,)))

    def appel(connexion, emetteur, _chemin, _interface, methode, args, invocation):
        if methode == "RegisterStatusNotifierItem":
            (service,) = args.unpack()
            # A path alone names an object of the caller.
            if service.startswith("/"):
                nom, chemin = emetteur, service
            else:
                nom, chemin = service, "/StatusNotifierItem"
            element = nom + chemin
            if element not in elements:
                elements[element] = nom

                def parti(_c, _nom, element=element):
                    if elements.pop(element, None) is not None:
                        signaler(connexion, "StatusNotifierItemUnregistered", element)
                Gio.bus_watch_name_on_connection(connexion, nom, Gio.BusNameWatcherFlags.NONE, None, parti)
                signaler(connexion, "StatusNotifierItemRegistered", element)
            invocation.return_value(None)
        elif methode == "RegisterStatusNotifierHost":
            invocation.return_value(None)
        else:
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", methode)

    def propriete(_connexion, _emetteur, _chemin, _interface, nom):
        if nom == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", sorted(elements))
        if nom == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        if nom == "ProtocolVersion":
            return GLib.Variant("i", 0)
        return None

    # The object is there before the name is taken, so that a program that
    # sees the name come can register at once.
    def bus_pris(connexion, _nom):
        connexion.register_object(CHEMIN, interface, appel, propriete, None)

    Gio.bus_own_name(Gio.BusType.SESSION, NOM, Gio.BusNameOwnerFlags.NONE,
                     bus_pris, None, lambda *_: boucle.quit())
    boucle.run()


if __name__ == "__main__":
    main()
