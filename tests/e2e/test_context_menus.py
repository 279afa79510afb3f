"""The ring's context menus as a user meets them: a right click (XTest) on a cell or beside
the cells opens a menu window, entries are chosen with the keyboard and with the pointer, the
names are asked in an alert, and what changed is read back from menuItems.plist."""

import os
import plistlib
import re
import subprocess
import time

import orvexe2e
from orvexe2e import RING, cell_centre

MENU_CLOSE = 0.5  # a right click this soon after the item menu closed only closes it
MIME = "application/x-orvex-test"
# A record of a kind this version does not know: kept in the file, not shown.
LATER = {"class": "LaterMenuItem", "name": "Later", "detail": [1, 2]}


def link(name):
    return {"class": "LinkMenuItem", "name": name, "imageKey": "",
            "url": "https://%s.example/" % name.lower()}


def client_list(display):
    """The windows in the window manager's _NET_CLIENT_LIST."""
    out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True, text=True,
                         env=dict(os.environ, DISPLAY=display)).stdout
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]


class ContextMenuTest(orvexe2e.E2ETestCase):
    def setUp(self):
        super().setUp()
        # Not magnified: cells keep their places under the pointer.
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=2,
                                                            magnifySettings=False))
        os.makedirs(self.home.applications)

    # --- helpers -------------------------------------------------------------------------

    def stored(self):
        return self.home.read_items()

    def stored_names(self):
        return [record.get("name") for record in self.stored()]

    def wait_stored(self, names):
        orvexe2e.wait_until(lambda: self.stored_names() == names, timeout=5,
                            message="the list %r (it is %r)" % (names, self.stored_names()))

    def menus(self):
        # By name alone: xdotool matches any of several conditions.
        return orvexe2e.find_windows(self.display, name="^(Item Menu|Ring Menu|Open With)$")

    def ring(self):
        for window in self.orvex.windows():
            try:
                geometry = orvexe2e.window_geometry(self.display, window)
            except KeyError:
                continue
            if geometry[2:] == (RING, RING):
                return window, geometry
        return None

    def show_ring(self, at=(640, 400)):
        return self.show_main_ring(self.orvex, at)[1]

    def right_click(self, point):
        """Right-clicks and answers the menu window that pops up with its geometry."""
        self.input.click(button=3, at=point)
        menus = orvexe2e.wait_until(lambda: self.menus(), timeout=5,
                                    message="a menu window")
        return orvexe2e.window_geometry(self.display, menus[-1])

    def wait_menu_gone(self):
        orvexe2e.wait_until(lambda: not self.menus(), timeout=5,
                            message="the menu to close")
        time.sleep(MENU_CLOSE + 0.1)

    def answer_alert(self, title, text):
        alert = orvexe2e.wait_for_window(self.display, name="^%s$" % title, timeout=5)
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == alert,
                            message="the alert to have the keyboard")
        ring = self.ring()
        # Above the ring, centred on the screen.
        x, y, w, h = orvexe2e.window_geometry(self.display, alert)
        width, height = orvexe2e.SCREEN_SIZE
        self.assertLessEqual(abs(x + w / 2 - width / 2), 2)
        self.assertLessEqual(abs(y + h / 2 - height / 2), 2)
        stack = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True,
                               text=True, env=dict(os.environ, DISPLAY=self.display)).stdout
        order = [int(line.split()[0], 16) for line in stack.splitlines()
                 if line.strip().startswith("0x")]
        # xwininfo lists the topmost first.
        self.assertLess(order.index(alert), order.index(ring[0]))
        for ch in text:
            self.input.key(ch)
        self.input.key("Return")
        orvexe2e.wait_for_no_window(self.display, name="^%s$" % title, timeout=5)

    # --- tests ---------------------------------------------------------------------------

    def test_rename_remove_ungroup_new_collection_and_keep(self):
        self.home.write_items([link("Docs"), link("Spare"),
                               {"class": "CollectionMenuItem", "name": "Group",
                                "subitems": [link("A"), LATER, link("B"), link("C")]}])
        xterm = self.spawn(["xterm", "-T", "menu-keep", "-geometry", "40x5+20+20"])
        xterm_window = orvexe2e.wait_for_window(self.display, name="^menu-keep$")
        self.home.set_scheme_handlers(removed={"orvex-toolkit-com": "orvex-toolkit.desktop"})
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        count = 4  # three kept items and the running xterm

        # Rename with the keyboard: Edit, Rename, Remove from Orvex; the second one.
        self.right_click(cell_centre(frame, count, 0))
        self.input.key("Down")
        self.input.key("Down")
        self.input.key("Return")
        self.answer_alert("Rename Item", "handbook")
        self.wait_stored(["handbook", "Spare", "Group"])
        self.wait_menu_gone()

        # Remove with the pointer: the last of three entries.
        x, y, w, h = self.right_click(cell_centre(frame, count, 1))
        self.input.click(at=(x + w // 2, y + h * 5 // 6))
        self.wait_stored(["handbook", "Group"])
        self.wait_menu_gone()

        # Ungroup by its first letter; the members stand where the collection stood, the one
        # this version cannot show among them, unchanged.
        count = 3
        self.right_click(cell_centre(frame, count, 1))
        self.input.key("u")
        self.wait_stored(["handbook", "A", "Later", "B", "C"])
        self.assertEqual(self.stored()[2], LATER)
        self.wait_menu_gone()

        # Beside the cells, between the close button and the cell at position 1.
        count = 5
        centre_x, centre_y = frame[0] + RING // 2, frame[1] + RING // 2
        cx, cy = cell_centre(frame, count, 1)
        spot = (centre_x + (cx - centre_x) * 3 // 10, centre_y + (cy - centre_y) * 3 // 10)
        self.right_click(spot)
        self.input.key("n")  # "New Collection"; the toolkit is hidden, so no "New Script"
        self.answer_alert("New Collection", "work")
        self.wait_stored(["handbook", "work", "A", "Later", "B", "C"])
        self.assertEqual(self.stored()[1]["class"], "CollectionMenuItem")
        self.wait_menu_gone()

        # Keep the running xterm where it stands: last, after the kept items.
        count = 6
        self.right_click(cell_centre(frame, count, 5))
        self.input.key("k")
        orvexe2e.wait_until(lambda: len(self.stored()) == 7, timeout=5, message="the kept xterm")
        kept = self.stored()[6]
        self.assertEqual(kept["class"], "AppMenuItem")
        self.assertIn("xterm", kept["name"].lower())
        # The ring stays (it is laid out again for the kept item: wait for it).
        orvexe2e.wait_until(self.ring, timeout=5, message="the ring after keeping")
        # It stays when the application quits: the list as the next change writes it.
        self.wait_menu_gone()
        orvexe2e.stop_process(xterm)
        # Gone from the window manager's list, as orvex learns before the click below.
        orvexe2e.wait_until(lambda: xterm_window not in client_list(self.display), timeout=5,
                            message="the xterm to leave the client list")
        x, y, w, h = self.right_click(cell_centre(frame, count, 0))
        self.input.click(at=(x + w // 2, y + h * 5 // 6))  # Remove from Orvex
        orvexe2e.wait_until(lambda: self.stored_names()[0] == "work", timeout=5,
                            message="handbook removed")
        self.assertEqual(len(self.stored()), 6)
        self.assertEqual(self.stored()[5]["class"], "AppMenuItem")

    def test_open_with_lists_the_default_first_and_opens_the_file_with_the_choice(self):
        mime = os.path.join(self.home.data, "mime")
        os.makedirs(os.path.join(mime, "packages"))
        with open(os.path.join(mime, "packages", "orvex-test.xml"), "w") as f:
            f.write('<?xml version="1.0"?>\n'
                    '<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">'
                    '<mime-type type="%s"><comment>Orvex test</comment>'
                    '<glob pattern="*.orvextest"/></mime-type></mime-info>\n' % MIME)
        subprocess.run(["update-mime-database", mime], check=True, capture_output=True)
        names = ("Writer", "beta", "Alpha")
        opened, _ = self.home.write_probe_applications(
            names, opens={name: MIME + ";" for name in names})
        self.home.set_default_applications({MIME: "orvex-writer.desktop"})
        document = os.path.join(self.home.home, "notes.orvextest")
        with open(document, "w") as f:
            f.write("notes\n")
        self.home.write_items([{"class": "FileMenuItem", "name": "notes.orvextest",
                                "bookmarkData": orvexe2e.bookmark(document)}])
        self.orvex = self.start_orvex(self.home)

        # The default first, then the others by name: Writer, then Alpha, beta. Each choice
        # opens the file with that application and hides the ring.
        for steps, name in ((1, "Writer"), (2, "Alpha"), (3, "beta")):
            frame = self.show_ring()
            self.right_click(cell_centre(frame, 1, 0))
            self.input.key("Down")
            self.input.key("Right")  # into "Open With..."
            orvexe2e.wait_until(lambda: orvexe2e.find_windows(self.display, name="^Open With$"), timeout=5,
                                message="the Open With submenu (menus: %r)" % self.menus())
            for _ in range(steps - 1):
                self.input.key("Down")
            self.input.key("Return")
            orvexe2e.wait_for_file(opened[name], non_empty=True,
                                   message="%s to open the file" % name)
            with open(opened[name]) as f:
                self.assertEqual(f.read().splitlines(), [document])
            orvexe2e.wait_until(lambda: self.ring() is None, timeout=5,
                                message="the ring to go")
            for other in opened:
                if other != name:
                    self.assertFalse(os.path.exists(opened[other]), other)
            os.remove(opened[name])
            time.sleep(MENU_CLOSE)

    def test_quit_application_closes_the_window_through_the_toolkit(self):
        entry = "/usr/share/applications/debian-xterm.desktop"
        if not os.path.exists(entry):
            self.skipTest("no xterm desktop entry")
        self.home.write_items([{"class": "AppMenuItem", "name": "XTerm",
                                "bookmarkData": orvexe2e.bookmark(entry)}])
        xterm = self.spawn(["xterm", "-T", "menu-quit", "-geometry", "40x5+20+20"])
        orvexe2e.wait_for_window(self.display, name="^menu-quit$")
        self.orvex = self.start_orvex_with_toolkit(self.home)

        frame = self.show_ring()
        # The kept xterm runs: "Quit Application", then "Remove from Orvex".
        self.right_click(cell_centre(frame, 1, 0))
        self.input.key("q")

        # The toolkit asks the window to close, as its close button would; xterm then ends.
        orvexe2e.wait_for_no_window(self.display, timeout=15, name="^menu-quit$")
        orvexe2e.wait_until(lambda: xterm.poll() is not None, message="xterm to end")
        with open(self.home.toolkit_log) as f:
            self.assertIn("windows of process %d to close" % xterm.pid, f.read())
        # The ring stays, and the list is as it was.
        self.assertIsNotNone(self.ring())
        self.assertEqual(self.stored_names(), ["XTerm"])

    def test_keep_stores_the_application_a_window_belongs_to_not_its_settings_entry(self):
        # Two entries run xterm: the settings dialog's sorts first, the application's is
        # named like the window's class and opens files.
        orvexe2e.write_desktop_entry(os.path.join(self.home.applications,
                                                  "org.example.probeedit-settings.desktop"),
                                     "Probeedit Settings", "xterm -e probeedit-settings")
        application = os.path.join(self.home.applications, "org.example.probeedit.desktop")
        orvexe2e.write_desktop_entry(application, "Probeedit", "xterm %F")
        self.home.write_items([link("Docs")])
        self.spawn(["xterm", "-class", "Probeedit", "-T", "menu-match", "-geometry",
                    "40x5+20+20"])
        orvexe2e.wait_for_window(self.display, name="^menu-match$")
        self.orvex = self.start_orvex(self.home)

        frame = self.show_ring()
        self.right_click(cell_centre(frame, 2, 1))
        self.input.key("k")
        orvexe2e.wait_until(lambda: len(self.stored()) == 2, timeout=5, message="the kept window")
        kept = self.stored()[1]
        self.assertEqual(kept["name"], "Probeedit")
        self.assertEqual(plistlib.loads(kept["bookmarkData"])["path"], application)


if __name__ == "__main__":
    orvexe2e.main()
