"""The settings window as a user meets it: it opens by itself on the first launch only, in
the window manager's frame alone and at a fixed size; Tab reaches the recorder and the tint
swatch; the shortcut recorder takes a chord typed through XTest and that chord then shows the
ring, a chord another X client holds is refused with the alert, the tint picker (with its
drawn edge) changes the ring's tint, the help clip plays beside the gesture choice, a web site
that no browser opens is reported, and the blacklist window adds an application found by
searching the installed ones, showing it by name. Screenshots of the settings window, the
recorder while recording, the alert, the picker, the clip and the blacklist window are kept
in the work directory for people to look at."""

import os
import plistlib
import re
import shutil
import subprocess
import time

import orvexe2e
from orvexe2e import COMMAND, OPTION, RING

SETTINGS_TITLE = "^Orvex Settings$"
KVK_ANSI_K = 0x28
KVK_ANSI_G = 0x05
WHITE = (255, 255, 255)
BLUE_SWATCH = (50, 120, 220)
FULL_BLOCKS = "\u2588" * 6  # a name that reads as one solid bar wherever it is drawn
FINGER = (226, 184, 150)  # the skin of the help clip's fingers


def screenshot_dir():
    path = os.path.join(orvexe2e.work_dir(), "screenshots")
    os.makedirs(path, exist_ok=True)
    return path


class Image:
    """A window's or the screen's pixels, read through ImageMagick as a binary PPM."""

    def __init__(self, display, window="root"):
        data = subprocess.run(["import", "-display", display, "-window", str(window), "-depth", "8",
                               "ppm:-"],
                              capture_output=True, check=True).stdout
        # P6 <width> <height> <max>\n<pixels>
        header, rest = [], data
        while len(header) < 4:
            rest = rest.lstrip()
            if rest.startswith(b"#"):
                rest = rest.split(b"\n", 1)[1]
                continue
            token, rest = rest.split(None, 1) if len(header) < 3 else rest.split(b"\n", 1)
            header.append(token)
        self.width, self.height = int(header[1]), int(header[2])
        self.pixels = rest[:self.width * self.height * 3]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def runs(self, colour, min_length, max_length=None):
        """(y, x_start, length) of every horizontal run of exactly that colour."""
        pattern = re.compile(b"(?:" + re.escape(bytes(colour)) + b"){%d,}" % min_length)
        stride = self.width * 3
        found = []
        for y in range(self.height):
            row = self.pixels[y * stride:(y + 1) * stride]
            for m in pattern.finditer(row):
                start = -(-m.start() // 3)  # the first whole pixel of the match
                length = (m.end() - start * 3) // 3
                if length >= min_length and (max_length is None or length <= max_length):
                    found.append((y, start, length))
        return found

    def count_near(self, colour, tolerance):
        """How many pixels lie within tolerance of a colour in every channel."""
        r0, g0, b0 = colour
        p = self.pixels
        return sum(1 for i in range(0, len(p) - 2, 3)
                   if abs(p[i] - r0) <= tolerance and abs(p[i + 1] - g0) <= tolerance
                   and abs(p[i + 2] - b0) <= tolerance)

    def longest_dark_run(self, darker_than=60):
        """The longest horizontal run of pixels whose every channel is below darker_than."""
        longest = 0
        for y in range(self.height):
            run = 0
            for x in range(self.width):
                if max(self.at(x, y)) < darker_than:
                    run += 1
                    longest = max(longest, run)
                else:
                    run = 0
        return longest

    def blob_centre(self, colour, min_length, max_length=None, min_rows=8):
        """The centre of the first field of one colour: runs stacked on at least min_rows
        consecutive rows, starting within a few pixels of each other."""
        stacks = []  # [first_y, last_y, x, widest_x, widest_length]
        for y, x, length in self.runs(colour, min_length, max_length):
            for stack in stacks:
                if stack[1] == y - 1 and abs(stack[2] - x) <= 4:
                    stack[1] = y
                    if length > stack[4]:
                        stack[3], stack[4] = x, length
                    break
            else:
                stacks.append([y, y, x, x, length])
        for first, last, _, x, length in stacks:
            if last - first + 1 >= min_rows:
                return (x + length // 2, (first + last) // 2)
        return None


class KeyGrabber:
    """Another X client holding a key combination on the root window, as a desktop's own
    shortcut daemon would."""

    GRAB_MODE_ASYNC = 1

    def __init__(self, display, keysym, modifiers):
        self.x11 = orvexe2e.xlib().x11
        x = self.x11
        self.dpy = x.XOpenDisplay(display.encode())
        root = x.XDefaultRootWindow(self.dpy)
        code = x.XKeysymToKeycode(self.dpy, x.XStringToKeysym(keysym.encode()))
        lock, numlock = 0x2, 0x10
        for extra in (0, lock, numlock, lock | numlock):
            x.XGrabKey(self.dpy, code, modifiers | extra, root, 1, self.GRAB_MODE_ASYNC,
                       self.GRAB_MODE_ASYNC)
        x.XSync(self.dpy, 0)

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None


def stored_shortcut(home):
    prefs = home.read_preferences() or {}
    data = prefs.get("GlobalShortcut")
    if not data:
        return None
    archive = plistlib.loads(data)
    root = archive["$objects"][archive["$top"]["root"].data]
    if not isinstance(root, dict):
        return None
    return root["KeyCode"], root["ModifierFlags"]


class SettingsWindowTest(orvexe2e.E2ETestCase):
    def settings_window(self, orvex, timeout=10.0):
        # By name alone: xdotool matches a name OR a PID when given both.
        return orvexe2e.wait_for_window(self.display, timeout=timeout, name=SETTINGS_TITLE)

    def save_window(self, window, name):
        path = os.path.join(screenshot_dir(), name)
        subprocess.run(["import", "-display", self.display, "-window", str(window), path],
                       capture_output=True)
        return path

    def recorder_field(self, window):
        """The recorder field's centre and right edge in the window: its one wide white field."""
        image = Image(self.display, window)
        centre = image.blob_centre(WHITE, 120, min_rows=4)
        self.assertIsNotNone(centre, "no recorder field in the settings window")
        right = max(x + length for y, x, length in image.runs(WHITE, 120) if y == centre[1])
        return centre, right

    def recorder_centre(self, window):
        """Where the recorder field is: the one wide white field of the window."""
        x, y, _, _ = orvexe2e.window_geometry(self.display, window)
        image = Image(self.display, window)
        centre = image.blob_centre(WHITE, 120, min_rows=4)
        self.assertIsNotNone(centre, "no recorder field in the settings window")
        # The left part of the title area, away from the button at the right end.
        return x + centre[0] - 60, y + centre[1]

    def wait_until_active(self, window):
        """Keys typed now reach the window: the window manager has made it active."""
        orvexe2e.wait_until(lambda: orvexe2e.active_window(self.display) == window,
                            timeout=5, message="the settings window to be active")

    def open_with_settings(self, preferences=None):
        home = self.new_home(preferences)
        orvex = self.start_orvex(home)
        window = self.settings_window(orvex)
        time.sleep(0.5)  # mapped and painted
        return home, orvex, window

    def start_recording(self, window):
        at = self.recorder_centre(window)
        self.input.click(at=at)
        time.sleep(0.3)
        return at

    def test_settings_window_opens_on_the_first_launch_only(self):
        home, orvex, window = self.open_with_settings()
        prefs = orvexe2e.wait_until(home.read_preferences, message="the preferences file")
        self.assertIs(prefs.get("launchedBefore"), True)
        self.save_window(window, "settings-window.png")
        x, y, width, height = orvexe2e.window_geometry(self.display, window)
        self.assertGreater(width, 300)
        self.assertGreater(height, 300)
        self.assertEqual(orvex.stop(), 0)

        # The second launch: its ring, shown on the shortcut, comes after whatever the launch
        # showed, and no settings window came before it.
        home.update_preferences(**orvexe2e.ring_preferences())
        home.write_items([{"class": "LinkMenuItem", "name": "Docs", "imageKey": "",
                           "url": "https://docs.example/"}])
        again = self.start_orvex(home)
        self.show_main_ring(again)
        self.assertTrue(again.running())
        self.assertEqual(orvexe2e.find_windows(self.display, name=SETTINGS_TITLE), [])

    def test_one_frame_a_fixed_size_and_tab_reaches_the_recorder_and_the_swatch(self):
        home, orvex, window = self.open_with_settings()
        hints = orvexe2e.window_property(self.display, window, "WM_NORMAL_HINTS") or ""
        minimum = re.search(r"minimum size: (\d+) by (\d+)", hints)
        maximum = re.search(r"maximum size: (\d+) by (\d+)", hints)
        self.assertTrue(minimum and maximum, hints)
        self.assertEqual(minimum.groups(), maximum.groups())
        _, _, width, height = orvexe2e.window_geometry(self.display, window)
        self.assertEqual((str(width), str(height)), minimum.groups())

        # The first launch puts the focus in the recorder. In the window's order, the tint
        # swatch is nine stops on: the gesture and its help button, ring size, position,
        # titles, running apps, swift mode and its information button lie between.
        x, y, w, h = orvexe2e.window_geometry(self.display, window)
        self.input.click(at=(x + w // 2, y + 3))  # the window's edge: the focus stays put
        self.wait_until_active(window)
        for _ in range(9):
            self.input.key("Tab")
        self.input.key("space")
        orvexe2e.wait_until(lambda: Image(self.display).blob_centre(BLUE_SWATCH, 10),
                            timeout=5, message="the tint picker opened from the keyboard")
        self.input.key("Escape")
        orvexe2e.wait_until(lambda: not Image(self.display).blob_centre(BLUE_SWATCH, 10),
                            timeout=5, message="the picker to close")
        self.wait_until_active(window)
        for _ in range(9):
            self.input.key("shift+Tab")
        self.input.key("space")
        time.sleep(0.3)
        self.input.key("ctrl+alt+k")
        orvexe2e.wait_until(lambda: stored_shortcut(home) == (KVK_ANSI_K, COMMAND | OPTION),
                            message="a chord recorded after reaching the recorder with Tab")

    def test_recorded_chord_is_stored_and_shows_the_ring(self):
        home, orvex, window = self.open_with_settings()
        self.assertIsNone(stored_shortcut(home))
        self.start_recording(window)
        self.input.key_down("ctrl")
        self.input.key_down("alt")
        time.sleep(0.3)
        self.save_window(window, "recorder-recording.png")
        self.input.key_down("k")
        self.input.key_up("k")
        self.input.key_up("alt")
        self.input.key_up("ctrl")
        orvexe2e.wait_until(lambda: stored_shortcut(home) == (KVK_ANSI_K, COMMAND | OPTION),
                            message="GlobalShortcut to hold Ctrl+Alt+K")

        # The chord now reaches orvex from anywhere, once grabbed: the ring follows. The log
        # names it as the recorder showed it.
        if "no hot-key service" in orvex.log():
            self.skipTest("this build has no global hot-key service yet")
        orvex.wait_for_log(r"global shortcut Ctrl\+Alt\+K registered")
        self.input.move_pointer(640, 400)
        self.input.key("ctrl+alt+k")

        def ring_shown():
            for w in orvex.windows():
                if orvexe2e.window_geometry(self.display, w)[2:] == (RING, RING):
                    return True
            return False
        orvexe2e.wait_until(ring_shown, timeout=5, message="the ring after the new shortcut")

    def test_a_key_a_us_keyboard_lacks_is_recorded_with_its_keysym_and_shows_the_ring(self):
        env = dict(os.environ, DISPLAY=self.display)
        if not shutil.which("setxkbmap"):
            self.skipTest("no setxkbmap (x11-xkb-utils)")
        subprocess.run(["setxkbmap", "de"], env=env, check=True)
        self.addCleanup(subprocess.run, ["setxkbmap", "us"], env=env)
        home, orvex, window = self.open_with_settings()
        self.start_recording(window)
        # xdotool reads the keyboard afresh; Ö is where a US keyboard has ";".
        subprocess.run(["xdotool", "key", "ctrl+alt+odiaeresis"], env=env, check=True)

        def stored():
            prefs = home.read_preferences() or {}
            if not prefs.get("GlobalShortcut"):
                return None
            archive = plistlib.loads(prefs["GlobalShortcut"])
            root = archive["$objects"][archive["$top"]["root"].data]
            return (root.get("KeyCode"), root.get("ModifierFlags"), root.get("KeySym")) \
                if isinstance(root, dict) else None
        # No US key code (an older orvex reads no key), the keysym beside it.
        orvexe2e.wait_until(lambda: stored() == (-1, COMMAND | OPTION, 0xf6),
                            message="GlobalShortcut to hold Ctrl+Alt+\u00d6 (it is %r)"
                                    % (stored(),))
        orvex.wait_for_log("global shortcut Ctrl\\+Alt\\+\u00d6 registered")
        self.input.move_pointer(640, 400)
        subprocess.run(["xdotool", "key", "ctrl+alt+odiaeresis"], env=env, check=True)

        def ring_shown():
            return any(orvexe2e.window_geometry(self.display, w)[2:] == (RING, RING)
                       for w in orvex.windows())
        orvexe2e.wait_until(ring_shown, timeout=5, message="the ring after Ctrl+Alt+\u00d6")

    def test_chord_grabbed_by_another_client_is_refused_with_the_alert(self):
        grabber = KeyGrabber(self.display, "g", 0x4 | 0x8)  # Control | Mod1 (Alt)
        self.addCleanup(grabber.close)
        home, orvex, window = self.open_with_settings()
        if "no hot-key service" in orvex.log():
            self.skipTest("this build has no global hot-key service yet")
        self.start_recording(window)
        self.input.key("ctrl+alt+g")
        alert = orvexe2e.wait_for_window(self.display, name="^Orvex$", timeout=5)
        self.save_window(alert, "shortcut-taken-alert.png")
        self.assertIsNone(stored_shortcut(home))
        self.input.key("Return")
        orvexe2e.wait_for_no_window(self.display, name="^Orvex$", timeout=5)
        self.assertIsNone(stored_shortcut(home))
        # Recording went on: a free chord is still taken.
        self.input.key("ctrl+alt+k")
        orvexe2e.wait_until(lambda: stored_shortcut(home) == (KVK_ANSI_K, COMMAND | OPTION),
                            message="the free chord after the alert")

    def test_choosing_a_tint_changes_the_window_tint_colour(self):
        home, orvex, window = self.open_with_settings()
        self.assertNotIn("windowTintColor", home.read_preferences() or {})
        x, y, _, _ = orvexe2e.window_geometry(self.display, window)
        image = Image(self.display, window)
        # The tint swatch: a round white field, about 20 pixels across (white is the default).
        swatch = image.blob_centre(WHITE, 17, 21)
        self.assertIsNotNone(swatch, "no tint swatch")
        self.input.click(at=(x + swatch[0], y + swatch[1]))

        def blue_swatch():
            return Image(self.display).blob_centre(BLUE_SWATCH, 10)
        target = orvexe2e.wait_until(blue_swatch, timeout=5, message="the tint picker")
        self.save_window("root", "tint-picker.png")
        # The picker has no window-manager frame: it draws its edge, darker than inside it.
        popovers = [g for w in orvex.windows() if w != window
                    for g in [orvexe2e.window_geometry(self.display, w)]
                    if g[0] <= target[0] < g[0] + g[2] and g[1] <= target[1] < g[1] + g[3]]
        self.assertTrue(popovers, "no window round the picker")
        px, py, pw, ph = popovers[0]
        screen = Image(self.display)
        inside = screen.at(px + 3, py + ph // 2)
        for edge in ((px, py + ph // 2), (px + pw - 1, py + ph // 2), (px + pw // 2, py),
                     (px + pw // 2, py + ph - 1)):
            colour = screen.at(*edge)
            self.assertLess(sum(colour), sum(inside) - 90, "no edge at %r: %r" % (edge, colour))
        self.input.click(at=target)
        orvexe2e.wait_until(lambda: "windowTintColor" in (home.read_preferences() or {}),
                            message="windowTintColor to be written")
        orvexe2e.wait_until(lambda: Image(self.display, window).at(*swatch) == BLUE_SWATCH,
                            timeout=5, message="the swatch to turn blue")

    def test_help_video_plays_beside_the_gesture_choice_and_closes(self):
        home, orvex, window = self.open_with_settings()

        def mapped(name):
            with open("/proc/%d/maps" % orvex.pid) as f:
                return name in f.read()
        # Qt Multimedia and its sound libraries come with the first help click, not before.
        self.assertFalse(mapped("libQt6Multimedia"))
        x, y, _, _ = orvexe2e.window_geometry(self.display, window)
        (cx, cy), right = self.recorder_field(window)
        # The help button ends the gesture row, below the right end of the recorder.
        row_height = 31
        self.input.click(at=(x + right - 10, y + cy + row_height))

        def clip_shown():
            return Image(self.display).count_near(FINGER, 24) > 2000
        orvexe2e.wait_until(clip_shown, timeout=8, message="the help clip's fingers")
        self.assertTrue(mapped("libQt6Multimedia"))
        self.save_window("root", "help-video.png")
        self.input.click(at=(20, 20))  # anywhere else closes it
        orvexe2e.wait_until(lambda: not clip_shown(), timeout=5, message="the clip to close")
        self.assertTrue(orvex.running())

    def test_a_web_site_no_browser_opens_is_reported(self):
        # No browser is installed here, so nothing handles https.
        home, orvex, window = self.open_with_settings({"websiteAddress": "https://example.org/"})
        x, y, w, h = orvexe2e.window_geometry(self.display, window)
        self.input.click(at=(x + w // 2, y + 3))
        self.wait_until_active(window)
        self.input.key("alt+w")
        alert = orvexe2e.wait_for_window(self.display, name="^Orvex$", timeout=5)
        self.save_window(alert, "website-alert.png")
        self.input.key("Return")
        orvexe2e.wait_for_no_window(self.display, name="^Orvex$", timeout=5)
        self.assertTrue(orvex.running())

    def open_blacklist(self, window):
        x, y, w, h = orvexe2e.window_geometry(self.display, window)
        self.input.click(at=(x + w // 2, y + 3))  # give the window the focus
        self.wait_until_active(window)
        self.input.key("alt+b")
        blacklist = orvexe2e.wait_for_window(self.display, name="^Blacklist$", timeout=5)
        time.sleep(0.4)
        return blacklist

    def click_add(self, blacklist):
        bx, by, bw, bh = orvexe2e.window_geometry(self.display, blacklist)
        # The add button sits in the bottom left corner.
        self.input.click(at=(bx + 25, by + bh - 22))
        chooser = orvexe2e.wait_for_window(self.display, name="^Orvex$", timeout=5)
        time.sleep(0.4)
        return chooser

    def type_text(self, text):
        for key in text:
            key = "shift+" + key.lower() if key.isupper() else key
            self.input.key({".": "period", "-": "minus", " ": "space"}.get(key, key))

    def test_blacklist_window_adds_an_application_found_by_searching(self):
        home = self.new_home()
        # Sorted last among the installed applications, so only the search picks it.
        applications = os.path.join(home.data, "applications")
        os.makedirs(applications, exist_ok=True)
        entry = os.path.join(applications, "zz-probe-app.desktop")
        orvexe2e.write_desktop_entry(entry, "Zulu Probe " + FULL_BLOCKS, "true")
        orvex = self.start_orvex(home)
        window = self.settings_window(orvex)
        time.sleep(0.5)
        blacklist = self.open_blacklist(window)
        table_before = Image(self.display, blacklist)
        self.click_add(blacklist)
        self.type_text("zulu")
        self.save_window("root", "application-chooser.png")
        self.input.key("Return")
        orvexe2e.wait_until(
            lambda: (home.read_preferences() or {}).get("blacklistedApps") == [entry],
            timeout=5, message="the chosen application on the blacklist")
        orvexe2e.wait_for_no_window(self.display, name="^Orvex$", timeout=5)
        time.sleep(0.3)
        self.save_window(blacklist, "blacklist-window.png")
        # The row shows the entry's Name, whose blocks draw one long solid run of the text's
        # colour; the file name "zz-probe-app.desktop" would draw none.
        self.assertLess(table_before.longest_dark_run(), 20)
        self.assertGreater(Image(self.display, blacklist).longest_dark_run(), 40,
                           "the table does not show the application's name")

        # "Other…" leads to the file dialog, which starts beside orvex's own entry.
        chooser = self.click_add(blacklist)
        self.input.key("alt+o")
        orvexe2e.wait_until(
            lambda: [w for w in orvexe2e.find_windows(self.display, name="^Orvex$")
                     if w != chooser], timeout=5, message="the file dialog after the chooser")
        time.sleep(0.4)
        self.type_text("app.orvex.Orvex.desktop")
        self.input.key("Return")
        own = os.path.join(home.data, "applications", "app.orvex.Orvex.desktop")
        orvexe2e.wait_until(
            lambda: (home.read_preferences() or {}).get("blacklistedApps") == [entry, own],
            timeout=5, message="the file dialog's choice on the blacklist")
        orvexe2e.wait_for_no_window(self.display, name="^Orvex$", timeout=5)
        time.sleep(0.3)
        # Escape ends the modal run like the close button; the settings window goes on.
        self.input.key("Escape")
        orvexe2e.wait_for_no_window(self.display, name="^Blacklist$", timeout=5)
        self.assertTrue(orvex.running())
        self.assertTrue(orvexe2e.find_windows(self.display, name=SETTINGS_TITLE))

if __name__ == "__main__":
    orvexe2e.main()
