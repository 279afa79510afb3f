"""The Debian package as a user gets it: built with cpack, unpacked into a throw-away root
(dpkg -x), its files where a Linux desktop looks for them, and the installed orvex started
from there. It shows the ring on the shortcut and the settings window on a second start,
writes no desktop entry into the home, and leaves the screenshots the metainfo names."""

import glob
import gzip
import os
import shutil
import subprocess
import tempfile

import orvexe2e
from orvexe2e import RING, SHORTCUT

APP_ID = "app.orvex.Orvex"


def screenshot_dir():
    path = os.path.join(orvexe2e.work_dir(), "screenshots")
    os.makedirs(path, exist_ok=True)
    return path


class PackageTest(orvexe2e.E2ETestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        build = os.environ["ORVEX_BUILD_DIR"]
        cls.scratch = tempfile.mkdtemp(prefix="orvex-package-", dir=orvexe2e.work_dir())
        subprocess.run(["cpack", "-G", "DEB", "-B", cls.scratch,
                        "--config", os.path.join(build, "CPackConfig.cmake")],
                       check=True, capture_output=True, cwd=build)
        debs = glob.glob(os.path.join(cls.scratch, "orvex_*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg", "-x", cls.deb, cls.root], check=True)
        cls.usr = os.path.join(cls.root, "usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)
        super().tearDownClass()

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], capture_output=True,
                              text=True, check=True).stdout.strip()

    def installed_env(self):
        return {"PATH": os.path.join(self.usr, "bin") + os.pathsep + os.environ["PATH"],
                "XDG_DATA_DIRS": os.path.join(self.usr, "share") + os.pathsep + "/usr/share"}

    def test_the_package_holds_what_a_desktop_looks_for(self):
        share = os.path.join(self.usr, "share")
        for path in ["bin/orvex", "lib/orvex/plugins/orvex-helpclip.so",
                     "lib/orvex/orvex-url-handoff", "lib/orvex/orvex-toolkit",
                     "share/applications/app.orvex.Orvex.desktop",
                     "share/applications/orvex-toolkit.desktop",
                     "share/doc/orvex/copyright", "share/doc/orvex/changelog.gz",
                     "share/doc/orvex/user-guide.md",
                     "share/doc/orvex/images/user-guide/ring.png",
                     "share/icons/hicolor/scalable/apps/orvex.svg",
                     "share/metainfo/%s.metainfo.xml" % APP_ID, "share/man/man1/orvex.1.gz"]:
            self.assertTrue(os.path.isfile(os.path.join(self.usr, path)), path)
        for size in (16, 22, 24, 32, 48, 64, 128, 256):
            self.assertTrue(os.path.isfile(os.path.join(
                share, "icons/hicolor/%dx%d/apps/orvex.png" % (size, size))), size)
        with open(os.path.join(share, "applications/app.orvex.Orvex.desktop")) as f:
            entry = f.read()
        self.assertIn("\nExec=orvex %u\n", entry)
        self.assertIn("x-scheme-handler/orvex-com;", entry)
        # The helpers are out of PATH: their entries name them by their installed path.
        self.assertFalse(os.path.exists(os.path.join(self.usr, "bin/orvex-toolkit")))
        with open(os.path.join(share, "applications/orvex-toolkit.desktop")) as f:
            self.assertIn("\nExec=/usr/lib/orvex/orvex-toolkit %u\n", f.read())
        with gzip.open(os.path.join(share, "man/man1/orvex.1.gz"), "rt") as f:
            self.assertIn(".TH ORVEX 1", f.read())

        # The libraries come from shlibdeps, the plugins Qt loads by name from the list.
        depends = self.field("Depends")
        for package in ("libqt6widgets6", "libplist3", "libxcb-xinput0", "libglib2.0-0",
                        "libqt6multimedia6", "qt6-image-formats-plugins"):
            self.assertIn(package, depends)
        self.assertEqual(self.field("Package"), "orvex")

        answer = subprocess.run([os.path.join(self.usr, "bin/orvex"), "--version"],
                                capture_output=True, text=True, timeout=10)
        self.assertEqual(answer.returncode, 0, answer.stderr)
        self.assertRegex(answer.stdout, r"^orvex \d+\.\d+\.\d+\n$")

    def test_lintian_finds_nothing_to_report(self):
        # Every tag, informational and pedantic ones included. The one override is a check
        # that cannot tell a call the compiler proved safe from an unhardened one.
        verdict = subprocess.run(["lintian", "--pedantic", "-I", "--show-overrides",
                                  "--no-tag-display-limit", self.deb],
                                 capture_output=True, text=True, timeout=300)
        lines = verdict.stdout.splitlines()
        tags = [line for line in lines if line[:2] in ("E:", "W:", "I:", "P:", "X:")]
        self.assertEqual(tags, [], verdict.stdout)
        self.assertEqual([line for line in lines if line.startswith("O:")],
                         ["O: orvex: hardening-no-fortify-functions "
                          "[usr/lib/orvex/orvex-toolkit]"], verdict.stdout)
        self.assertEqual(verdict.returncode, 0, verdict.stderr)

    def test_the_installed_orvex_runs_and_writes_nothing_into_the_home(self):
        home = self.new_home(orvexe2e.ring_preferences(showFinder=None))
        # An item to show, its entry outside the data folders that orvex must leave alone.
        entry = os.path.join(home.root, "orvex-probe.desktop")
        orvexe2e.write_desktop_entry(entry, "Probe", "touch %s" % os.path.join(home.root, "x"))
        home.write_items([{"class": "AppMenuItem", "name": "Probe",
                           "bookmarkData": orvexe2e.bookmark(entry)}])
        program = os.path.join(self.usr, "bin", "orvex")
        orvex = self.start_orvex(home, program=[program], env=self.installed_env())
        orvex.wait_for_log(r"installed desktop entry in use: .*/usr/share/applications/app\.orvex\.Orvex\.desktop")

        self.input.move_pointer(640, 400)
        self.input.key(SHORTCUT)
        (window, (x, y, w, h)), = orvexe2e.wait_until(
            lambda: orvex.windows_of_size(RING, RING), timeout=5, message="the ring")
        self.assertEqual((x + w // 2, y + h // 2), (640, 400))
        shot = os.path.join(screenshot_dir(), "ring.png")
        orvexe2e.wait_until(lambda: orvexe2e.screenshot(self.display, shot), timeout=5,
                            message="a screenshot of the ring")
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == window,
                            message="the ring to have the focus")
        self.input.key("Escape")
        orvexe2e.wait_until(lambda: not orvex.windows_of_size(RING, RING), timeout=5,
                            message="the ring to go")

        # A second start of the installed program shows the running one's settings window.
        again = orvex.run_again()
        self.assertEqual(again.returncode, 0, again.stderr)
        settings = orvexe2e.wait_for_window(self.display, name="^Orvex Settings$",
                                            pid=orvex.pid)
        subprocess.run(["import", "-display", self.display, "-window", str(settings),
                        os.path.join(screenshot_dir(), "settings.png")], capture_output=True)

        self.assertFalse(os.path.exists(os.path.join(home.data, "applications")))
        self.assertNotIn("orvex-url-handoff is missing", orvex.log())
        self.assertFalse(os.path.exists(os.path.join(home.data, "icons")))


if __name__ == "__main__":
    orvexe2e.main()
