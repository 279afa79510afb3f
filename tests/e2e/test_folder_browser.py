"""A folder on the ring opens the folder browser beside its cell: subfolders are entered and
left, a file opens with its application and the ring goes away, and the browser closed at its
top leaves the ring open."""

import os
import time

import orvexe2e
from orvexe2e import RING

FOLDER_BLUE = (58, 134, 216)
PAGE_GREY = (164, 171, 182)


class FolderBrowserTest(orvexe2e.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1))
        markers, _ = self.home.write_probe_applications(["Open Text"],
                                                        opens={"Open Text": "text/plain;"})
        self.marker = markers["Open Text"]
        self.home.set_default_applications({"text/plain": "orvex-open-text.desktop"})

        self.folder = os.path.join(self.home.home, "Projects")
        os.makedirs(os.path.join(self.folder, "Sub"))
        for i in range(12):
            open(os.path.join(self.folder, "file %02d.txt" % i), "w").close()
        self.document = os.path.join(self.folder, "Sub", "notes.txt")
        with open(self.document, "w") as f:
            f.write("hello\n")
        self.home.write_items([
            {"class": "FileMenuItem", "name": "Projects", "bookmarkData": orvexe2e.bookmark(self.folder)},
            {"class": "LinkMenuItem", "name": "A link", "imageKey": "", "url": "https://example.org"},
        ])

    def windows_of_size(self, width, height):
        return self.orvex.windows_of_size(width, height)

    def show_ring(self):
        return self.show_main_ring(self.orvex)[1]

    def open_browser(self):
        ring = self.show_ring()
        cell = orvexe2e.cell_centre(ring, 2, 0)
        self.input.click(at=cell)
        # 13 entries: the larger browser, with its one-pixel frame.
        popover = orvexe2e.wait_until(lambda: self.windows_of_size(402, 402), timeout=5,
                                      message="the folder browser")[0][1]
        self.wait_first_entry(popover, folder=True)
        return ring, cell, popover

    def wait_first_entry(self, popover, folder):
        """Waits until the grid's first cell shows a folder's (blue) or a file's (grey) icon.
        The browser takes its size before the entries are listed, and after entering a
        folder the cell may still show the folder that was left."""
        x, y, _, _ = popover
        box = (x + 7 + 30, y + 40, 42, 46)

        def check(screen):
            blue = screen.count(FOLDER_BLUE, box, tolerance=40)
            grey = screen.count(PAGE_GREY, box, tolerance=20)
            if folder:
                return None if blue > 50 else "no folder icon in the first cell"
            return None if grey > 10 and blue == 0 else \
                "no file icon in the first cell (%d blue, %d grey)" % (blue, grey)
        orvexe2e.wait_for_screen(self.display, check, timeout=10,
                                 message="the browser's first entry")

    def start_file_manager(self):
        """A stand-in file manager on a private session bus; answers the bus address."""
        self.calls = os.path.join(self.home.root, "file-manager.log")
        return orvexe2e.start_stand_in_service(self, "fake_file_manager.py", self.calls)

    def test_browser_opens_beside_the_cell_enters_a_folder_and_opens_a_file(self):
        self.orvex = self.start_orvex(self.home)
        # Input during orvex's first exchange with its toolkit, a second after launch, is now
        # and then taken late under load, and a click in the browser was then lost.
        self.orvex.wait_for_log(r"toolkit is up to date\.", timeout=15)
        ring, cell, popover = self.open_browser()
        x, y, w, h = popover
        # Beside the cell, not over it, and on the screen.
        self.assertTrue(x > cell[0] or x + w < cell[0], (popover, cell))
        self.assertTrue(0 <= x and x + w <= orvexe2e.SCREEN_SIZE[0], popover)
        # Folders come first: "Sub" is the first cell of the grid.
        self.input.click(at=(x + 7 + 50, y + 40 + 45))
        # One entry now: the smaller browser.
        small = orvexe2e.wait_until(lambda: self.windows_of_size(302, 302), timeout=5,
                                    message="the browser inside Sub")[0][1]
        self.wait_first_entry(small, folder=False)
        self.input.click(at=(small[0] + 7 + 50, small[1] + 40 + 45))
        orvexe2e.wait_for_file(self.marker, non_empty=True, message="notes.txt to be opened")
        with open(self.marker) as f:
            self.assertEqual(f.read().split("\n")[0], self.document)
        # Something was opened: the browser and the ring go.
        self.wait_main_ring_gone(self.orvex)
        self.assertFalse(self.windows_of_size(302, 302))

    def test_show_in_file_manager_from_an_entry_menu(self):
        address = self.start_file_manager()
        self.orvex = self.start_orvex(self.home, env={"DBUS_SESSION_BUS_ADDRESS": address})
        _, _, popover = self.open_browser()
        x, y, _, _ = popover
        before = set(self.orvex.windows())
        self.input.click(button=3, at=(x + 7 + 50, y + 40 + 45))  # "Sub"
        orvexe2e.wait_until(lambda: set(self.orvex.windows()) - before, timeout=5,
                            message="the entry's menu")
        self.input.key("Up")  # the last command of the menu
        self.input.key("Return")
        orvexe2e.wait_for_file(self.calls, non_empty=True, message="the file manager's call")
        with open(self.calls) as f:
            self.assertEqual(f.read().splitlines(),
                             ["ShowItems file://" + os.path.join(self.folder, "Sub")])
        self.wait_main_ring_gone(self.orvex)

    def test_closing_the_browser_at_its_top_leaves_the_ring(self):
        self.orvex = self.start_orvex(self.home)
        ring, _, popover = self.open_browser()
        x, y, _, _ = popover
        self.input.click(at=(x + 16, y + 16))  # the close cross of the top folder
        orvexe2e.wait_until(lambda: not self.windows_of_size(402, 402), timeout=5,
                            message="the browser to close")
        time.sleep(0.5)
        self.assertTrue(self.windows_of_size(RING, RING), "the ring stays")
        self.assertFalse(os.path.exists(self.marker))

    def test_an_entry_whose_name_is_not_utf8_opens_that_very_file(self):
        folder = os.path.join(self.home.home, "Bytes")
        os.makedirs(folder)
        latin1 = os.fsencode(folder) + b"/caf\xe9.txt"
        # Its name decoded lossily names this file, which the browser does not list.
        for path, text in ((latin1, "the file\n"), (os.path.join(folder, "caf\ufffd.txt"), "decoy\n")):
            with open(path, "w") as f:
                f.write(text)
        with open(os.path.join(folder, ".hidden"), "w") as f:
            f.write("caf\ufffd.txt\n")
        self.home.write_items([{"class": "FileMenuItem", "name": "Bytes",
                                "bookmarkData": orvexe2e.bookmark(folder)},
                               {"class": "LinkMenuItem", "name": "A link", "imageKey": "",
                                "url": "https://example.org"}])
        self.orvex = self.start_orvex(self.home)
        self.input.click(at=orvexe2e.cell_centre(self.show_ring(), 2, 0))
        popover = orvexe2e.wait_until(lambda: self.windows_of_size(302, 302), timeout=5,
                                      message="the folder browser")[0][1]
        self.wait_first_entry(popover, folder=False)
        self.input.click(at=(popover[0] + 7 + 50, popover[1] + 40 + 45))
        orvexe2e.wait_for_file(self.marker, non_empty=True, message="the file to be opened")
        with open(self.marker, "rb") as f:
            self.assertEqual(f.read().splitlines(), [latin1])


if __name__ == "__main__":
    orvexe2e.main()
