"""Editing the ring by drag and drop as a user does it: a cell dragged round the ring with
the pointer, and files and links dragged in from another program over real XDND. What
changed is read back from the list file orvex writes."""

import math
import os
import plistlib
import time

import orvexe2e

SHORTCUT = "ctrl+alt+space"
RING = 400
FADE = 0.25


def ring_point(frame, angle, radius=122):
    """The screen point at an angle of the ring (0 at the top, clockwise)."""
    x, y, width, height = frame
    return (round(x + width / 2 + radius * math.sin(angle)),
            round(y + height / 2 - radius * math.cos(angle)))


class DropsTest(orvexe2e.E2ETestCase):
    PROBES = ("Probe A", "Probe B", "Probe C")

    def setUp(self):
        super().setUp()
        self.home = self.new_home({
            "launchedBefore": True,
            "GlobalShortcut": orvexe2e.shortcut_archive(orvexe2e.KEY_SPACE,
                                                        orvexe2e.COMMAND | orvexe2e.OPTION),
            "menuSizeSettings": 1, "menuPositionSettings": 1, "showFinder": False,
            "swiftMode": 0, "runningAppsStyle": 1,
        })
        self.markers = {}
        records = []
        self.applications = os.path.join(self.home.data, "applications")
        os.makedirs(self.applications)
        for name in self.PROBES:
            slug = name.lower().replace(" ", "-")
            marker = os.path.join(self.home.root, slug + ".launched")
            entry = os.path.join(self.applications, "orvex-%s.desktop" % slug)
            orvexe2e.write_desktop_entry(entry, name, "touch %s" % marker)
            self.markers[name] = marker
            records.append({"class": "AppMenuItem", "name": name,
                            "bookmarkData": orvexe2e.bookmark(entry)})
        self.home.write_items(records)

    # --- helpers -------------------------------------------------------------------------

    def ring_windows(self):
        found = []
        for window in self.orvex.windows():
            try:
                geometry = orvexe2e.window_geometry(self.display, window)
            except KeyError:
                continue
            if geometry[2] == RING and geometry[3] == RING:
                found.append((window, geometry))
        return found

    def show_ring(self, at=(640, 400)):
        self.input.move_pointer(*at)
        self.input.key(SHORTCUT)
        windows = orvexe2e.wait_until(self.ring_windows, timeout=5, message="the ring window")
        time.sleep(FADE + 0.1)
        return windows[0][1]

    def stored_names(self):
        with open(self.home.items_path, "rb") as f:
            return [record.get("name") for record in plistlib.load(f)]

    def wait_stored(self, names):
        orvexe2e.wait_until(lambda: self.stored_names() == names, timeout=5,
                            message="the list file to hold %r" % (names,))

    def drag_along_ring(self, frame, start, end, steps=24):
        """Presses at the angle start and drags round the ring to the angle end."""
        self.input.move_pointer(*ring_point(frame, start))
        self.input.button_down()
        for i in range(1, steps + 1):
            self.input.move_pointer(*ring_point(frame, start + (end - start) * i / steps))
            time.sleep(0.01)
        time.sleep(0.1)
        self.input.button_up()

    # --- tests ---------------------------------------------------------------------------

    def test_cell_dragged_round_the_ring_is_stored_and_opens_where_it_stands(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        # Probe A, lifted from the first slot, is let go over the second half of Probe C:
        # the gap after it, the last place.
        self.drag_along_ring(frame, math.pi / 3, 1.8 * math.pi)
        self.wait_stored(["Probe B", "Probe C", "Probe A"])
        self.assertTrue(self.ring_windows(), "the ring stays after the move")
        self.input.click(at=orvexe2e.cell_centre(frame, 3, 2))
        orvexe2e.wait_for_file(self.markers["Probe A"], message="Probe A to be launched")
        self.assertFalse(os.path.exists(self.markers["Probe C"]))


if __name__ == "__main__":
    orvexe2e.main()
