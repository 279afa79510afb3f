"""The main ring as a user meets it: the global shortcut shows it round the pointer with the
kept items and the running applications, clicks and keys open items, Escape gives the focus
back, and the shortcut over the ring hides it."""

import os
import plistlib
import signal
import subprocess
import time

import orvexe2e
from orvexe2e import FADE, RING, SHORTCUT


class MainRingTest(orvexe2e.E2ETestCase):
    PROBES = ("Probe A", "Probe B", "Probe C")

    def setUp(self):
        super().setUp()
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=2))
        self.markers, records = self.home.write_probe_applications(self.PROBES)
        self.home.write_items(records)

        self.spawn(["xterm", "-T", "ring-front", "-geometry", "60x10+40+500"])
        self.xterm = orvexe2e.wait_for_window(self.display, name="^ring-front$")
        self.focus_xterm()
        self.orvex = self.start_orvex(self.home)

    # --- helpers -------------------------------------------------------------------------

    def focus_xterm(self):
        x, y, w, h = orvexe2e.window_geometry(self.display, self.xterm)
        self.input.click(at=(x + w // 2, y + h // 2))
        orvexe2e.wait_until(lambda: orvexe2e.active_window(self.display) == self.xterm,
                            message="the xterm to have the focus")

    def ring_windows(self):
        return self.orvex.windows_of_size(RING, RING)

    def show_ring(self, at=(640, 400)):
        ring = self.show_main_ring(self.orvex, at)
        self.assertEqual(len(self.ring_windows()), 1)
        return ring

    def wait_ring_gone(self):
        self.wait_main_ring_gone(self.orvex)

    def wait_launched(self, name):
        orvexe2e.wait_for_file(self.markers[name], message="%s to be launched" % name)

    # --- tests ---------------------------------------------------------------------------

    def test_shortcut_centres_the_ring_on_the_pointer_and_clamps_it_at_edges(self):
        _, frame = self.show_ring(at=(640, 400))
        self.assertEqual(frame, (440, 200, RING, RING))
        self.input.key("Escape")
        self.wait_ring_gone()
        # 5 points from the left and bottom edges: kept 10 points inside the screen.
        _, frame = self.show_ring(at=(5, 795))
        width, height = orvexe2e.SCREEN_SIZE
        self.assertEqual(frame, (10, height - RING - 10, RING, RING))

    def test_click_launches_the_item_under_the_pointer_and_hides_the_ring(self):
        _, frame = self.show_ring()
        count = len(self.PROBES) + 1  # the kept items, then the running xterm
        self.input.click(at=orvexe2e.cell_centre(frame, count, 1))
        self.wait_launched("Probe B")
        self.wait_ring_gone()
        self.assertFalse(os.path.exists(self.markers["Probe A"]))

        # After the kept items stands the running xterm: clicking it brings it forward.
        self.input.move_pointer(900, 300)
        window, frame = self.show_ring(at=(900, 300))
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == window,
                            message="the ring to have the focus")
        self.input.click(at=orvexe2e.cell_centre(frame, count, 3))
        self.wait_ring_gone()
        orvexe2e.wait_until(lambda: orvexe2e.active_window(self.display) == self.xterm,
                            message="the xterm brought forward")

    def test_arrow_keys_and_return_launch_and_escape_gives_the_focus_back(self):
        window, _ = self.show_ring()
        # The ring takes the keyboard although the xterm was in front.
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == window,
                            message="the ring to have the focus")
        for key in ("Right", "Right", "Right"):  # position 0, then 1, then 2
            self.input.key(key)
            time.sleep(0.3)  # key presses act once per 0.2 s
        self.input.key("Return")
        self.wait_launched("Probe C")
        self.wait_ring_gone()

        self.focus_xterm()
        window, _ = self.show_ring()
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == window,
                            message="the ring to have the focus")
        self.input.key("Escape")
        self.wait_ring_gone()
        orvexe2e.wait_until(lambda: orvexe2e.active_window(self.display) == self.xterm,
                            message="the xterm to have the focus again")
        self.assertFalse(os.path.exists(self.markers["Probe A"]))
        self.assertFalse(os.path.exists(self.markers["Probe B"]))

    def test_keys_pressed_while_orvex_stalls_keep_their_spacing(self):
        window, _ = self.show_ring()
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == window,
                            message="the ring to have the focus")
        # Pressed 0.3 s apart while orvex cannot read them, the keys reach it back to back;
        # each still acts, as the server stamped it: position 0, 1, 2, then Return.
        self.orvex.signal(signal.SIGSTOP)
        try:
            for key in ("Right", "Right", "Right", "Return"):
                self.input.key(key)
                time.sleep(0.3)
        finally:
            self.orvex.signal(signal.SIGCONT)
        self.wait_launched("Probe C")
        self.wait_ring_gone()
        self.assertFalse(os.path.exists(self.markers["Probe A"]))
        self.assertFalse(os.path.exists(self.markers["Probe B"]))

    def test_shortcut_over_the_ring_hides_it_and_quick_presses_never_double_it(self):
        self.show_ring()
        self.input.key(SHORTCUT)
        self.wait_ring_gone()
        self.assertTrue(self.orvex.running())
        for _ in range(5):
            self.input.key(SHORTCUT)
            time.sleep(0.03)
            self.assertLessEqual(len(self.ring_windows()), 1)
        time.sleep(FADE * 2 + 0.2)
        self.assertLessEqual(len(self.ring_windows()), 1)
        self.assertTrue(self.orvex.running())

    def test_file_item_follows_its_file_and_stays_in_the_list_while_it_is_away(self):
        # A text handler that notes the file it was asked to open.
        markers, _ = self.home.write_probe_applications(["Text"], opens={"Text": "text/plain;"})
        opened = markers["Text"]
        self.home.set_default_applications({"text/plain": "orvex-text.desktop"})
        notes = os.path.join(self.home.home, "notes.txt")
        with open(notes, "w") as f:
            f.write("hello\n")
        records = self.home.read_items()
        records.insert(1, {"class": "FileMenuItem", "name": "notes.txt",
                           "bookmarkData": orvexe2e.bookmark(notes)})
        self.home.write_items(records)

        def open_cell(position, count):
            _, frame = self.show_ring()
            self.input.click(at=orvexe2e.cell_centre(frame, count, position))
            self.wait_ring_gone()

        def opened_path():
            orvexe2e.wait_for_file(opened, non_empty=True, message="the text handler to run")
            with open(opened) as f:
                path = f.read().strip()
            os.remove(opened)
            return path

        def stored_file_record():
            stored = self.home.read_items()
            self.assertEqual([r["class"] for r in stored],
                             ["AppMenuItem", "FileMenuItem", "AppMenuItem", "AppMenuItem"])
            return plistlib.loads(stored[1]["bookmarkData"])["path"]

        # Renamed: the item opens the file under its new name, and the list records it.
        renamed = os.path.join(self.home.home, "renamed.txt")
        os.rename(notes, renamed)
        open_cell(1, len(self.PROBES) + 2)  # the kept items, then the running xterm
        self.assertEqual(opened_path(), renamed)
        orvexe2e.wait_until(lambda: stored_file_record() == renamed,
                            message="the renewed bookmark in the list")

        # Removed: left out of the ring (position 1 is now Probe B) but kept in the file, also
        # when the list is written while it is away (a stray entry makes orvex clean the file).
        os.remove(renamed)
        self.home.write_items(self.home.read_items() + ["stray text"])
        open_cell(1, len(self.PROBES) + 1)
        self.wait_launched("Probe B")
        orvexe2e.wait_until(lambda: len(self.home.read_items()) == 4,
                            message="the list written without the stray entry")
        self.assertEqual(stored_file_record(), renamed)

        # Brought back: on the ring again, in its place.
        with open(renamed, "w") as f:
            f.write("back\n")
        open_cell(1, len(self.PROBES) + 2)
        self.assertEqual(opened_path(), renamed)
        self.assertEqual(stored_file_record(), renamed)

    def test_two_xterms_make_one_running_cell_that_raises_the_one_used_last(self):
        self.spawn(["xterm", "-T", "ring-second", "-geometry", "60x10+600+500"])
        second = orvexe2e.wait_for_window(self.display, name="^ring-second$", timeout=30)
        subprocess.run(["xdotool", "windowactivate", "--sync", str(second)],
                       env=dict(os.environ, DISPLAY=self.display), timeout=10)
        orvexe2e.wait_until(lambda: orvexe2e.active_window(self.display) == second,
                            message="the second xterm to have the focus")
        # Four cells (three kept items, one for both xterms): a second xterm cell would move
        # Probe C away from where four cells put it.
        count = len(self.PROBES) + 1
        _, frame = self.show_ring()
        self.input.click(at=orvexe2e.cell_centre(frame, count, 2))
        self.wait_launched("Probe C")
        self.wait_ring_gone()
        # The cell stands for the first xterm's process and raises the xterm used last.
        self.focus_xterm()
        subprocess.run(["xdotool", "windowactivate", "--sync", str(second)],
                       env=dict(os.environ, DISPLAY=self.display), timeout=10)
        _, frame = self.show_ring(at=(900, 300))
        self.input.click(at=orvexe2e.cell_centre(frame, count, 3))
        self.wait_ring_gone()
        orvexe2e.wait_until(lambda: orvexe2e.active_window(self.display) == second,
                            message="the xterm used last brought forward")


if __name__ == "__main__":
    orvexe2e.main()
