"""Launcher items on the real desktop: items from a stored list open their applications,
files, folders and links through GIO and the test's own desktop entries, and a running
xterm is found in the window manager's list and brought to the front."""

import json
import os
import stat
import subprocess
import sys
import time
import unittest

import orvexe2e as e2e

MARKER_SCRIPT = """#!/bin/sh
{{ echo launched; for a in "$@"; do echo "$a"; done; }} > "{markers}/{name}.marker"
"""


def probe_bin():
    path = os.environ.get("ITEM_PROBE")
    if not path or not os.access(path, os.X_OK):
        raise unittest.SkipTest("no item_probe (set ITEM_PROBE)")
    return path


class ItemsOnTheDesktop(e2e.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.probe = probe_bin()
        self.home = self.new_home({"showFinder": True})
        self.markers = os.path.join(self.home.root, "markers")
        self.apps = os.path.join(self.home.data, "applications")
        os.makedirs(self.markers)
        os.makedirs(self.apps)
        self.entries = {}
        for name, title, mime, code in [
                ("marker-app", "Marker App", "", ""),
                ("marker-text", "Marker Text", "text/plain;", "%f"),
                ("marker-other", "another editor", "text/plain;", "%f"),
                ("marker-folder", "Marker Folder", "inode/directory;", "%f"),
                ("marker-url", "Marker URL", "x-scheme-handler/orvextest;", "%u"),
                ("marker-browser", "Marker Browser", "x-scheme-handler/https;", "%u")]:
            script = os.path.join(self.home.root, name + ".sh")
            with open(script, "w") as f:
                f.write(MARKER_SCRIPT.format(markers=self.markers, name=name))
            os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
            entry = os.path.join(self.apps, name + ".desktop")
            e2e.write_desktop_entry(entry, title, "%s %s" % (script, code), MimeType=mime)
            self.entries[name] = entry
        with open(os.path.join(self.home.config, "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\n"
                    "text/plain=marker-text.desktop\n"
                    "inode/directory=marker-folder.desktop\n"
                    "x-scheme-handler/orvextest=marker-url.desktop\n"
                    "x-scheme-handler/https=marker-browser.desktop\n")
        subprocess.run(["update-desktop-database", self.apps], check=True)

        self.document = os.path.join(self.home.home, "notes.txt")
        with open(self.document, "w") as f:
            f.write("hello\n")
        self.folder = os.path.join(self.home.home, "Projects")
        os.makedirs(self.folder)
        records = [
            {"class": "AppMenuItem", "name": "Marker App",
             "bookmarkData": e2e.bookmark(self.entries["marker-app"])},
            {"class": "FileMenuItem", "name": "notes.txt",
             "bookmarkData": e2e.bookmark(self.document)},
            {"class": "FileMenuItem", "name": "Projects",
             "bookmarkData": e2e.bookmark(self.folder)},
            {"class": "LinkMenuItem", "name": "Test link", "imageKey": "",
             "url": "orvextest://ring/item?x=1"},
            {"class": "CoreMenuItem", "name": "Finder"},
            {"class": "AppMenuItem", "name": "XTerm",
             "bookmarkData": e2e.bookmark("/usr/share/applications/debian-xterm.desktop")},
        ]
        self.home.write_items(records)

    def run_probe(self, *args, env=None):
        result = subprocess.run([self.probe] + [str(a) for a in args],
                                env=dict(self.home.env(self.display), QT_QPA_PLATFORM="offscreen",
                                         **(env or {})),
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout.strip().splitlines()

    def marker(self, name):
        path = os.path.join(self.markers, name + ".marker")
        e2e.wait_for_file(path, non_empty=True)
        with open(path) as f:
            return f.read().splitlines()

    def test_each_kind_of_item_opens_as_the_desktop_opens_it(self):
        # (position, what the probe names, marker, what the launched program wrote)
        rows = {
            "an application launches its desktop entry":
                (0, "AppMenuItem" + self.entries["marker-app"], "marker-app", ["launched"]),
            "a file opens with the default application":
                (1, None, "marker-text", ["launched", self.document]),
            "a folder is revealed": (2, None, "marker-folder", ["launched", self.folder]),
            "a link opens through the scheme handler":
                (3, None, "marker-url", ["launched", "orvextest://ring/item?x=1"]),
            # "Finder" is the desktop's file manager: the default application for folders.
            "a core item launches the application of its role":
                (4, "CoreMenuItemFinder", "marker-folder", ["launched"]),
        }
        for case, (position, identity, marker, written) in rows.items():
            with self.subTest(case):
                path = os.path.join(self.markers, marker + ".marker")
                if os.path.exists(path):
                    os.remove(path)
                named = self.run_probe("open", position)[0]
                if identity:
                    self.assertEqual(named, identity)
                self.assertEqual(self.marker(marker), written)

    def test_folder_item_is_shown_by_the_file_manager_over_dbus(self):
        calls = os.path.join(self.markers, "file-manager.log")
        address = e2e.start_stand_in_service(self, "fake_file_manager.py", calls)

        self.run_probe("open", 2, env={"DBUS_SESSION_BUS_ADDRESS": address})
        with open(calls) as f:
            self.assertEqual(f.read().splitlines(),
                             ["ShowFolders file://" + self.folder])
        self.assertFalse(os.path.exists(os.path.join(self.markers, "marker-folder.marker")))

    def test_file_item_opens_with_a_chosen_application(self):
        self.run_probe("openwith", 1, self.entries["marker-other"])
        self.assertEqual(self.marker("marker-other"), ["launched", self.document])

    def test_seeded_ring_shows_the_desktop_browser_by_its_own_name(self):
        os.remove(self.home.items_path)
        titles = json.loads(self.run_probe("titles")[0])
        # The web browser's role shows the desktop's browser; roles nothing on this machine
        # fills (a software centre, an application overview) are left out.
        self.assertIn("Marker Browser", titles)
        self.assertNotIn("Safari", titles)
        self.assertNotIn("App Store", titles)
        stored = [r["name"] for r in self.home.read_items()]
        self.assertEqual(stored, ["Finder", "Launchpad", "App Store", "iTunes", "Safari", "Mail"])
        self.run_probe("open", titles.index("Marker Browser"))
        self.assertEqual(self.marker("marker-browser"), ["launched"])

    def test_application_item_of_a_running_application_brings_it_forward(self):
        first = self.spawn(["xterm", "-title", "orvex-kept"])
        e2e.wait_for_window(self.display, pid=first.pid)
        second = self.spawn(["xterm", "-title", "orvex-other"])
        second_window = e2e.wait_for_window(self.display, pid=second.pid)
        subprocess.run(["xdotool", "windowactivate", "--sync", str(second_window)],
                       env=dict(os.environ, DISPLAY=self.display), timeout=10)
        e2e.wait_until(lambda: self.run_probe("frontmost") == [str(second.pid)],
                       message="second xterm in front")
        self.run_probe("open", 5)
        e2e.wait_until(lambda: self.run_probe("frontmost") == [str(first.pid)],
                       message="first xterm in front")
        time.sleep(0.5)
        self.assertEqual(len(e2e.find_windows(self.display, wm_class="^XTerm$")), 2)

    def test_candidate_applications_default_first_then_by_name(self):
        lines = self.run_probe("openwith", 1)
        paths = json.loads(lines[1])
        self.assertEqual(paths[:2], [self.entries["marker-text"], self.entries["marker-other"]])

    def test_running_xterm_is_listed_and_activated(self):
        first = self.spawn(["xterm", "-title", "orvex-first"])
        e2e.wait_for_window(self.display, pid=first.pid)
        second = self.spawn(["xterm", "-title", "orvex-second"])
        second_window = e2e.wait_for_window(self.display, pid=second.pid)

        def listed():
            apps = json.loads(self.run_probe("running")[0])
            return {a["pid"]: a for a in apps if a["pid"] in (first.pid, second.pid)}
        apps = e2e.wait_until(lambda: len(listed()) == 2 and listed(), message="both xterms")
        xterm = apps[first.pid]
        self.assertEqual(xterm["name"], "XTerm")
        self.assertEqual(xterm["desktopEntryPath"], "/usr/share/applications/debian-xterm.desktop")
        self.assertEqual(xterm["desktopId"], "debian-xterm.desktop")
        self.assertEqual(xterm["executablePath"], os.path.realpath("/usr/bin/xterm"))
        self.assertTrue(xterm["regular"])

        subprocess.run(["xdotool", "windowactivate", "--sync", str(second_window)],
                       env=dict(os.environ, DISPLAY=self.display), timeout=10)
        e2e.wait_until(lambda: self.run_probe("frontmost") == [str(second.pid)],
                       message="second xterm in front")
        self.run_probe("activate", first.pid)
        e2e.wait_until(lambda: self.run_probe("frontmost") == [str(first.pid)],
                       message="first xterm in front")
        self.assertEqual(int(e2e.window_property(self.display, xterm["window"],
                                                 "_NET_WM_PID")), first.pid)

    def test_application_without_pid_or_desktop_entry(self):
        # xlogo sets no _NET_WM_PID: its process comes from the X server's client records.
        logo = self.spawn(["xlogo"])
        window = e2e.wait_for_window(self.display, wm_class="^XLogo$")
        # A 2 x 2 red icon in the window's own property.
        subprocess.run(["xprop", "-id", str(window), "-f", "_NET_WM_ICON", "32c", "-set",
                        "_NET_WM_ICON", "2,2,4294901760,4294901760,4294901760,4294901760"],
                       env=dict(os.environ, DISPLAY=self.display), check=True, timeout=10)

        def listed():
            apps = json.loads(self.run_probe("running")[0])
            return next((a for a in apps if a["pid"] == logo.pid), None)
        app = e2e.wait_until(listed, message="xlogo listed")
        self.assertEqual(app["name"], "XLogo")
        self.assertEqual(app["desktopEntryPath"], "")
        self.assertTrue(app["hasIcon"])

    def test_changes_of_the_running_list_are_reported(self):
        watcher = subprocess.Popen([self.probe, "watch", "8"],
                                   env=dict(self.home.env(self.display),
                                            QT_QPA_PLATFORM="offscreen"),
                                   stdout=subprocess.PIPE, text=True)
        try:
            self.assertEqual(watcher.stdout.readline().strip(), "watching")
            term = self.spawn(["xterm", "-title", "orvex-watched"])
            e2e.wait_for_window(self.display, pid=term.pid)
            self.assertEqual(watcher.stdout.readline().strip(), "changed")
        finally:
            watcher.terminate()
            watcher.wait(timeout=10)
            watcher.stdout.close()


if __name__ == "__main__":
    e2e.main()
