"""The main ring as assistive technology reads it over AT-SPI: a private session bus with
the accessibility bus on it, orvex with Qt's bridge on, and pyatspi reading the ring's list,
its cells' names ("running" for a running application), the keyboard highlight as the
focused cell and the close button."""

import json
import os
import shutil
import subprocess
import sys
import time
import unittest

import orvexe2e
from orvexe2e import SHORTCUT

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
READER = os.path.join(orvexe2e.HERE, "atspi_tree.py")
TITLES = ["Probe A", "Probe B"]


def reader_python():
    """A Python that has pyatspi: this one, or the system's."""
    for python in (sys.executable, "/usr/bin/python3"):
        if python and subprocess.run([python, "-c", "import pyatspi"],
                                     capture_output=True).returncode == 0:
            return python
    return None


class RingAccessibilityTest(orvexe2e.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.python = reader_python()
        if not os.access(BUS_LAUNCHER, os.X_OK) or not shutil.which("dbus-daemon"):
            raise unittest.SkipTest("no AT-SPI bus launcher or dbus-daemon (at-spi2-core)")
        if not self.python:
            raise unittest.SkipTest("no pyatspi (python3-pyatspi)")
        # No display for the buses: the launcher would publish its address on the shared
        # display's root window, where every later Qt program would find a dead bus.
        self.bus_env = {k: v for k, v in os.environ.items()
                        if k not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                   env=self.bus_env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(orvexe2e.stop_process, session)
        self.bus_env["DBUS_SESSION_BUS_ADDRESS"] = session.stdout.readline().strip()
        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=self.bus_env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.addCleanup(orvexe2e.stop_process, launcher)

    def read_tree(self):
        out = subprocess.run([self.python, READER, str(self.orvex.pid)], env=self.bus_env,
                             capture_output=True, text=True, timeout=20)
        return json.loads(out.stdout) if out.returncode == 0 and out.stdout else []

    def ring(self):
        """The ring's list and its cells, once the reader sees them."""
        tree = self.read_tree()
        lists = [o for o in tree if o.get("role") == "list" and o.get("name") == "Ring"]
        if not lists:
            return None
        path = lists[0]["path"]
        cells = [o for o in tree if o.get("path", [])[:-1] == path and len(o["path"]) == len(path) + 1]
        return tree, cells

    def test_ring_cells_close_button_and_keyboard_focus(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=2, titleDisplay=0))
        _, records = home.write_probe_applications(TITLES)
        home.write_items(records)
        self.spawn(["xterm", "-T", "ring-a11y-xterm", "-geometry", "40x5+20+600"])
        orvexe2e.wait_for_window(self.display, name="^ring-a11y-xterm$")
        self.orvex = self.start_orvex(home, env={
            "DBUS_SESSION_BUS_ADDRESS": self.bus_env["DBUS_SESSION_BUS_ADDRESS"],
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        # Input during orvex's first exchange with its toolkit, a second after launch, is now
        # and then taken late under load; the keys below are counted one per 0.2 s.
        self.orvex.wait_for_log(r"toolkit is up to date\.", timeout=15)

        self.input.move_pointer(640, 400)
        self.input.key(SHORTCUT)
        tree, cells = orvexe2e.wait_until(
            lambda: (lambda r: r if r and len(r[1]) == 3 else None)(self.ring()),
            timeout=15, message="the ring's three cells over AT-SPI")
        self.assertEqual([c["role"] for c in cells], ["list item"] * 3)
        self.assertEqual([c["name"] for c in cells], TITLES + ["XTerm"])
        self.assertEqual([c["description"] for c in cells], ["", "", "running"])
        buttons = [o for o in tree if o.get("role") == "push button"]
        self.assertEqual([b["name"] for b in buttons], ["Close"])

        # The arrow keys move the focused cell, round the ring.
        seen = []

        def focused():
            started = time.monotonic()
            r = self.ring()
            state = [c.get("focused") for c in r[1]] if r else None
            seen.append((round(time.monotonic() - started, 1), state))
            return state
        for expected in (0, 1, 2, 0):
            self.input.key("Right")
            wanted = [i == expected for i in range(3)]
            seen.clear()
            try:
                orvexe2e.wait_until(lambda: focused() == wanted, timeout=10,
                                    message="cell %d to have the focus" % expected)
            except AssertionError as failure:
                raise AssertionError("%s; the reads, with their seconds: %r"
                                     % (failure, seen)) from None
            time.sleep(0.25)  # the ring takes one key per 0.2 s


if __name__ == "__main__":
    orvexe2e.main()
