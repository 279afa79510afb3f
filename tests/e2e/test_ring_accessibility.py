"""What assistive technology reads over AT-SPI (orvexe2e.AccessibilityBus: a private session
bus with the accessibility bus on it, orvex with Qt's bridge on, pyatspi reading): the ring's
list, its cells' names ("running" for a running application), the keyboard highlight as the
focused cell and the close button; the folder browser's name, its entries and its keyboard
highlight; a collection ring named after its collection, with its members as cells; an
alert's message, field and buttons; the link and script editors' names, fields and
buttons."""

import os
import time

import orvexe2e
from orvexe2e import SHORTCUT, accessible_below, accessible_children

TITLES = ["Probe A", "Probe B"]
MENU_CLOSE = 0.5  # the ring ignores a right click this soon after a menu closed


def link(name):
    return {"class": "LinkMenuItem", "name": name, "imageKey": "",
            "url": "https://%s.example/" % name.lower()}


def window_named(tree, name):
    """The application's window (or popup) of that accessible name."""
    found = [o for o in tree if len(o.get("path", [])) == 1 and o.get("name") == name]
    return found[0] if found else None


def read_below(tree, window, *roles):
    """(role, name, focused) of what the window holds in those roles, in tree order."""
    return [(o["role"], o["name"], o["focused"]) for o in accessible_below(tree, window)
            if o.get("role") in roles and o.get("showing")]


class RingAccessibilityTest(orvexe2e.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.bus = orvexe2e.AccessibilityBus(self)

    def start_read_orvex(self, home):
        orvex = self.start_orvex(home, env=self.bus.orvex_env())
        # Input during orvex's first exchange with its toolkit, a second after launch, is now
        # and then taken late under load; the keys below are counted one per 0.2 s.
        orvex.wait_for_log(r"toolkit is up to date\.", timeout=15)
        return orvex

    def read_tree(self):
        return self.bus.read_tree(self.orvex.pid)

    def ring(self):
        """The ring's list and its cells, once the reader sees them."""
        tree = self.read_tree()
        lists = [o for o in tree if o.get("role") == "list" and o.get("name") == "Ring"]
        return (tree, accessible_children(tree, lists[0])) if lists else None

    def wait_window(self, name, ready=lambda tree, window: True):
        """The tree and the window of that name, once the reader sees it and ready() holds."""
        def look():
            tree = self.read_tree()
            window = window_named(tree, name)
            return (tree, window) if window and ready(tree, window) else None
        try:
            return orvexe2e.wait_until(look, timeout=15, message="%r over AT-SPI" % name)
        except AssertionError:
            tree = self.read_tree()
            raise AssertionError("%r not read (%s); the tree: %r"
                                 % (name, self.bus.last_read, tree)) from None

    def open_item_menu_entry(self, frame, count, position, downs):
        """Right-clicks the cell and takes the item menu's entry that many Downs away."""
        self.input.click(button=3, at=orvexe2e.cell_centre(frame, count, position))
        orvexe2e.wait_until(lambda: orvexe2e.find_windows(self.display, name="^Item Menu$"),
                            timeout=5, message="the item menu")
        for _ in range(downs):
            self.input.key("Down")
        self.input.key("Return")

    def wait_focus_moves(self, items, keys_and_focus):
        """Presses each key and waits until items() reads the focus on the expected index."""
        seen = []

        def focused():
            started = time.monotonic()
            found = items()
            state = [o.get("focused") for o in found] if found else None
            seen.append((round(time.monotonic() - started, 1), state))
            return state
        for key, expected, count in keys_and_focus:
            self.input.key(key)
            wanted = [i == expected for i in range(count)]
            seen.clear()
            try:
                orvexe2e.wait_until(lambda: focused() == wanted, timeout=10,
                                    message="item %d to have the focus" % expected)
            except AssertionError as failure:
                raise AssertionError("%s; the reads, with their seconds: %r"
                                     % (failure, seen)) from None
            time.sleep(0.25)  # the ring takes one key per 0.2 s

    def test_ring_cells_close_button_and_keyboard_focus(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=2, titleDisplay=0))
        _, records = home.write_probe_applications(TITLES)
        home.write_items(records)
        self.spawn(["xterm", "-T", "ring-a11y-xterm", "-geometry", "40x5+20+600"])
        orvexe2e.wait_for_window(self.display, name="^ring-a11y-xterm$")
        self.orvex = self.start_read_orvex(home)

        self.input.move_pointer(640, 400)
        self.input.key(SHORTCUT)
        tree, cells = orvexe2e.wait_until(
            lambda: (lambda r: r if r and len(r[1]) == 3 else None)(self.ring()),
            timeout=15, message="the ring's three cells over AT-SPI")
        self.assertEqual([c["role"] for c in cells], ["list item"] * 3)
        self.assertEqual([c["name"] for c in cells], TITLES + ["XTerm"])
        self.assertEqual([c["description"] for c in cells], ["", "", "running"])
        buttons = [o for o in tree if o.get("role") == "push button"]
        self.assertEqual([b["name"] for b in buttons], ["Close"])

        # The arrow keys move the focused cell, round the ring.
        self.wait_focus_moves(lambda: (self.ring() or (None, None))[1],
                              [("Right", i, 3) for i in (0, 1, 2, 0)])

    def test_folder_browser_name_entries_and_keyboard_focus(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1))
        folder = os.path.join(home.home, "Projects")
        os.makedirs(os.path.join(folder, "Sub"))
        for name in ("a.txt", "b.txt"):
            open(os.path.join(folder, name), "w").close()
        home.write_items([{"class": "FileMenuItem", "name": "Projects",
                           "bookmarkData": orvexe2e.bookmark(folder)}])
        self.orvex = self.start_read_orvex(home)
        _, ring = self.show_main_ring(self.orvex)
        self.input.click(at=orvexe2e.cell_centre(ring, 1, 0))

        def browser():
            tree = self.read_tree()
            for window in (o for o in tree if o.get("name") == "Projects"
                           and len(o.get("path", [])) == 1):
                lists = [o for o in accessible_below(tree, window) if o.get("role") == "list"]
                if lists and len(accessible_children(tree, lists[0])) == 3:
                    return tree, window, accessible_children(tree, lists[0])
            return None
        try:
            _, _, entries = orvexe2e.wait_until(
                browser, timeout=15, message="the folder browser over AT-SPI")
        except AssertionError:
            raise AssertionError("the tree read: %r" % self.read_tree()) from None
        self.assertEqual([e["role"] for e in entries], ["list item"] * 3)
        self.assertEqual([e["name"] for e in entries], ["Sub", "a.txt", "b.txt"])

        # The keyboard highlight is the focused entry.
        self.wait_focus_moves(lambda: (browser() or (None, None, None))[2],
                              [("Right", 0, 3), ("Right", 1, 3), ("Right", 2, 3)])


    def test_collection_ring_members_and_keyboard_focus(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1))
        home.write_items([{"class": "CollectionMenuItem", "name": "Group",
                           "subitems": [link("A"), link("B"), link("C")]}, link("Spare")])
        self.orvex = self.start_read_orvex(home)
        _, ring = self.show_main_ring(self.orvex)
        self.input.click(at=orvexe2e.cell_centre(ring, 2, 0))

        def members():
            tree = self.read_tree()
            rings = [o for o in tree if o.get("role") == "list" and o.get("name") == "Group"]
            return accessible_children(tree, rings[0]) if rings else None
        found = orvexe2e.wait_until(lambda: (lambda m: m if m and len(m) == 3 else None)(
            members()), timeout=15, message="the collection ring over AT-SPI")
        self.assertEqual([(m["role"], m["name"]) for m in found],
                         [("list item", name) for name in "ABC"])
        self.wait_focus_moves(members, [("Right", i, 3) for i in (0, 1, 2, 0)])

    def test_alert_message_field_and_buttons(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=2,
                                                       magnifySettings=False))
        home.write_items([link("Docs"), link("Spare")])
        self.orvex = self.start_read_orvex(home)
        _, ring = self.show_main_ring(self.orvex)
        self.open_item_menu_entry(ring, 2, 0, downs=2)  # Edit, Rename
        tree, alert = self.wait_window(
            "Rename Item", lambda tree, window: any(o.get("focused") for o in
                                                    accessible_below(tree, window)))
        self.assertEqual(alert["role"], "alert")
        self.assertEqual(read_below(tree, alert, "label", "text", "push button"), [
            ("label", "Rename Item", False), ("text", "Rename Item", True),
            ("push button", "Rename", False), ("push button", "Cancel", False)])

    def test_link_and_script_editors_fields_and_buttons(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1,
                                                       magnifySettings=False))
        home.write_items([link("Docs"), {"class": "AppleScriptMenuItem", "name": "Greeting",
                                         "imageKey": "", "script": "notify-send hello\n"}])
        self.orvex = self.start_read_orvex(home)
        _, ring = self.show_main_ring(self.orvex)
        cases = [(0, "Edit Link", [("label", "Address", False), ("text", "Address", True)]),
                 (1, "Script - Greeting", [("label", "Script - Greeting", False),
                                           ("text", "Script", True)])]
        for position, name, fields in cases:
            self.open_item_menu_entry(ring, 2, position, downs=1)  # Edit
            tree, sheet = self.wait_window(
                name, lambda tree, window: any(o.get("focused") for o in
                                               accessible_below(tree, window)))
            self.assertEqual(read_below(tree, sheet, "label", "text", "push button", "image"),
                             [("image", "Image", False)] + fields
                             + [("push button", "Discard", False), ("push button", "Save", False)],
                             name)
            self.input.key("Escape")
            orvexe2e.wait_until(lambda: window_named(self.read_tree(), name) is None,
                                timeout=10, message="the %s editor to close" % name)
            time.sleep(MENU_CLOSE + 0.1)


if __name__ == "__main__":
    orvexe2e.main()
