"""The global shortcut through the desktop's GlobalShortcuts portal in a Wayland session, against
a stand-in portal on a private session bus: orvex binds the recorded shortcut, binds again
after it changed, shows the ring when the desktop says the shortcut was pressed, and keeps
running, saying once what it could not do, when the portal refuses or never answers."""

import json
import os
import subprocess
import time

import orvexe2e
from orvexe2e import COMMAND, KEY_SPACE, OPTION, RING, SHIFT


class DesktopShortcutsTest(orvexe2e.E2ETestCase):
    def start_portal(self, mode):
        self.address = orvexe2e.start_session_bus(self)
        self.portal_log = os.path.join(orvexe2e.work_dir(), "portal-%s-%d.log"
                                       % (mode, time.monotonic_ns()))
        python = orvexe2e.python_with("dbus", "gi")
        portal = subprocess.Popen([python, os.path.join(orvexe2e.HERE, "fake_portal.py"),
                                   self.portal_log, mode],
                                  env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address),
                                  stdout=subprocess.PIPE, text=True)
        self.addCleanup(orvexe2e.stop_process, portal)
        self.assertEqual(portal.stdout.readline().strip(), "ready")

    def start_wayland_orvex(self, home=None):
        return self.start_orvex(home or self.new_home(orvexe2e.ring_preferences()),
                                env={"DBUS_SESSION_BUS_ADDRESS": self.address,
                                     "XDG_SESSION_TYPE": "wayland"})

    def portal_calls(self, name=None):
        if not os.path.exists(self.portal_log):
            return []
        with open(self.portal_log) as f:
            calls = [json.loads(line) for line in f]
        return [c for c in calls if name is None or c["call"] == name]

    def press(self, shortcut_id="show-ring"):
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--type=method_call",
                                 "--dest=org.freedesktop.portal.Desktop",
                                 "/org/freedesktop/portal/desktop", "app.orvex.Test.Press",
                                 "string:" + shortcut_id],
                                env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address),
                                capture_output=True, text=True, timeout=10)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("boolean true", result.stdout)

    def wait_ring_at(self, orvex, point):
        frames = orvexe2e.wait_until(lambda: orvex.windows_of_size(RING, RING), timeout=5,
                                     message="the ring window")
        self.assertEqual([f for _, f in frames],
                         [(point[0] - RING // 2, point[1] - RING // 2, RING, RING)])

    def test_binds_the_recorded_shortcut_binds_again_after_a_change_and_shows_the_ring(self):
        self.start_portal("bind")
        home = self.new_home(orvexe2e.ring_preferences())
        orvex = self.start_wayland_orvex(home)
        orvex.wait_for_log(r"the desktop shows the ring on its shortcut Press CTRL\+ALT\+space")
        # Before its first request orvex ran in a unit the portal reads its desktop id from.
        calls = [c["call"] for c in self.portal_calls()]
        self.assertEqual(calls[:3], ["StartTransientUnit", "CreateSession", "BindShortcuts"])
        [unit] = self.portal_calls("StartTransientUnit")
        self.assertEqual(unit["name"], "app-app.orvex.Orvex-%d.scope" % orvex.pid)
        self.assertEqual(unit["properties"]["PIDs"], [orvex.pid])
        [bind] = self.portal_calls("BindShortcuts")
        [[shortcut_id, properties]] = bind["shortcuts"]
        self.assertEqual(shortcut_id, "show-ring")
        self.assertEqual(properties["preferred_trigger"], "CTRL+ALT+space")
        self.assertTrue(properties["description"])

        self.input.move_pointer(600, 300)
        self.press()
        self.wait_ring_at(orvex, (600, 300))
        time.sleep(orvexe2e.FADE + 0.1)
        self.press()  # as the shortcut does: over the ring it hides it
        self.wait_main_ring_gone(orvex)

        # What the recorder stores; the old session goes, a new one binds the new trigger.
        home.update_preferences(GlobalShortcut=orvexe2e.shortcut_archive(KEY_SPACE,
                                                                         COMMAND | SHIFT))
        orvex.wait_for_log(r"on its shortcut Press SHIFT\+CTRL\+space")
        binds = self.portal_calls("BindShortcuts")
        self.assertEqual(len(binds), 2)
        self.assertEqual(binds[1]["shortcuts"][0][1]["preferred_trigger"], "SHIFT+CTRL+space")
        self.assertEqual([c["session"] for c in self.portal_calls("Close")], [bind["session"]])
        self.assertNotEqual(binds[1]["session"], bind["session"])

        self.input.move_pointer(300, 450)
        self.press()
        self.wait_ring_at(orvex, (300, 450))
        self.assertTrue(orvex.running())

    def test_a_portal_that_refuses_or_never_answers_leaves_orvex_working(self):
        cases = [
            ("refuse", r"cannot bind the shortcut through the desktop: the desktop refused"),
            ("empty", r"cannot bind the shortcut through the desktop: the desktop bound nothing"),
            ("silent", r"cannot bind the shortcut through the desktop: no shortcut session "
                       r"from the desktop: the portal did not answer"),
        ]
        for mode, says in cases:
            with self.subTest(mode=mode):
                self.start_portal(mode)
                orvex = self.start_wayland_orvex()
                # Meanwhile, and after it, the event loop runs: the command is served.
                self.input.move_pointer(500, 350)
                shown = orvex.run_again("--show-ring")
                self.assertEqual(shown.returncode, 0, shown.stderr)
                self.wait_ring_at(orvex, (500, 350))
                orvex.wait_for_log(says, timeout=20)
                self.assertEqual(len(self.portal_calls("CreateSession")), 1)
                log = orvex.log()
                self.assertEqual(log.count("cannot bind the shortcut through the desktop"), 1)
                self.assertIn("orvex --show-ring bound in the desktop's keyboard settings", log)
                self.assertTrue(orvex.running())
                orvex.stop()

    def test_without_a_portal_orvex_says_which_command_to_bind(self):
        self.address = orvexe2e.start_session_bus(self)
        orvex = self.start_wayland_orvex()
        orvex.wait_for_log(r"cannot bind the shortcut through the desktop: the desktop offers "
                           r"no shortcut portal .*orvex --show-ring bound in the desktop")
        self.assertTrue(orvex.running())


if __name__ == "__main__":
    orvexe2e.main()
