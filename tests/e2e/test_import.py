"""Menus brought along from Gnome-Pie and Kando: `orvex --import FILE` adds each pie or menu as
a collection after the items already there (read back from menuItems.plist with plistlib),
applications whose desktop entry runs the command as application items and other commands as
scripts, and prints what it left out; a malformed or unknown file changes nothing and fails.
A running orvex shows an imported collection the next time its ring is shown, and a member
launches its application. `orvex --export FILE` writes the list as a property list that
another home takes as its own."""

import os
import plistlib
import shutil
import subprocess
import time

import orvexe2e
from orvexe2e import FADE, cell_centre

FIXTURES = os.path.join(orvexe2e.HERE, "..", "fixtures", "import")
COLLECTION_RING = 300  # "menuSizeSettings" 1
SPARE = {"class": "LinkMenuItem", "name": "Spare", "imageKey": "",
         "url": "https://spare.example/"}


def fixture(name):
    return os.path.abspath(os.path.join(FIXTURES, name))


def summary_of(records):
    """Each record as (class, name, what it holds), collections with their members."""
    out = []
    for r in records:
        kind = r["class"]
        if kind == "CollectionMenuItem":
            out.append((kind, r["name"], summary_of(r["subitems"])))
        elif kind == "LinkMenuItem":
            out.append((kind, r["name"], r["url"]))
        elif kind == "AppleScriptMenuItem":
            out.append((kind, r["name"], r["script"]))
        else:
            out.append((kind, r.get("name"), bytes(r["bookmarkData"])))
    return out


class ImportTest(orvexe2e.E2ETestCase):
    def run_orvex(self, home, *args):
        return subprocess.run([orvexe2e.orvex_bin(), *args], env=home.env(self.display),
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=30)

    def home_with_terminal(self):
        """A home with one item, the desktop entry that runs xterm and an icon in its theme."""
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1,
                                                      magnifySettings=False))
        home.write_items([SPARE])
        os.makedirs(home.applications)
        self.terminal = os.path.join(home.applications, "orvex-terminal.desktop")
        orvexe2e.write_desktop_entry(self.terminal, "Probe Terminal", "xterm")
        icons = os.path.join(home.data, "icons", "hicolor", "48x48", "apps")
        os.makedirs(icons)
        subprocess.run(["convert", "-size", "48x48", "xc:#3060c0",
                        os.path.join(icons, "web-browser.png")], check=True)
        return home

    def test_every_kind_of_both_formats_is_added_after_the_items_or_named_as_left_out(self):
        home = self.home_with_terminal()
        result = self.run_orvex(home, "--import", fixture("gnome-pie-every-kind.conf"))
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[0], "Added from gnome-pie-every-kind.conf to the end of the "
                                   "ring: Tools, More, Places.")
        self.assertEqual(lines[1], "Not imported:")
        for line in ("“Copy” in “Tools”: a key stroke",
                     "“Gone” in “Tools”: /nonexistent/orvex-import-gone.txt is not on this "
                     "computer",
                     "“Devices” in “Places”: a list Gnome-Pie fills as it runs",
                     "“More” in “Tools”: it opens the pie “More”, a collection of its own",
                     "“Switcher”: nothing in it could be imported"):
            self.assertIn("  " + line, lines)

        records = home.read_items()
        self.assertEqual(records[0], SPARE)
        names = [r["name"] for r in records]
        self.assertEqual(names, ["Spare", "Tools", "More", "Places"])
        tools = summary_of(records[1]["subitems"])
        kinds = [(kind, name) for kind, name, _ in tools]
        self.assertEqual(kinds, [("AppMenuItem", "Probe Terminal"),
                                 ("AppleScriptMenuItem", "Disk Usage"),
                                 ("LinkMenuItem", "Debian"),
                                 ("FileMenuItem", "etc"),
                                 ("FileMenuItem", "os-release")])
        self.assertIn(self.terminal.encode(), tools[0][2])
        self.assertEqual(tools[1][2], "#!/bin/sh\ndu -sh\n")
        self.assertEqual(tools[2][2], "https://www.debian.org/")
        # The link's icon came through the icon theme into the image store.
        debian = records[1]["subitems"][2]
        self.assertTrue(debian["imageKey"])
        self.assertTrue(os.path.isfile(os.path.join(
            home.data, "orvex", "ImageStore", debian["imageKey"] + ".tif")))
        places = [name for _, name, _ in summary_of(records[3]["subitems"])]
        self.assertEqual(places[0], "home")

        # Kando's menus follow, and what was there stays.
        result = self.run_orvex(home, "--import", fixture("kando-every-kind.json"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith(
            "Added from kando-every-kind.json to the end of the ring: Kando Main, "
            "Kando Main › Nested, Second.\n"
            "Not imported:\n"), result.stdout)
        for line in ("“Paste” in “Kando Main”: a simulated hotkey",
                     "“Hello World” in “Kando Main”: a key macro",
                     "“Signature” in “Kando Main”: a text to type",
                     "“Other Menu” in “Kando Main”: a redirect to another Kando menu"):
            self.assertIn("  " + line + "\n", result.stdout)
        after = home.read_items()
        self.assertEqual(after[:4], records)
        self.assertEqual([r["name"] for r in after[4:]],
                         ["Kando Main", "Kando Main › Nested", "Second"])
        kando = summary_of(after[4]["subitems"])
        self.assertEqual([(kind, name) for kind, name, _ in kando],
                         [("AppMenuItem", "Probe Terminal"),
                          ("AppleScriptMenuItem", "Greeting"),
                          ("LinkMenuItem", "Kando Site"),
                          ("FileMenuItem", "etc"),
                          ("FileMenuItem", "os-release")])
        self.assertEqual(kando[1][2], "#!/bin/sh\necho 'hello from Kando' > /tmp/kando-greeting\n")
        # Imported commands wait for a click: nothing ran.
        self.assertFalse(os.path.exists("/tmp/kando-greeting"))

    def test_gnome_pies_own_first_file_imports(self):
        home = self.home_with_terminal()
        result = self.run_orvex(home, "--import", fixture("gnome-pie-default.conf"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("to the end of the ring: Bookmarks, Applications.", result.stdout)
        self.assertIn("  “Next Track” in “Multimedia”: a key stroke", result.stdout)
        self.assertEqual([r["name"] for r in home.read_items()],
                         ["Spare", "Bookmarks", "Applications"])

    def test_a_malformed_or_unknown_file_changes_nothing(self):
        home = self.home_with_terminal()
        with open(home.items_path, "rb") as f:
            before = f.read()
        unknown = os.path.join(home.root, "notes.txt")
        with open(unknown, "w") as f:
            f.write("remember the milk\n")
        for path, reason in [
                (fixture("gnome-pie-malformed.conf"), "it is not well-formed XML (line 5:"),
                (fixture("kando-malformed.json"), "it is not valid JSON ("),
                (unknown, "it is neither Gnome-Pie’s pies.conf, Kando’s menus.json nor a list "
                          "Orvex exported"),
                (os.path.join(home.root, "missing.json"), "there is no such file")]:
            result = self.run_orvex(home, "--import", path)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertEqual(result.stdout, "")
            self.assertTrue(result.stderr.startswith(
                "orvex: Nothing was imported from %s: %s" % (os.path.basename(path), reason)),
                result.stderr)
            with open(home.items_path, "rb") as f:
                self.assertEqual(f.read(), before, path)

    def test_a_running_orvex_shows_the_imported_collection_and_its_member_launches(self):
        home = self.home_with_terminal()
        markers, _ = home.write_probe_applications(["Probe A"])
        menus = os.path.join(home.root, "menus.json")
        with open(menus, "w") as f:
            f.write('{"menus": [{"shortcut": "", "root": {"name": "Brought Along", "children": ['
                    '{"name": "A", "type": "command", "data": {"command": "touch %s"}}]}}]}'
                    % markers["Probe A"])
        orvex = self.start_orvex(home)
        self.show_main_ring(orvex)
        self.input.key("Escape")
        self.wait_main_ring_gone(orvex)

        result = orvex.run_again("--import", menus)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Brought Along", result.stdout)
        self.assertTrue(orvex.running())

        _, frame = self.show_main_ring(orvex)
        orvexe2e.screenshot(self.display, os.path.join(self.screenshots(), "imported.png"))
        self.input.click(at=cell_centre(frame, 2, 1))
        ring, inner = orvexe2e.wait_until(lambda: orvex.windows_of_size(COLLECTION_RING,
                                                                        COLLECTION_RING),
                                          timeout=5, message="the imported collection's ring")[0]
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == ring,
                            message="the collection ring to have the keyboard")
        time.sleep(FADE + 0.1)  # faded in: a click now reaches its cell
        self.input.click(at=cell_centre(inner, 1, 0))
        orvexe2e.wait_for_file(markers["Probe A"], message="the imported member to launch")

    def test_the_settings_windows_import_button_imports_and_shows_the_summary(self):
        home = self.home_with_terminal()
        home.update_preferences(launchedBefore=False)
        orvex = self.start_orvex(home)
        window = orvexe2e.wait_for_window(self.display, name="^Orvex Settings$", timeout=10)
        x, y, w, h = orvexe2e.window_geometry(self.display, window)
        self.input.click(at=(x + w // 2, y + 3))
        orvexe2e.wait_until(lambda: orvexe2e.active_window(self.display) == window,
                            timeout=5, message="the settings window to be active")
        self.input.key("alt+i")
        panel = orvexe2e.wait_for_window(self.display, name="^Import$", timeout=5)
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == panel,
                            message="the open panel to have the keyboard")
        subprocess.run(["xdotool", "type", "--delay", "20", fixture("kando-nodes.json")],
                       env=dict(os.environ, DISPLAY=self.display), check=True)
        self.input.key("Return")
        orvexe2e.wait_for_no_window(self.display, name="^Import$", timeout=5)
        alert = orvexe2e.wait_for_window(self.display, name="^Orvex$", timeout=5)
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == alert,
                            message="the summary to have the keyboard")
        subprocess.run(["import", "-display", self.display, "-window", str(alert),
                        os.path.join(self.screenshots(), "import-summary.png")],
                       capture_output=True)
        self.assertEqual([r["name"] for r in home.read_items()], ["Spare", "Early Menu"])
        self.input.key("Return")
        orvexe2e.wait_for_no_window(self.display, name="^Orvex$", timeout=5)
        self.assertTrue(orvex.running())
        self.assertNotEqual(panel, window)

    def screenshots(self):
        path = os.path.join(orvexe2e.work_dir(), "screenshots")
        os.makedirs(path, exist_ok=True)
        return path

    def test_export_writes_a_list_another_home_takes_as_its_own(self):
        home = self.home_with_terminal()
        self.assertEqual(self.run_orvex(home, "--import",
                                        fixture("kando-nodes.json")).returncode, 0)
        exported = os.path.join(home.root, "my-ring.plist")
        result = self.run_orvex(home, "--export", exported)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(exported, result.stdout)
        with open(exported, "rb") as f:
            self.assertTrue(f.read().startswith(b"<?xml"))
        with open(exported, "rb") as f:
            self.assertEqual(plistlib.load(f), home.read_items())

        # Another machine's orvex reads it as its list.
        other = self.new_home(orvexe2e.ring_preferences())
        os.makedirs(os.path.dirname(other.items_path))
        shutil.copy(exported, other.items_path)
        orvex = self.start_orvex(other)
        self.show_main_ring(orvex)
        self.assertEqual([r["name"] for r in other.read_items()], ["Spare", "Early Menu"])

        # Imported into a ring of its own, the exported items are added after it, but for those
        # the ring has already.
        third = self.home_with_terminal()
        third.write_items([SPARE, {"class": "LinkMenuItem", "name": "Mine", "imageKey": "",
                                   "url": "https://mine.example/"}])
        result = self.run_orvex(third, "--import", exported)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("to the end of the ring: Early Menu.", result.stdout)
        self.assertIn("  “Spare”: it is on the ring already", result.stdout)
        self.assertEqual([r["name"] for r in third.read_items()], ["Spare", "Mine", "Early Menu"])

        refused = self.run_orvex(home, "--export", home.root)
        self.assertEqual(refused.returncode, 1)
        self.assertIn("is a folder", refused.stderr)


if __name__ == "__main__":
    orvexe2e.main()
