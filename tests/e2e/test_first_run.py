"""The first minutes with orvex as a new user meets them: the ring on a high-DPI display, a
second launch that brings the settings back, the tray menu, the notice of a trigger that
cannot work here and a left-handed pointer."""

import contextlib
import os
import subprocess
import time

import orvexe2e
from orvexe2e import COMMAND, FADE, KEY_SPACE, OPTION, RING, SHORTCUT, shortcut_archive
from test_settings_window import Image

SETTINGS = "^Orvex Settings$"
NOTICE_COLOUR = (0xa3, 0x3a, 0x00)  # the notice's text beside the trigger pop-up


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
        return self.new_home(orvexe2e.ring_preferences())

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


    def notice_pixels(self, window):
        return Image(self.display, window).count_near(NOTICE_COLOUR, 40)

    def test_the_settings_window_says_when_no_trigger_can_work(self):
        # No touchpad here, and no shortcut on the first launch: the default trigger cannot
        # show the ring.
        orvex = self.start_orvex(self.new_home())
        window = orvexe2e.wait_for_window(self.display, name=SETTINGS, pid=orvex.pid)
        orvexe2e.wait_until(lambda: self.notice_pixels(window) > 20, message="the notice")
        self.assertEqual(orvex.stop(), 0)

        # With a shortcut and no pointer trigger there is nothing to say.
        orvex = self.start_orvex(self.new_home({
            "launchedBefore": True, "gestureSettings": -1,
            "GlobalShortcut": shortcut_archive(KEY_SPACE, COMMAND | OPTION)}))
        self.assertEqual(orvex.run_again().returncode, 0)
        window = orvexe2e.wait_for_window(self.display, name=SETTINGS, pid=orvex.pid)
        time.sleep(0.5)  # painted
        self.assertEqual(self.notice_pixels(window), 0)

    # --- the tray menu ------------------------------------------------------------------

    def test_the_tray_menu_quits(self):
        orvex = self.start_orvex(self.new_home({"launchedBefore": True}))
        since = orvex.log_size()
        self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                    "--height", "24", "--SetDockType", "true"])
        orvex.wait_for_log(r"tray icon ready", since=since, timeout=15)
        icon = orvexe2e.wait_until(lambda: orvex.windows(visible=True),
                                   message="the embedded icon")[0]
        x, y, w, h = orvexe2e.window_geometry(self.display, icon)
        self.input.click(3, at=(x + w // 2, y + h // 2))
        orvexe2e.wait_until(lambda: len(orvex.windows(visible=True)) > 1, message="the menu")
        time.sleep(0.2)
        self.input.key("Up")  # from the bottom: "Quit Orvex"
        self.input.key("Return")
        self.assertEqual(orvex.wait(timeout=10), 0)

    # --- a left-handed pointer ----------------------------------------------------------

    def test_a_left_handed_pointer_hides_the_ring_on_its_left_button(self):
        env = self.display_env()
        subprocess.run(["xmodmap", "-e", "pointer = 3 2 1"], env=env, check=True)
        self.addCleanup(subprocess.run, ["xmodmap", "-e", "pointer = default"], env=env)
        orvex = self.start_orvex(self.ring_home())
        self.input.key("shift")
        self.input.move_pointer(640, 400)
        self.input.key(SHORTCUT)
        orvexe2e.wait_until(lambda: self.geometries(orvex, RING), timeout=5,
                            message="the ring window")
        time.sleep(FADE + 0.1)
        # The physical left button is the right one now: the ring stays.
        self.input.click(1, at=(50, 50))
        time.sleep(0.5)
        self.assertTrue(self.geometries(orvex, RING))
        # The physical right button is the left one: a click beside the ring hides it.
        self.input.click(3, at=(50, 50))
        orvexe2e.wait_until(lambda: not self.geometries(orvex, RING), timeout=5,
                            message="the ring to go")


if __name__ == "__main__":
    orvexe2e.main()
