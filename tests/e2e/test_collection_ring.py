"""A collection on the ring opens a second, smaller ring centred on its cell (moved just onto
the screen near an edge, taking the main ring's title away): a member launches its
application and both rings go, Escape closes only the collection ring, an empty one too, a
click on the collection ring keeps both rings and one outside them closes both, and a member
removed through its menu or dragged to another place is stored so (read back from
menuItems.plist)."""

import math
import os
import time

import orvexe2e
from orvexe2e import FADE, RING, cell_centre

COLLECTION_RING = 300  # "menuSizeSettings" 1


def link(name):
    return {"class": "LinkMenuItem", "name": name, "imageKey": "",
            "url": "https://%s.example/" % name.lower()}


class CollectionRingTest(orvexe2e.E2ETestCase):
    PROBES = ("Probe A", "Probe B", "Probe C")

    def setUp(self):
        super().setUp()
        # Not magnified: cells keep their places under the pointer.
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1,
                                                            magnifySettings=False))
        self.markers, self.probes = self.home.write_probe_applications(self.PROBES)

    # --- helpers -------------------------------------------------------------------------

    def start(self, members):
        self.home.write_items([
            {"class": "CollectionMenuItem", "name": "Group", "subitems": members},
            link("Spare"),
        ])
        self.orvex = self.start_orvex(self.home)

    def stored_members(self):
        return [m.get("name") for m in self.home.read_items()[0]["subitems"]]

    def rings(self, side):
        return self.orvex.windows_of_size(side, side)

    def show_ring(self, at=(640, 400)):
        return self.show_main_ring(self.orvex, at)

    def open_collection(self, at=(640, 400)):
        """Shows the ring, clicks the collection; answers the collection ring's cell centre
        on the main ring and the collection ring's window and frame."""
        _, frame = self.show_ring(at)
        cell = cell_centre(frame, 2, 0)
        self.input.click(at=cell)
        window, inner = orvexe2e.wait_until(lambda: self.rings(COLLECTION_RING), timeout=5,
                                            message="the collection ring")[0]
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == window,
                            message="the collection ring to have the keyboard")
        time.sleep(FADE + 0.1)
        return cell, window, inner

    # --- tests ---------------------------------------------------------------------------

    def test_collection_ring_centred_on_its_cell_launches_a_member_and_both_rings_go(self):
        self.start(self.probes)
        cell, _, inner = self.open_collection()
        x, y, w, h = inner
        # Centred on the collection's cell, over the main ring, which stays.
        self.assertLessEqual(abs(x + w / 2 - cell[0]), 2, (inner, cell))
        self.assertLessEqual(abs(y + h / 2 - cell[1]), 2, (inner, cell))
        self.assertEqual(len(self.rings(RING)), 1)
        self.input.click(at=cell_centre(inner, 3, 1))
        orvexe2e.wait_for_file(self.markers["Probe B"], message="Probe B to be launched")
        orvexe2e.wait_until(lambda: not self.rings(RING) and not self.rings(COLLECTION_RING),
                            timeout=5, message="both rings to go away")
        self.assertFalse(os.path.exists(self.markers["Probe A"]))

    def test_escape_closes_only_the_collection_ring(self):
        self.start(self.probes)
        self.open_collection()
        self.input.key("Escape")
        orvexe2e.wait_until(lambda: not self.rings(COLLECTION_RING), timeout=5,
                            message="the collection ring to close")
        time.sleep(0.5)  # past the main ring's reload
        main = self.rings(RING)
        self.assertEqual(len(main), 1, "the main ring stays")
        # The keyboard is back with the main ring: its own Escape hides it.
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == main[0][0],
                            message="the main ring to have the keyboard again")
        self.input.key("Escape")
        self.wait_main_ring_gone(self.orvex)
        for marker in self.markers.values():
            self.assertFalse(os.path.exists(marker))

    def test_a_click_on_the_collection_ring_keeps_both_and_one_outside_closes_both(self):
        self.start(self.probes)
        _, _, inner = self.open_collection()
        x, y, w, h = inner
        # Inside the collection ring's frame, beyond the main ring's, on no cell.
        spot = (x + w - 12, y + h // 2)
        self.assertGreater(spot[0], 440 + RING)
        self.input.click(at=spot)
        time.sleep(0.5)
        self.assertEqual(len(self.rings(COLLECTION_RING)), 1)
        self.assertEqual(len(self.rings(RING)), 1)
        self.input.click(at=(100, 700))
        orvexe2e.wait_until(lambda: not self.rings(RING) and not self.rings(COLLECTION_RING),
                            timeout=5, message="both rings to go away")
        for marker in self.markers.values():
            self.assertFalse(os.path.exists(marker))

    def test_remove_from_the_reduced_item_menu_is_stored_and_the_ring_stays(self):
        self.start([link("A"), link("B"), link("C")])
        _, _, inner = self.open_collection()
        self.input.click(button=3, at=cell_centre(inner, 3, 1))
        orvexe2e.wait_until(lambda: orvexe2e.find_windows(self.display, name="^Item Menu$"),
                            timeout=5, message="the item menu")
        self.input.key("Up")  # the last entry: "Remove from Orvex"
        self.input.key("Return")
        orvexe2e.wait_until(lambda: self.stored_members() == ["A", "C"], timeout=5,
                            message="B to be removed (members %r)" % (self.stored_members(),))
        orvexe2e.wait_until(lambda: not orvexe2e.find_windows(self.display, name="^Item Menu$"),
                            timeout=5, message="the menu to close")
        time.sleep(0.6)
        self.assertEqual(len(self.rings(COLLECTION_RING)), 1)
        self.assertEqual(len(self.rings(RING)), 1)

    def test_member_dragged_to_another_place_is_stored_in_the_new_order(self):
        self.start([link("A"), link("B"), link("C"), link("D")])
        _, _, inner = self.open_collection()
        x, y, w, _ = inner
        radius = 0.305 * w
        centre = (x + w / 2, y + w / 2)

        def at(angle):
            return (round(centre[0] + radius * math.sin(angle)),
                    round(centre[1] - radius * math.cos(angle)))

        cells = 4
        lifted = 2 * math.pi * 0.5 / cells
        self.input.move_pointer(*at(lifted))
        time.sleep(0.4)
        self.input.button_down()
        # A is lifted; B, C and D share the circle, turned so that B stands at the centre of
        # slot 0. The first half of the third of them (D) opens the gap at 2.
        unit = 2 * math.pi / (cells - 1)
        target = math.pi / cells - unit / 2 + 2.25 * unit
        for step in range(1, 11):
            self.input.move_pointer(*at(lifted + (target - lifted) * step / 10))
            time.sleep(0.03)
        self.input.button_up()
        orvexe2e.wait_until(lambda: self.stored_members() == ["B", "C", "A", "D"], timeout=5,
                            message="the new order to be stored (it is %r)"
                            % (self.stored_members(),))
        # Still open: a move is no click.
        self.assertEqual(len(self.rings(COLLECTION_RING)), 1)

    def test_escape_closes_an_empty_collection_ring(self):
        self.start([])
        self.open_collection()
        self.input.key("Escape")
        orvexe2e.wait_until(lambda: not self.rings(COLLECTION_RING), timeout=5,
                            message="the empty collection ring to close")
        self.assertEqual(len(self.rings(RING)), 1, "the main ring stays")

    def test_a_collection_ring_near_the_edge_is_moved_just_onto_the_screen(self):
        self.start(self.probes)
        # The main ring is kept 10 points inside the right edge; the collection's cell, on its
        # right, is nearer to the edge than half a collection ring.
        cell, _, inner = self.open_collection(at=(1275, 400))
        x, y, w, h = inner
        width, _ = orvexe2e.SCREEN_SIZE
        self.assertEqual(x + w, width, (inner, cell))
        self.assertLessEqual(abs(y + h / 2 - cell[1]), 2, (inner, cell))
        # Every member is on the screen, within the pointer's reach.
        self.input.click(at=cell_centre(inner, 3, 0))
        orvexe2e.wait_for_file(self.markers["Probe A"], message="Probe A to be launched")

    def test_the_main_rings_title_goes_when_its_collection_ring_opens(self):
        self.start(self.probes)
        _, frame = self.show_ring()
        fx, fy, fw, fh = frame

        def titles():
            found = []
            for window in self.orvex.windows():
                try:
                    geometry = orvexe2e.window_geometry(self.display, window)
                except KeyError:
                    continue
                gx, gy, _, gh = geometry
                # Small, and by the ring (not the tray icon).
                if gh < 60 and fx - 100 < gx < fx + fw + 100 and fy < gy < fy + fh + 60:
                    found.append(geometry)
            return found

        # The first key highlights the collection and shows its title.
        self.input.key("Right")
        orvexe2e.wait_until(titles, timeout=5, message="the collection's title")
        time.sleep(0.3)  # past the keys' damping
        self.input.key("Return")
        orvexe2e.wait_until(lambda: self.rings(COLLECTION_RING), timeout=5,
                            message="the collection ring")
        orvexe2e.wait_until(lambda: not titles(), timeout=5,
                            message="the main ring's title to go (%r)" % (titles(),))


if __name__ == "__main__":
    orvexe2e.main()
