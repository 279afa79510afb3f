"""The activation triggers as a user meets them: the global shortcut written to the
preferences file and moved by a change while orvex runs, the pointer circle, the extra mouse
button, and the hide request on every release of the left button. A trigger is proved by the
ring window it shows; one that must not fire, by a later event that orvex handled after it
(its log line comes after everything sent before), with no show request and no ring between.
Requests are also logged ("show request ShowEventShortcut", "show request ShowEventTrackpad",
"hide request") when the tests turn the per-event lines on."""

import math
import os
import plistlib
import re
import subprocess
import time

import orvexe2e
from orvexe2e import COMMAND, OPTION, RING, SHIFT, SHORTCUT, shortcut_archive

KVK_R = 0x0F
KVK_T = 0x11

SHOW = r"show request ShowEvent"
POINTER_SHOW = r"show request ShowEventTrackpad"
EVENT_LINES = {"QT_LOGGING_RULES": "orvex.events.debug=true"}


def focused_window(display):
    """The window that has the X input focus."""
    out = subprocess.run(["xdotool", "getwindowfocus", "-f"], capture_output=True, text=True,
                         env=dict(os.environ, DISPLAY=display)).stdout
    return int(out) if out.strip().isdigit() else None


class TriggersTest(orvexe2e.E2ETestCase):
    def new_home(self, preferences=None):
        """A user with one kept link, so that the ring has a cell and Escape hides it."""
        home = super().new_home(orvexe2e.ring_preferences(**(preferences or {})))
        home.write_items([{"class": "LinkMenuItem", "name": "Docs", "imageKey": "",
                           "url": "https://docs.example/"}])
        return home

    def start_with(self, **preferences):
        return self.start_orvex(self.new_home(preferences), env=EVENT_LINES)

    def assert_ring_shows(self, orvex):
        """The ring window appears and takes the keyboard; Escape hides it again."""
        window = orvexe2e.wait_until(lambda: orvex.windows_of_size(RING, RING), timeout=5,
                                     message="the ring window")[0][0]
        orvexe2e.wait_until(lambda: focused_window(self.display) == window, timeout=5,
                            message="the ring to have the keyboard")
        self.input.key("Escape")
        self.wait_main_ring_gone(orvex)

    def assert_nothing_shown(self, orvex, since):
        """A left release orvex handles after everything sent before it: by its hide request,
        a show request for what came earlier would have been logged."""
        self.input.click(1, at=(5, 5))
        orvex.wait_for_log(r"hide request", since=since)
        self.assertNotRegex(orvex.log()[since:], SHOW)
        self.assertFalse(orvex.windows_of_size(RING, RING))

    def draw_circle(self, clockwise, radius=60, seconds=0.8):
        """Relative XTest moves round a circle, as a hand draws it; y grows downwards."""
        self.input.move_pointer(640, 400 + radius)
        x, y = 0.0, float(radius)
        start = time.monotonic()
        while True:
            t = time.monotonic() - start
            if t > seconds * 1.15:
                break
            a = 2 * math.pi * t / seconds
            if not clockwise:
                a = -a
            # Start at the bottom and turn: clockwise on the screen goes left first.
            nx, ny = -radius * math.sin(a), radius * math.cos(a)
            dx, dy = round(nx - x), round(ny - y)
            if dx or dy:
                self.input.move_pointer_relative(dx, dy)
                x, y = x + dx, y + dy
            time.sleep(0.01)

    def test_the_shortcut_shows_the_ring_and_follows_the_preference(self):
        home = self.new_home(dict(
            gestureSettings=-1, GlobalShortcut=shortcut_archive(KVK_R, COMMAND | OPTION)))
        orvex = self.start_orvex(home, env=EVENT_LINES)
        orvex.wait_for_log(r"global shortcut Ctrl\+Alt\+R registered")
        self.input.key("ctrl+alt+r")
        self.assert_ring_shows(orvex)

        # Changed while orvex runs: the grab moves to the new chord. The old chord, pressed
        # first, shows nothing: one show request only, for the new one.
        home.update_preferences(GlobalShortcut=shortcut_archive(KVK_T, COMMAND | SHIFT))
        orvex.wait_for_log(r"global shortcut Ctrl\+Shift\+T registered")
        since = orvex.log_size()
        self.input.key("ctrl+alt+r")
        self.input.key("ctrl+shift+t")
        self.assert_ring_shows(orvex)
        self.assertEqual(len(re.findall(SHOW, orvex.log()[since:])), 1)

    def test_a_cleared_shortcut_grabs_nothing(self):
        home = self.new_home(dict(GlobalShortcut=shortcut_archive(KVK_R, COMMAND | OPTION)))
        orvex = self.start_orvex(home, env=EVENT_LINES)
        orvex.wait_for_log(r"global shortcut Ctrl\+Alt\+R registered")
        home.update_preferences(GlobalShortcut=plistlib.dumps({
            "$archiver": "NSKeyedArchiver", "$version": 100000,
            "$top": {"root": plistlib.UID(0)}, "$objects": ["$null"]}, fmt=plistlib.FMT_BINARY))
        orvex.wait_for_log(r"GlobalShortcut: no shortcut stored")
        since = orvex.log_size()
        self.input.key("ctrl+alt+r")
        self.assert_nothing_shown(orvex, since)

    def test_a_clockwise_circle_shows_the_ring_and_a_counter_clockwise_one_does_not(self):
        orvex = self.start_with(gestureSettings=5)
        since = orvex.log_size()
        self.draw_circle(clockwise=False)
        self.assert_nothing_shown(orvex, since)
        time.sleep(1.1)  # let the counter-clockwise samples age out
        since = orvex.log_size()
        self.draw_circle(clockwise=True)
        orvex.wait_for_log(POINTER_SHOW, since=since, timeout=3)
        self.assert_ring_shows(orvex)

    def test_the_side_button_shows_the_ring_and_the_middle_button_does_not(self):
        orvex = self.start_with(gestureSettings=7)
        since = orvex.log_size()
        self.input.click(2)
        orvex.wait_for_log(r"(?m)^(orvex\.events: )?2$", since=since)
        self.assert_nothing_shown(orvex, since)
        self.input.click(8)
        self.assert_ring_shows(orvex)

    def test_a_left_release_anywhere_posts_a_hide_request(self):
        orvex = self.start_with(gestureSettings=-1)
        for at in ((5, 5), (1200, 760)):
            since = orvex.log_size()
            self.input.click(1, at=at)
            orvex.wait_for_log(r"hide request", since=since)

    def test_per_event_lines_are_off_unless_turned_on(self):
        orvex = self.start_orvex(self.new_home({"gestureSettings": -1}))
        since = orvex.log_size()
        self.input.click(1, at=(5, 5))
        # The shortcut after the click: by the time its ring shows, the click was handled.
        self.input.key(SHORTCUT)
        self.assert_ring_shows(orvex)
        self.assertNotRegex(orvex.log()[since:], r"hide request|show request")

    def test_without_the_circle_trigger_motion_is_not_listened_to(self):
        orvex = self.start_with(gestureSettings=1)
        since = orvex.log_size()
        self.draw_circle(clockwise=True)
        self.assert_nothing_shown(orvex, since)


if __name__ == "__main__":
    orvexe2e.main()
