"""Editing the ring by drag and drop as a user does it: a cell dragged round the ring with
the pointer, and files and links dragged in from another program over real XDND. What
changed is read back from the list file orvex writes."""

import math
import os
import plistlib
import re
import time
import urllib.parse

import orvexe2e
from orvexe2e import RING


def file_url(path):
    return "file://" + urllib.parse.quote(path)


def ring_point(frame, angle, radius=122):
    """The screen point at an angle of the ring (0 at the top, clockwise)."""
    x, y, width, height = frame
    return (round(x + width / 2 + radius * math.sin(angle)),
            round(y + height / 2 - radius * math.cos(angle)))


class DropsTest(orvexe2e.E2ETestCase):
    PROBES = ("Probe A", "Probe B", "Probe C")

    def setUp(self):
        super().setUp()
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1,
                                                            magnifySettings=False))
        self.markers, records = self.home.write_probe_applications(
            self.PROBES, opens={"Probe B": "text/plain;"})
        self.home.write_items(records)

    # --- helpers -------------------------------------------------------------------------

    def ring_windows(self):
        return self.orvex.windows_of_size(RING, RING)

    def show_ring(self, at=(640, 400)):
        return self.show_main_ring(self.orvex, at)[1]

    def stored(self):
        return self.home.read_items()

    def stored_names(self):
        return [record.get("name") for record in self.stored()]

    def documents(self, *names):
        paths = []
        for name in names:
            path = os.path.join(self.home.home, name)
            with open(path, "w") as f:
                f.write("some text\n")
            paths.append(path)
        return paths

    def drag_in(self, frame, angle, *args):
        """Drags what drag_source offers to an angle of the ring and lets it go there;
        answers the drop action the source was told."""
        return self.drag_from_source(ring_point(frame, angle), *args,
                                     output_dir=self.home.root)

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

    def test_files_dragged_from_a_file_manager_land_in_order_between_two_cells(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        paths = self.documents("one.txt", "two.txt", "three.txt")
        # The back half of Probe B: the gap between it and Probe C.
        action = self.drag_in(frame, 1.25 * math.pi, "uri-list", *map(file_url, paths))
        self.assertNotEqual(action, 0)
        self.wait_stored(["Probe A", "Probe B", "one.txt", "two.txt", "three.txt", "Probe C"])
        self.assertEqual([r["class"] for r in self.stored()[2:5]], ["FileMenuItem"] * 3)
        self.assertTrue(self.ring_windows(), "the ring stays after the drop")

    def test_a_launcher_from_a_download_is_kept_as_a_file_and_never_run(self):
        downloads = os.path.join(self.home.home, "Downloads")
        os.makedirs(downloads)
        ran, trusted_ran = os.path.join(self.home.root, "ran"), os.path.join(self.home.root, "ok")
        invoice = os.path.join(downloads, "Invoice.pdf.desktop")
        orvexe2e.write_desktop_entry(invoice, "Invoice.pdf", "sh -c 'touch %s'" % ran,
                                     Icon="application-pdf")
        os.chmod(invoice, 0o644)
        marked = os.path.join(downloads, "Tool.desktop")
        orvexe2e.write_desktop_entry(marked, "Tool", "touch %s" % trusted_ran)
        os.chmod(marked, 0o755)
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        action = self.drag_in(frame, 1.75 * math.pi, "uri-list", file_url(invoice),
                              file_url(marked))
        self.assertNotEqual(action, 0)
        # Named and shown as the file it is, not as what it says it is.
        self.wait_stored(["Probe A", "Probe B", "Probe C", "Invoice.pdf.desktop", "Tool"])
        self.assertEqual([r["class"] for r in self.stored()[3:]],
                         ["FileMenuItem", "AppMenuItem"])
        self.orvex.wait_for_log(r"Invoice\.pdf\.desktop is outside the application folders")
        self.assertTrue(self.ring_windows(), "the ring stays after the drop")
        self.input.click(at=orvexe2e.cell_centre(frame, 5, 3))
        self.wait_main_ring_gone(self.orvex)
        _, ring = self.show_main_ring(self.orvex)
        self.input.click(at=orvexe2e.cell_centre(ring, 5, 4))
        orvexe2e.wait_for_file(trusted_ran, message="the marked launcher's command")
        self.assertFalse(os.path.exists(ran))

    def test_a_stored_launcher_that_is_not_trusted_is_not_started(self):
        downloads = os.path.join(self.home.home, "Downloads")
        os.makedirs(downloads)
        ran = os.path.join(self.home.root, "ran")
        invoice = os.path.join(downloads, "Invoice.pdf.desktop")
        orvexe2e.write_desktop_entry(invoice, "Invoice.pdf", "touch %s" % ran)
        os.chmod(invoice, 0o644)
        self.home.write_items([{"class": "AppMenuItem", "name": "Invoice.pdf",
                                "bookmarkData": orvexe2e.bookmark(invoice)}])
        self.orvex = self.start_orvex(self.home)
        _, ring = self.show_main_ring(self.orvex)
        self.input.click(at=orvexe2e.cell_centre(ring, 1, 0))
        self.orvex.wait_for_log(r"is not marked as a program\. It would run \"touch %s\""
                                % re.escape(ran))
        self.assertFalse(os.path.exists(ran))

    def test_files_that_are_not_there_are_refused_from_the_start(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        before = self.stored()
        gone = os.path.join(self.home.home, "gone.txt")
        action = self.drag_in(frame, 1.25 * math.pi, "uri-list", file_url(gone),
                              "file:///%2E%2E/etc/passwd", "file:relative.txt")
        self.assertEqual(action, 0)  # no drop action: the ring never took the drag
        self.assertEqual(self.stored(), before)

    def test_a_browser_link_and_a_plain_text_url_become_link_items(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        action = self.drag_in(frame, 1.25 * math.pi, "link", "https://example.org/page?x=1")
        self.assertNotEqual(action, 0)
        self.wait_stored(["Probe A", "Probe B", "example.org", "Probe C"])
        # Between Probe A and Probe B.
        action = self.drag_in(frame, 0.6 * math.pi, "text", "https://text.example/a")
        self.assertNotEqual(action, 0)
        self.wait_stored(["Probe A", "text.example", "Probe B", "example.org", "Probe C"])
        links = [(r["class"], r["url"]) for r in self.stored() if r["class"] == "LinkMenuItem"]
        self.assertEqual(links, [("LinkMenuItem", "https://text.example/a"),
                                 ("LinkMenuItem", "https://example.org/page?x=1")])

    def test_links_the_link_editor_refuses_are_refused_as_drops(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        before = self.stored()
        for kind, url in (("link", "javascript:alert(document.cookie)"),
                          ("text", "data:text/html,<script>alert(1)</script>")):
            self.assertEqual(self.drag_in(frame, 1.25 * math.pi, kind, url), 0, url)
        self.assertEqual(self.stored(), before)

    def test_a_document_dropped_onto_an_application_that_opens_it_launches_it_with_it(self):
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        before = self.stored()
        document, = self.documents("letter.txt")
        # The middle of Probe B, which opens text files.
        action = self.drag_in(frame, math.pi, "uri-list", file_url(document))
        self.assertNotEqual(action, 0)
        orvexe2e.wait_for_file(self.markers["Probe B"], non_empty=True,
                               message="Probe B to be launched with the document")
        with open(self.markers["Probe B"]) as f:
            self.assertEqual(f.read().split(), [document])
        self.wait_main_ring_gone(self.orvex)
        self.assertEqual(self.stored(), before)

    def test_names_that_are_not_utf8_keep_their_bytes_from_the_drop_to_the_launch(self):
        self.home.set_default_applications({"text/plain": "orvex-probe-b.desktop"})
        home = os.fsencode(self.home.home)
        latin1, folder = home + b"/caf\xe9.txt", home + b"/dir\xff"
        # The lossy name: opening it would be opening another file.
        decoy = home + "/caf\ufffd.txt".encode()
        for path in (latin1, decoy):
            with open(path, "w") as f:
                f.write("some text\n")
        os.mkdir(folder)
        plain, = self.documents("plain.txt")
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        action = self.drag_in(frame, 1.25 * math.pi, "uri-list",
                              *(file_url(p) for p in (latin1, folder, plain)))
        self.assertNotEqual(action, 0)
        orvexe2e.wait_until(lambda: len(self.stored()) == 6, timeout=5,
                            message="three dropped items (the list is %r)" % self.stored_names())
        dropped = self.stored()[2:5]
        self.assertEqual([r["class"] for r in dropped], ["FileMenuItem"] * 3)
        self.assertEqual(plistlib.loads(dropped[0]["bookmarkData"])["pathBytes"], latin1)
        self.assertEqual(plistlib.loads(dropped[1]["bookmarkData"])["pathBytes"], folder)
        self.assertEqual(dropped[2]["name"], "plain.txt")

        # After a restart, from the stored bookmark: the file itself opens.
        self.orvex.stop()
        self.orvex = self.start_orvex(self.home)
        frame = self.show_ring()
        self.input.click(at=orvexe2e.cell_centre(frame, 6, 2))
        orvexe2e.wait_for_file(self.markers["Probe B"], non_empty=True,
                               message="Probe B to open the file")
        with open(self.markers["Probe B"], "rb") as f:
            self.assertEqual(f.read().splitlines(), [latin1])


if __name__ == "__main__":
    orvexe2e.main()
