#!/usr/bin/env python3
"""A stand-in for the desktop's GlobalShortcuts portal on a private session bus:
org.freedesktop.portal.GlobalShortcuts (version 1) with its Request and Session objects, as
xdg-desktop-portal offers them, and the user's systemd manager's StartTransientUnit, which
programs use to run in a unit named after their desktop id. Every call is appended to LOG as
a JSON line.

    fake_portal.py LOG MODE

MODE: bind (binds what it is asked), empty (answers BindShortcuts with no shortcuts, as a
portal does that cannot tell which program asked), refuse (refuses every session), silent
(never answers). Tests press the shortcut through app.orvex.Test.Press(shortcut_id). Prints
"ready" once it owns its name.
"""

import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.GlobalShortcuts"
BASE = "/org/freedesktop/portal/desktop"


def plain(value):
    """D-Bus values as JSON can hold them."""
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (int, float)):
        return value
    return str(value)


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method("org.freedesktop.portal.Request")
    def Close(self):
        self.remove_from_connection()


class Session(dbus.service.Object):
    def __init__(self, portal, bus, path):
        super().__init__(bus, path)
        self.portal = portal
        self.path = path

    @dbus.service.method("org.freedesktop.portal.Session")
    def Close(self):
        self.portal.note("Close", session=self.path)
        self.portal.sessions.discard(self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, log, mode):
        super().__init__(bus, BASE)
        self.bus = bus
        self.log = log
        self.mode = mode
        self.sessions = set()
        self.bound = {}  # session: its shortcuts

    def note(self, call, **details):
        with open(self.log, "a") as f:
            f.write(json.dumps(dict(call=call, **plain(details))) + "\n")

    def request(self, sender, options):
        token = str(options.get("handle_token", "t"))
        path = "%s/request/%s/%s" % (BASE, sender[1:].replace(".", "_"), token)
        return path, Request(self.bus, path)

    def answer(self, request, response, results):
        if self.mode == "silent":
            return
        GLib.timeout_add(20, lambda: (request.Response(dbus.UInt32(response),
                                                       dbus.Dictionary(results, signature="sv")),
                                      False)[1])

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss",
                         out_signature="v")
    def Get(self, interface, name):
        if interface == PORTAL and name == "version":
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(PORTAL, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        self.note("CreateSession", options=options)
        path, request = self.request(sender, options)
        token = str(options.get("session_handle_token", "s"))
        session = "%s/session/%s/%s" % (BASE, sender[1:].replace(".", "_"), token)
        if self.mode == "refuse":
            self.answer(request, 2, {})
        else:
            Session(self, self.bus, session)
            self.sessions.add(session)
            self.answer(request, 0, {"session_handle": dbus.String(session)})
        return dbus.ObjectPath(path)

    @dbus.service.method(PORTAL, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender=None):
        self.note("BindShortcuts", session=session, shortcuts=shortcuts)
        path, request = self.request(sender, options)
        result = dbus.Array([], signature="(sa{sv})")
        if self.mode == "bind":
            for shortcut_id, properties in shortcuts:
                trigger = str(properties.get("preferred_trigger", ""))
                result.append(dbus.Struct((shortcut_id, dbus.Dictionary({
                    "description": properties.get("description", ""),
                    "trigger_description": dbus.String("Press " + trigger),
                }, signature="sv"))))
            self.bound[str(session)] = [str(s[0]) for s in shortcuts]
        self.answer(request, 0, {"shortcuts": result})
        return dbus.ObjectPath(path)

    @dbus.service.signal(PORTAL, signature="osta{sv}")
    def Activated(self, session_handle, shortcut_id, timestamp, options):
        pass

    @dbus.service.method("app.orvex.Test", in_signature="s", out_signature="b")
    def Press(self, shortcut_id):
        for session, ids in self.bound.items():
            if session in self.sessions and shortcut_id in ids:
                self.Activated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(0),
                               dbus.Dictionary({}, signature="sv"))
                return True
        return False


class Systemd(dbus.service.Object):
    def __init__(self, bus, portal):
        super().__init__(bus, "/org/freedesktop/systemd1")
        self.portal = portal

    @dbus.service.method("org.freedesktop.systemd1.Manager", in_signature="ssa(sv)a(sa(sv))",
                         out_signature="o")
    def StartTransientUnit(self, name, mode, properties, auxiliary):
        self.portal.note("StartTransientUnit", name=name, mode=mode,
                         properties={str(k): v for k, v in properties})
        return dbus.ObjectPath("/org/freedesktop/systemd1/job/1")


def main():
    log, mode = sys.argv[1], sys.argv[2]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True)
    systemd_name = dbus.service.BusName("org.freedesktop.systemd1", bus, do_not_queue=True)
    portal = Portal(bus, log, mode)
    systemd = Systemd(bus, portal)  # noqa: F841 (kept alive by the loop)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name, systemd_name


if __name__ == "__main__":
    main()
