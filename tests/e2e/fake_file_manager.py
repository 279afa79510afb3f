"""A stand-in for the desktop's file manager on a session bus: answers
org.freedesktop.FileManager1 calls by appending "METHOD URI..." lines to a file.
Usage: fake_file_manager.py LOG_FILE (prints "ready" once it owns its name)."""

import sys

from gi.repository import Gio, GLib

INTERFACE = """<node><interface name="org.freedesktop.FileManager1">
<method name="ShowFolders"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
<method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
<method name="ShowItemProperties"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
</interface></node>"""


def main():
    log = sys.argv[1]

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        uris, _startup_id = parameters.unpack()
        with open(log, "a") as f:
            f.write(" ".join([method] + list(uris)) + "\n")
        invocation.return_value(None)

    def on_bus(connection, name):
        node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
        connection.register_object("/org/freedesktop/FileManager1", node.interfaces[0],
                                   on_call, None, None)

    def on_name(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.FileManager1",
                     Gio.BusNameOwnerFlags.NONE, on_bus, on_name, None)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
