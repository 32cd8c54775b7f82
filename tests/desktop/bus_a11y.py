"""Stands in for the accessibility bus launcher on our session bus: answers
org.a11y.Bus.GetAddress with the address of the accessibility bus that the
desktop started, and says that accessibility is on.

Qt finds the accessibility bus this way; given the address directly in
AT_SPI_BUS_ADDRESS, Qt 6.4 connects but never registers its windows.

Usage: bus_a11y.py ADDRESS (the session bus comes from the environment)."""

import sys

from gi.repository import Gio, GLib

INTERFACES = """<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" name="address" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="read"/>
    <property name="ScreenReaderEnabled" type="b" access="read"/>
  </interface>
</node>"""


def main():
    adresse = sys.argv[1]
    boucle = GLib.MainLoop()
    noeud = Gio.DBusNodeInfo.new_for_xml(INTERFACES)

    def appel(_connexion, _emetteur, _chemin, _interface, methode, _args, invocation):
        if methode == "GetAddress":
            invocation.return_value(GLib.Variant("(s)", (adresse,)))
        else:
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", methode)

    def propriete(*_):
        return GLib.Variant("b", True)

    def bus_pris(connexion, _nom):
        for interface in noeud.interfaces:
            connexion.register_object("/org/a11y/bus", interface, appel, propriete, None)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE,
                     bus_pris, None, lambda *_: boucle.quit())
    boucle.run()


if __name__ == "__main__":
    main()
