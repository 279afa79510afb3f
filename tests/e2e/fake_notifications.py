"""A stand-in for the desktop's notification service on a session bus: answers
org.freedesktop.Notifications Notify calls by appending "SUMMARY<TAB>BODY" lines to a file.
Usage: fake_notifications.py LOG_FILE (prints "ready" once it owns its name)."""

import sys

from gi.repository import Gio, GLib

INTERFACE = """<node><interface name="org.freedesktop.Notifications">
<method name="Notify">
  <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
  <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
  <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
  <arg type="u" direction="out"/>
</method>
<method name="GetCapabilities"><arg type="as" direction="out"/></method>
</interface></node>"""


def main():
    log = sys.argv[1]
    count = [0]

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        if method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["body"],)))
            return
        _app, _replaces, _icon, summary, body, _actions, _hints, _timeout = parameters.unpack()
        with open(log, "a") as f:
            f.write("%s\t%s\n" % (summary, body))
        count[0] += 1
        invocation.return_value(GLib.Variant("(u)", (count[0],)))

    def on_bus(connection, name):
        node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
        connection.register_object("/org/freedesktop/Notifications", node.interfaces[0],
                                   on_call, None, None)

    def on_name(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications",
                     Gio.BusNameOwnerFlags.NONE, on_bus, on_name, None)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
