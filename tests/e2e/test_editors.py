"""The link and script editors as a user meets them: opened from the ring's context menu
("Edit"), typed into with the keyboard (xdotool types what the keymap lacks), saved or
discarded, an image dropped on them from another program over XDND, and Orvex quit while one
is open. What changed is read back from menuItems.plist and the image store; the look of the
sheet is checked in screenshots, with and without a compositing manager."""

import os
import subprocess
import time

import orvexe2e
from orvexe2e import FADE, RING, SHORTCUT, cell_centre

MENU_CLOSE = 0.5  # the ring ignores a right click this soon after a menu closed
LINK_SHEET = (480, 136)
SCRIPT_SHEET = (700, 450)
BACKDROP = (0x20, 0x50, 0xa0)  # the colour of the window behind the sheets' corners
WHITE = (255, 255, 255)

SCRIPT = "#!/bin/sh\n# Says hello.\nnotify-send 'Gr\u00fc\u00dfe' \"caf\u00e9\u00a0bar\"\n"
LINK = {"class": "LinkMenuItem", "name": "Docs", "imageKey": "", "url": "https://docs.example/"}
SCRIPT_ITEM = {"class": "AppleScriptMenuItem", "name": "Greeting", "imageKey": "",
               "script": SCRIPT}


# What the tests type beyond the keymap: given keys of their own before orvex starts, so that
# xdotool need not remap a key while orvex reads the keys typed before.
EXTRA_KEYSYMS = ("eacute", "agrave", "endash", "U2603")


class EditorsTest(orvexe2e.E2ETestCase):
    def setUp(self):
        super().setUp()
        self.map_extra_keysyms()
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1,
                                                            magnifySettings=False))
        self.home.write_items([dict(LINK), dict(SCRIPT_ITEM)])

    # --- helpers -------------------------------------------------------------------------

    def xmodmap(self, *args):
        return subprocess.run(["xmodmap", *args], capture_output=True, text=True, check=True,
                              env=dict(os.environ, DISPLAY=self.display)).stdout

    def map_extra_keysyms(self):
        table = self.xmodmap("-pke")
        if all(" %s" % k in table for k in EXTRA_KEYSYMS):
            return
        free = [int(line.split()[1]) for line in table.splitlines()
                if line.startswith("keycode") and not line.split("=", 1)[1].strip()]
        for code, keysym in zip(reversed(free), EXTRA_KEYSYMS):
            self.xmodmap("-e", "keycode %d = %s" % (code, keysym))
            self.addCleanup(self.xmodmap, "-e", "keycode %d =" % code)

    def stored(self):
        return self.home.read_items()

    def stored_bytes(self):
        with open(self.home.items_path, "rb") as f:
            return f.read()

    def ring(self):
        found = self.orvex.windows_of_size(RING, RING)
        return found[0] if found else None

    def sheet(self, size):
        found = self.orvex.windows_of_size(*size)
        return found[0] if found else None

    def show_ring(self):
        return self.show_main_ring(self.orvex)[1]

    def open_editor(self, frame, position, size):
        """Edit from the item's context menu; answers the sheet window and its geometry
        once it has the keyboard."""
        self.input.click(button=3, at=cell_centre(frame, 2, position))
        orvexe2e.wait_until(
            lambda: orvexe2e.find_windows(self.display, name="^Item Menu$"), timeout=5,
            message="the item menu")
        self.input.key("Down")  # "Edit" comes first
        self.input.key("Return")
        window, geometry = orvexe2e.wait_until(lambda: self.sheet(size), timeout=5,
                                               message="the %dx%d sheet" % size)
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == window,
                            message="the sheet to have the keyboard (it is %r)"
                                    % orvexe2e.focus_window(self.display))
        return window, geometry

    def wait_sheet_gone(self, size):
        orvexe2e.wait_until(lambda: self.sheet(size) is None, timeout=5,
                            message="the sheet to close")
        time.sleep(MENU_CLOSE + 0.1)

    def type(self, text):
        """Types text; xdotool maps what the keymap lacks, line breaks are Return keys."""
        for i, line in enumerate(text.split("\n")):
            if i:
                self.input.key("Return")
            if line:
                subprocess.run(["xdotool", "type", "--delay", "40", line], check=True,
                               env=dict(os.environ, DISPLAY=self.display))

    def answer_save_question(self, *keys):
        """Waits for the question an editor closed with changes asks, and answers it."""
        question = orvexe2e.wait_for_window(self.display, name=r"^Save the changes\?$",
                                            timeout=5)
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == question,
                            message="the question to have the keyboard")
        for key in keys:
            self.input.key(key)
        orvexe2e.wait_for_no_window(self.display, name=r"^Save the changes\?$", timeout=5)

    def assert_above_the_ring_and_centred(self, sheet, geometry):
        x, y, w, h = geometry
        width, height = orvexe2e.SCREEN_SIZE
        self.assertLessEqual(abs(x + w / 2 - width / 2), 2, geometry)
        self.assertLessEqual(abs(y + h / 2 - height / 2), 2, geometry)
        order = orvexe2e.stacking_order(self.display)
        sheet_top = orvexe2e.toplevel(self.display, sheet)
        ring_top = orvexe2e.toplevel(self.display, self.ring()[0])
        self.assertLess(order.index(sheet_top), order.index(ring_top),
                        "the sheet is stacked below the ring")

    # --- tests ---------------------------------------------------------------------------

    def test_a_link_saved_is_stored_and_a_link_discarded_is_not(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        sheet, geometry = self.open_editor(frame, 0, LINK_SHEET)
        self.assert_above_the_ring_and_centred(sheet, geometry)

        # The ring stays while the editor is open, whatever asks it to go.
        self.input.move_pointer(*cell_centre(frame, 2, 1))
        self.input.key(SHORTCUT)
        self.input.click(at=(20, 780))
        time.sleep(FADE + 0.2)
        self.assertEqual(self.ring()[1], frame)
        self.assertIsNotNone(self.sheet(LINK_SHEET))
        # Clicked, the sheet has the keyboard again.
        self.input.click(at=(geometry[0] + geometry[2] // 2, geometry[1] + 4))
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == sheet,
                            message="the sheet to have the keyboard again")
        # Nor does it move to a showing elsewhere, which would take the keyboard.
        self.input.move_pointer(200, 200)
        self.input.key(SHORTCUT)
        time.sleep(FADE + 0.2)
        self.assertEqual(self.ring()[1], frame)
        self.assertEqual(orvexe2e.focus_window(self.display), sheet)
        self.assert_above_the_ring_and_centred(sheet, geometry)

        self.input.key("ctrl+a")
        # Blanks round it: what is stored is what was checked.
        self.type(" https://new.example/path?q=1&r=\u00e9 ")
        self.input.key("Return")
        self.wait_sheet_gone(LINK_SHEET)
        orvexe2e.wait_until(lambda: self.stored()[0]["url"] != LINK["url"], timeout=5,
                            message="the new address in the list file")
        self.assertEqual(self.stored()[0]["url"], "https://new.example/path?q=1&r=\u00e9")
        self.assertEqual(self.stored()[0]["name"], "Docs")
        self.assertIsNotNone(self.ring(), "the ring stays after the editor closed")

        # Escape with a changed address asks first; Cancel keeps the editor open, Discard
        # leaves the file as it was, byte for byte.
        before = self.stored_bytes()
        self.open_editor(frame, 0, LINK_SHEET)
        self.input.key("ctrl+a")
        self.type("https://other.example/")
        self.input.key("Escape")
        self.answer_save_question("Escape")  # Cancel
        sheet, _ = self.sheet(LINK_SHEET)
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == sheet,
                            message="the editor to have the keyboard again")
        self.input.key("Escape")
        self.answer_save_question("Tab", "space")  # Discard
        self.wait_sheet_gone(LINK_SHEET)
        self.assertEqual(self.stored_bytes(), before)

        # The ring goes again once asked.
        self.input.move_pointer(*cell_centre(frame, 2, 1))
        self.input.key(SHORTCUT)
        orvexe2e.wait_until(lambda: self.ring() is None, timeout=5, message="the ring to go")

    def test_a_script_saved_is_stored_byte_for_byte(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        sheet, geometry = self.open_editor(frame, 1, SCRIPT_SHEET)
        self.assert_above_the_ring_and_centred(sheet, geometry)
        typed = "echo 'd\u00e9j\u00e0 vu \u2013 \u2603' # \"quoted\" 42\n"
        self.input.key("ctrl+End")
        self.type(typed)
        self.input.key("ctrl+s")
        self.wait_sheet_gone(SCRIPT_SHEET)
        orvexe2e.wait_until(lambda: self.stored()[1]["script"] != SCRIPT, timeout=5,
                            message="the new script in the list file")
        stored = self.stored()[1]
        self.assertEqual(stored["script"].encode("utf-8"), (SCRIPT + typed).encode("utf-8"))
        self.assertEqual((stored["class"], stored["name"]), ("AppleScriptMenuItem", "Greeting"))

        # Closed with Ctrl+W as it was opened: closed at once.
        self.open_editor(frame, 1, SCRIPT_SHEET)
        self.input.key("ctrl+w")
        self.wait_sheet_gone(SCRIPT_SHEET)
        # With typed text: asked first, and Save stores it.
        self.open_editor(frame, 1, SCRIPT_SHEET)
        self.input.key("ctrl+End")
        self.type("exit 1\n")
        self.input.key("ctrl+w")
        self.answer_save_question("Return")
        self.wait_sheet_gone(SCRIPT_SHEET)
        orvexe2e.wait_until(lambda: self.stored()[1]["script"].endswith("exit 1\n"), timeout=5,
                            message="the saved script in the list file")

    def test_quitting_with_an_editor_open_saves_the_whole_text(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        self.open_editor(frame, 1, SCRIPT_SHEET)
        typed = "printf '%s\\n' \u00e9t\u00e9\n" * 3
        self.input.key("ctrl+End")
        self.type(typed)
        # Ctrl+Q from the editor, after the typed keys (a signal could overtake them).
        self.input.key("ctrl+q")
        self.assertEqual(self.orvex.wait(), 0)
        self.assertEqual(self.stored()[1]["script"], SCRIPT + typed)
        leftovers = [n for n in os.listdir(os.path.dirname(self.home.items_path))
                     if n != "menuItems.plist" and n != "ImageStore"]
        self.assertEqual(leftovers, [], "nothing half-written is left beside the list")

    def test_an_image_dropped_on_the_well_becomes_the_items_image(self):
        red = os.path.join(self.home.root, "red.png")
        subprocess.run(["convert", "-size", "64x64", "xc:#ff0000", red], check=True)
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        cell = cell_centre(frame, 2, 0)

        def red_in_cell(screen):
            return screen.count((255, 0, 0), (cell[0] - 20, cell[1] - 20, 40, 40), tolerance=30)
        self.assertLess(red_in_cell(orvexe2e.Screen(self.display)), 20)

        sheet, (x, y, w, h) = self.open_editor(frame, 0, LINK_SHEET)
        well = (x + 16 + 48, y + h // 2)
        action = self.drag_from_source(well, "uri-list", "file://" + red,
                                       output_dir=self.home.root)
        self.assertNotEqual(action, 0)
        # Back to the sheet: its address field has the keyboard again, and Return saves.
        self.input.click(at=(x + w // 2, y + 4))
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == sheet,
                            message="the sheet to have the keyboard again")
        self.input.key("Return")
        self.wait_sheet_gone(LINK_SHEET)
        key = orvexe2e.wait_until(lambda: self.stored()[0]["imageKey"], timeout=5,
                                  message="an image key in the list file")
        self.assertTrue(key.isdigit(), key)
        store = os.path.join(os.path.dirname(self.home.items_path), "ImageStore")
        self.assertEqual(os.listdir(store), [key + ".tif"])
        self.assertEqual(self.stored()[0]["url"], LINK["url"])
        orvexe2e.wait_for_screen(
            self.display,
            lambda s: None if red_in_cell(s) > 400 else "%d red pixels" % red_in_cell(s),
            message="the ring to show the dropped image")

    def test_the_sheets_are_rounded_white_panels_with_and_without_a_compositor(self):
        # A known colour behind the sheets' corners, so that neither black nor white passes.
        self.spawn(["xterm", "-T", "backdrop", "-bg", "#%02x%02x%02x" % BACKDROP,
                    "-geometry", "200x60+0+0"])
        orvexe2e.wait_for_window(self.display, name="^backdrop$")
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        for compositing in (False, True):
            if compositing:
                since = self.orvex.log_size()
                compositor = self.spawn(["xcompmgr"])
                self.addCleanup(orvexe2e.stop_process, compositor)
                self.orvex.wait_for_log(r"compositing manager started", since=since)
                # The backdrop's content is not kept when the compositor takes it over.
                subprocess.run(["xrefresh"], env=dict(os.environ, DISPLAY=self.display))
            for position, size in ((0, LINK_SHEET), (1, SCRIPT_SHEET)):
                behind = self.backdrop_behind(size)
                sheet, geometry = self.open_editor(frame, position, size)
                shot = os.path.join(orvexe2e.work_dir(), "editors-%dx%d-%s.png" % (
                    size[0], size[1], "compositor" if compositing else "plain"))
                orvexe2e.wait_for_screen(
                    self.display, lambda s: self.panel_problem(s, behind, geometry),
                    message="a rounded white %dx%d panel (compositor %s)"
                            % (size[0], size[1], compositing))
                orvexe2e.screenshot(self.display, shot)
                # Per-pixel alpha under a compositor; cut to its outline without one.
                shape = subprocess.run(["xwininfo", "-shape", "-id", str(sheet)],
                                       capture_output=True, text=True,
                                       env=dict(os.environ, DISPLAY=self.display)).stdout
                self.assertEqual("Window shape extents" in shape, not compositing, shape)
                self.input.key("Escape")
                self.wait_sheet_gone(size)
                self.assertIsNotNone(self.ring())

    def backdrop_behind(self, size):
        """A screenshot with the backdrop's colour where the corners of a centred sheet of
        that size will be."""
        width, height = orvexe2e.SCREEN_SIZE
        x, y = (width - size[0]) // 2, (height - size[1]) // 2
        corners = ((x, y), (x + size[0] - 1, y), (x, y + size[1] - 1),
                   (x + size[0] - 1, y + size[1] - 1))
        found = []

        def check(screen):
            for point in corners:
                if max(abs(a - b) for a, b in zip(screen.at(*point), BACKDROP)) > 12:
                    return "%r at %r" % (screen.at(*point), point)
            found.append(screen)
            return None
        orvexe2e.wait_for_screen(self.display, check, message="the backdrop behind the corners")
        return found[-1]

    def panel_problem(self, screen, behind, geometry):
        """None when the sheet shows as a rounded white panel: its corner pixels are what was
        behind it, the middle of its edges white, and most of it white."""
        x, y, w, h = geometry
        for cx, cy in ((x, y), (x + w - 1, y), (x, y + h - 1), (x + w - 1, y + h - 1)):
            was = behind.at(cx, cy)
            now = screen.at(cx, cy)
            if max(abs(a - b) for a, b in zip(now, was)) > 12:
                return "corner (%d, %d) is %r, behind it was %r" % (cx, cy, now, was)
        for ex, ey in ((x + w // 2, y + 3), (x + 3, y + h // 2), (x + w - 4, y + h // 2),
                       (x + w // 2, y + h - 4)):
            if min(screen.at(ex, ey)) < 245:
                return "edge pixel (%d, %d) is %r, not white" % (ex, ey, screen.at(ex, ey))
        white = screen.count(WHITE, (x, y, w, h), tolerance=8)
        if white < w * h // 2:
            return "only %d of %d pixels are white" % (white, w * h)
        return None


if __name__ == "__main__":
    orvexe2e.main()
