"""Orvex in the user's language. Under LANG=de_DE.UTF-8 the settings window, the item menu and
an alert read in German over AT-SPI (a private session bus with the accessibility bus, Qt's
bridge on, pyatspi reading); a language Orvex has no translation for keeps every text English
and the log says so."""

import json
import os
import shutil
import subprocess
import sys
import time
import unittest

import orvexe2e
from orvexe2e import RING, cell_centre

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
READER = os.path.join(orvexe2e.HERE, "atspi_tree.py")
GERMAN = {"LANG": "de_DE.UTF-8", "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": ""}


def reader_python():
    for python in (sys.executable, "/usr/bin/python3"):
        if python and subprocess.run([python, "-c", "import pyatspi"],
                                     capture_output=True).returncode == 0:
            return python
    return None


class GermanTest(orvexe2e.E2ETestCase):
    def setUp(self):
        super().setUp()
        self.python = reader_python()
        if not os.access(BUS_LAUNCHER, os.X_OK) or not shutil.which("dbus-daemon"):
            raise unittest.SkipTest("no AT-SPI bus launcher or dbus-daemon (at-spi2-core)")
        if not self.python:
            raise unittest.SkipTest("no pyatspi (python3-pyatspi)")
        # No display for the buses: the launcher would publish its address on the shared
        # display's root window, where every later Qt program would find it.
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

    def names(self):
        out = subprocess.run([self.python, READER, str(self.orvex.pid)], env=self.bus_env,
                             capture_output=True, text=True, timeout=20)
        tree = json.loads(out.stdout) if out.returncode == 0 and out.stdout else []
        return {o.get("name") for o in tree}

    def wait_names(self, wanted, what):
        seen = []

        def present():
            seen[:] = [self.names()]
            return set(wanted) <= seen[0]
        try:
            orvexe2e.wait_until(present, timeout=15, message=what)
        except AssertionError:
            raise AssertionError("%s: %r missing from %r"
                                 % (what, set(wanted) - seen[0], sorted(n for n in seen[0] if n)))

    def test_settings_window_item_menu_and_alert_read_in_german(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1,
                                                       magnifySettings=False,
                                                       launchedBefore=False))
        home.write_items([{"class": "LinkMenuItem", "name": "Debian", "imageKey": "",
                           "url": "https://www.debian.org/"}])
        self.orvex = self.start_orvex(home, env=dict(
            GERMAN, DBUS_SESSION_BUS_ADDRESS=self.bus_env["DBUS_SESSION_BUS_ADDRESS"],
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.orvex.wait_for_log(r"translation in use: .*orvex_de\.qm")
        settings = orvexe2e.wait_for_window(self.display, name="^Orvex-Einstellungen$",
                                            pid=self.orvex.pid)
        self.wait_names(["Tastenkürzel:", "Geste:", "Ringgröße:", "Einträge unter dem Zeiger "
                         "vergrößern", "Importieren …", "Orvex beenden"], "the settings window")
        x, y, w, h = orvexe2e.window_geometry(self.display, settings)
        self.input.click(at=(x + w // 2, y + 3))
        orvexe2e.wait_until(lambda: orvexe2e.active_window(self.display) == settings,
                            timeout=5, message="the settings window to be active")
        self.input.key("ctrl+w")
        orvexe2e.wait_for_no_window(self.display, name="^Orvex-Einstellungen$")
        self.assertTrue(self.orvex.running())

        # The item menu of the one cell: its window is named in German, and "u" picks
        # "Umbenennen", whose alert asks in German.
        _, frame = self.show_main_ring(self.orvex)
        self.input.click(button=3, at=cell_centre(frame, 1, 0))
        orvexe2e.wait_for_window(self.display, name="^Eintragsmen")
        self.input.key("u")
        orvexe2e.wait_for_window(self.display, name="^Eintrag umbenennen$")
        self.wait_names(["Eintrag umbenennen", "Umbenennen", "Abbrechen"], "the rename alert")
        self.input.key("Escape")
        orvexe2e.wait_for_no_window(self.display, name="^Eintrag umbenennen$")
        time.sleep(0.6)  # a right click this soon after the item menu closed only closes it

        # The ring menu beside the cells, and the alert of "New Collection".
        centre = (frame[0] + RING // 2, frame[1] + RING // 2)
        cx, cy = cell_centre(frame, 5, 1)
        self.input.click(button=3, at=(centre[0] + (cx - centre[0]) * 3 // 10,
                                       centre[1] + (cy - centre[1]) * 3 // 10))
        orvexe2e.wait_for_window(self.display, name="^Ringmen")
        # "Neue Sammlung" and "Neues Skript" share their letter: it steps to the first.
        self.input.key("n")
        self.input.key("Return")
        orvexe2e.wait_for_window(self.display, name="^Neue Sammlung$")
        self.wait_names(["Neue Sammlung", "Erstellen", "Abbrechen"], "the name alert")
        self.input.key("Escape")


class FallbackTest(orvexe2e.E2ETestCase):
    def test_a_language_without_a_translation_stays_english(self):
        for language in ("sv_SE.UTF-8", "pt_BR.UTF-8"):
            env = {"LANG": language, "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": ""}
            orvex = self.start_orvex(self.new_home({"launchedBefore": False}), env=env)
            orvex.wait_for_log(r"no translation for %s - the texts stay English"
                               % language.split(".")[0])
            orvexe2e.wait_for_window(self.display, name="^Orvex Settings$", pid=orvex.pid)
            orvex.stop()


if __name__ == "__main__":
    orvexe2e.main()
