"""The first minutes with orvex as a new user meets them: the ring on a high-DPI display, a
second launch that brings the settings back, the tray menu, the notice of a trigger that
cannot work here and a left-handed pointer."""

import contextlib
import os
import subprocess
import time

import orvexe2e
from orvexe2e import COMMAND, KEY_SPACE, OPTION, shortcut_archive
from test_main_ring import FADE, RING, SHORTCUT

SETTINGS = "^Orvex Settings$"


class FirstRunTest(orvexe2e.E2ETestCase):
    def display_env(self):
        return dict(os.environ, DISPLAY=self.display)

    @contextlib.contextmanager
    def x_resources(self, text):
        """Merges X resources (Xft.dpi and such) for one test; the display's own come back
        afterwards, since the display is shared."""
        env = self.display_env()
        before = subprocess.run(["xrdb", "-query"], env=env, capture_output=True,
                                text=True, check=True).stdout
        subprocess.run(["xrdb", "-nocpp", "-merge"], input=text, env=env, text=True,
                       check=True)
        try:
            yield
        finally:
            if before.strip():
                subprocess.run(["xrdb", "-nocpp", "-load"], input=before, env=env, text=True,
                               check=True)
            else:
                subprocess.run(["xprop", "-root", "-remove", "RESOURCE_MANAGER"], env=env,
                               check=True)

    def ring_home(self):
        return self.new_home({
            "launchedBefore": True, "GlobalShortcut": shortcut_archive(KEY_SPACE,
                                                                       COMMAND | OPTION),
            "menuSizeSettings": 1, "menuPositionSettings": 1, "swiftMode": 0,
            "showFinder": False})

    def geometries(self, orvex, side):
        found = []
        for window in orvex.windows():
            try:
                geometry = orvexe2e.window_geometry(self.display, window)
            except KeyError:  # gone between the search and the query
                continue
            if geometry[2:] == (side, side):
                found.append(geometry)
        return found

    # --- the ring at high DPI -----------------------------------------------------------

    def test_the_ring_is_centred_on_the_pointer_at_high_dpi(self):
        # Device pixels: the screen is 1280 x 800, Qt sees 640 x 400 at a scale of 2.
        side = 2 * RING
        cases = [("Xft.dpi: 192\n", {}), ("", {"QT_SCALE_FACTOR": "2"})]
        for resources, env in cases:
            with self.subTest(resources=resources, env=env), self.x_resources(resources):
                orvex = self.start_orvex(self.ring_home(), env=env)
                try:
                    self.input.key("shift")  # the keyboard device's first key may be lost
                    # Centred on the pointer; kept on the screen 10 points (20 pixels) in.
                    for pointer, expected in (((600, 400), (200, 0)), ((1200, 400), (460, 0))):
                        self.input.move_pointer(*pointer)
                        self.input.key(SHORTCUT)
                        x, y, _, _ = orvexe2e.wait_until(
                            lambda: self.geometries(orvex, side), timeout=5,
                            message="the ring window")[0]
                        self.assertEqual((x, y), expected, "pointer at %r" % (pointer,))
                        time.sleep(FADE + 0.1)
                        # Again over the ring: the same point decides that it is inside.
                        self.input.key(SHORTCUT)
                        orvexe2e.wait_until(lambda: not self.geometries(orvex, side),
                                            timeout=5, message="the ring to go")
                finally:
                    orvex.stop()

    # --- the settings window without a tray -----------------------------------------------

    def test_a_second_orvex_shows_the_running_ones_settings_window(self):
        orvex = self.start_orvex(self.new_home({"launchedBefore": True}))
        self.assertEqual(orvexe2e.find_windows(self.display, name=SETTINGS, pid=orvex.pid), [])
        second = orvex.run_again()
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertIn("already running", second.stderr)
        orvexe2e.wait_for_window(self.display, name=SETTINGS, pid=orvex.pid)
        self.assertTrue(orvex.running())


if __name__ == "__main__":
    orvexe2e.main()
