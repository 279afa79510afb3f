"""The activation triggers as a user meets them: the global shortcut written to the
preferences file and moved by a change while orvex runs, the pointer circle, the extra mouse
button, and the hide request on every release of the left button. Requests are observed in
orvex's log ("show request ShowEventShortcut", "show request ShowEventTrackpad",
"hide request"), whose per-event lines the tests turn on."""

import math
import plistlib
import time

import orvexe2e
from orvexe2e import COMMAND, OPTION, SHIFT, shortcut_archive

KVK_R = 0x0F
KVK_T = 0x11

SHORTCUT_SHOW = r"show request ShowEventShortcut"
POINTER_SHOW = r"show request ShowEventTrackpad"
EVENT_LINES = {"QT_LOGGING_RULES": "orvex.events.debug=true"}


class TriggersTest(orvexe2e.E2ETestCase):
    def start_with(self, **preferences):
        preferences.setdefault("launchedBefore", True)
        return self.start_orvex(self.new_home(preferences), env=EVENT_LINES)

    def assert_no_log(self, orvex, pattern, since, wait=1.0):
        time.sleep(wait)
        self.assertNotRegex(orvex.log()[since:], pattern)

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

    def test_the_shortcut_posts_a_show_request_and_follows_the_preference(self):
        home = self.new_home({"launchedBefore": True, "gestureSettings": -1,
                              "GlobalShortcut": shortcut_archive(KVK_R, COMMAND | OPTION)})
        orvex = self.start_orvex(home, env=EVENT_LINES)
        orvex.wait_for_log(r"global shortcut Ctrl\+Alt\+R registered")
        since = orvex.log_size()
        self.input.key("ctrl+alt+r")
        orvex.wait_for_log(SHORTCUT_SHOW, since=since)

        # Changed while orvex runs: the grab moves to the new chord.
        home.update_preferences(GlobalShortcut=shortcut_archive(KVK_T, COMMAND | SHIFT))
        orvex.wait_for_log(r"global shortcut Ctrl\+Shift\+T registered", since=since)
        since = orvex.log_size()
        self.input.key("ctrl+alt+r")
        self.assert_no_log(orvex, SHORTCUT_SHOW, since, wait=0.5)
        self.input.key("ctrl+shift+t")
        orvex.wait_for_log(SHORTCUT_SHOW, since=since)

    def test_a_cleared_shortcut_grabs_nothing(self):
        home = self.new_home({"launchedBefore": True,
                              "GlobalShortcut": shortcut_archive(KVK_R, COMMAND | OPTION)})
        orvex = self.start_orvex(home, env=EVENT_LINES)
        orvex.wait_for_log(r"global shortcut Ctrl\+Alt\+R registered")
        home.update_preferences(GlobalShortcut=plistlib.dumps({
            "$archiver": "NSKeyedArchiver", "$version": 100000,
            "$top": {"root": plistlib.UID(0)}, "$objects": ["$null"]}, fmt=plistlib.FMT_BINARY))
        orvex.wait_for_log(r"GlobalShortcut: no shortcut stored")
        since = orvex.log_size()
        self.input.key("ctrl+alt+r")
        self.assert_no_log(orvex, SHORTCUT_SHOW, since, wait=0.5)

    def test_a_clockwise_circle_posts_and_a_counter_clockwise_one_does_not(self):
        orvex = self.start_with(gestureSettings=5)
        since = orvex.log_size()
        self.draw_circle(clockwise=False)
        self.assert_no_log(orvex, POINTER_SHOW, since, wait=0.3)
        time.sleep(1.1)  # let the counter-clockwise samples age out
        since = orvex.log_size()
        self.draw_circle(clockwise=True)
        orvex.wait_for_log(POINTER_SHOW, since=since, timeout=3)

    def test_the_side_button_posts_and_the_middle_button_does_not(self):
        orvex = self.start_with(gestureSettings=7)
        since = orvex.log_size()
        self.input.click(2)
        orvex.wait_for_log(r"(?m)^(orvex\.events: )?2$", since=since)
        self.assert_no_log(orvex, POINTER_SHOW, since, wait=0.5)
        since = orvex.log_size()
        self.input.click(8)
        orvex.wait_for_log(POINTER_SHOW, since=since)

    def test_a_left_release_anywhere_posts_a_hide_request(self):
        orvex = self.start_with(gestureSettings=-1)
        for at in ((5, 5), (1200, 760)):
            since = orvex.log_size()
            self.input.click(1, at=at)
            orvex.wait_for_log(r"hide request", since=since)

    def test_per_event_lines_are_off_unless_turned_on(self):
        orvex = self.start_orvex(self.new_home({"launchedBefore": True, "gestureSettings": -1}))
        since = orvex.log_size()
        self.input.click(1, at=(5, 5))
        self.assert_no_log(orvex, r"hide request", since, wait=0.5)

    def test_without_the_circle_trigger_motion_is_not_listened_to(self):
        orvex = self.start_with(gestureSettings=1)
        since = orvex.log_size()
        self.draw_circle(clockwise=True)
        self.assert_no_log(orvex, POINTER_SHOW, since, wait=0.3)


if __name__ == "__main__":
    orvexe2e.main()
