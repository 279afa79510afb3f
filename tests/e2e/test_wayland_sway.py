"""Orvex in a sway session: the ring on the overlay layer at the pointer over a native
terminal, with the keyboard; native applications among its running applications."""

import json
import os
import subprocess
import sys
import time
import unittest

import orvexwayland


if __name__ == "__main__":
    _why_not = orvexwayland.run_unprivileged()

import orvexe2e  # noqa: E402  (its work directory follows the user chosen above)

RING = orvexe2e.RING
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
READER = os.path.join(orvexe2e.HERE, "atspi_tree.py")


class SwaySessionTest(orvexe2e.E2ETestCase):

    @classmethod
    def setUpClass(cls):
        if _why_not:
            raise unittest.SkipTest(_why_not)
        missing = orvexwayland.missing_programs("sway", "Xwayland", "foot", "grim", "wtype",
                                                "dbus-daemon")
        if missing:
            raise unittest.SkipTest("not installed: " + ", ".join(missing))
        cls.display = None

    def setUp(self):
        self._orvexes = []
        self._spawned = []
        self.sway = orvexwayland.HeadlessSway()
        self.addCleanup(self.sway.stop)
        self.sway.keep_pointer(os.environ["VIRTUAL_POINTER"])
        self.foot = self.sway.spawn(["foot", "--app-id=foot", "sleep", "120"])
        orvexe2e.wait_until(lambda: any(v[0] == "foot" and v[2] for v in self.sway.views()),
                            timeout=10, message="foot focused")
        self.display = self.sway.env["DISPLAY"]

    def _save_artifacts(self):
        """On failure: the output as grim sees it, and orvex's logs."""
        base = os.path.join(orvexe2e.work_dir(), self.id().rsplit(".", 1)[-1])
        subprocess.run(["grim", base + ".png"], env=self.sway.env)
        for orvex in self._orvexes:
            with open(orvex.log_path, errors="replace") as f:
                sys.stderr.write("--- %s ---\n%s" % (orvex.log_path, f.read()))

    def start_session_orvex(self, home, env=None):
        env = dict(env or {})
        env.update({k: self.sway.env[k] for k in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
        env["XDG_SESSION_TYPE"] = "wayland"
        orvex = orvexe2e.Orvex(home, self.sway.env["DISPLAY"], env=env)
        self._orvexes.append(orvex)
        orvex.wait_for_log(r"launch finished", timeout=15)
        return orvex

    def wait_for_ring(self, present=True, timeout=5.0):
        """The white disc on the screen (its box) once its fade-in is over, or its absence."""
        previous = []

        def look():
            shot = self.sway.screenshot()
            if present:
                # Fading in, the ring does not count as shown yet: a request that comes then
                # shows it again instead of hiding it. Two equal screenshots mean it settled.
                settled = previous == [shot]
                previous[:] = [shot]
                box = orvexwayland.light_extent(shot)
                return box if settled and box and box[2] - box[0] > RING / 2 else None
            # Gone means faded out all the way: nothing of the disc lighter than the terminal
            # (its cursor and the pointer are a few hundred pixels, the disc tens of thousands).
            return orvexwayland.light_count(shot, 30) < 2000
        return orvexe2e.wait_until(look, timeout=timeout,
                                   message="the ring to %s" % ("show" if present else "go"))

    def test_ring_at_the_pointer_over_a_native_window(self):
        home = self.new_home(orvexe2e.ring_preferences())
        markers, records = home.write_probe_applications(["Alpha", "Beta"])
        home.write_items(records)
        orvex = self.start_session_orvex(home)
        self.sway.move_pointer(330, 280)
        orvex.run_again("--show-ring")
        box = self.wait_for_ring()
        centre = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        self.assertAlmostEqual(centre[0], 330, delta=8, msg=box)
        self.assertAlmostEqual(centre[1], 280, delta=8, msg=box)
        # Asked again with the pointer over it, the ring goes, as the shortcut does.
        orvex.run_again("--show-ring")
        self.wait_for_ring(present=False)
        # The terminal lost the keyboard to the ring: Escape reaches orvex, not foot.
        orvex.run_again("--show-ring")
        self.wait_for_ring()
        self.sway.type_keys("Escape")
        self.wait_for_ring(present=False)

    @staticmethod
    def ring_frame(box):
        """The ring window's frame from its disc on the screen."""
        centre = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        return (centre[0] - RING / 2, centre[1] - RING / 2, RING, RING)

    def context_menu(self, orvex):
        """The geometry of orvex's open menu on XWayland, or None."""
        shown = [orvexe2e.window_geometry(self.display, w)
                 for w in orvexe2e.find_windows(self.display, pid=orvex.pid)]
        menus = [g for g in shown if 30 < g[3] < RING / 2 and g[2] > 60]
        return max(menus, key=lambda g: g[3]) if menus else None

    def read_ring(self, orvex):
        """The ring's list and its cells as a screen reader reads them, or None."""
        out = subprocess.run(["/usr/bin/python3", READER, str(orvex.pid)], env=self.sway.env,
                             capture_output=True, text=True, timeout=20)
        tree = json.loads(out.stdout) if out.returncode == 0 and out.stdout else []
        lists = [o for o in tree if o.get("role") == "list" and o.get("name") == "Ring"]
        if not lists:
            return None
        path = lists[0]["path"]
        cells = [o for o in tree
                 if o.get("path", [])[:-1] == path and len(o["path"]) == len(path) + 1]
        return tree, cells

    def test_keyboard_screen_reader_and_launching(self):
        if not os.access(BUS_LAUNCHER, os.X_OK) or subprocess.run(
                ["/usr/bin/python3", "-c", "import pyatspi"], capture_output=True).returncode:
            self.skipTest("no AT-SPI bus launcher or pyatspi (at-spi2-core, python3-pyatspi)")
        self.sway.spawn([BUS_LAUNCHER, "--launch-immediately"])
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=2, titleDisplay=0))
        markers, records = home.write_probe_applications(["Alpha", "Beta"])
        home.write_items(records)
        orvex = self.start_session_orvex(home, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.sway.move_pointer(900, 420)
        orvex.run_again("--show-ring")
        box = self.wait_for_ring()
        # The running terminal is a cell, read as a running application.
        tree, cells = orvexe2e.wait_until(
            lambda: (lambda r: r if r and len(r[1]) == 3 else None)(self.read_ring(orvex)),
            timeout=15, message="the ring's three cells over AT-SPI")
        self.assertEqual([c["name"] for c in cells], ["Alpha", "Beta", "Foot"])
        self.assertEqual([c["description"] for c in cells], ["", "", "running"])
        self.assertEqual([o["name"] for o in tree if o.get("role") == "push button"], ["Close"])

        # The arrow keys move the keyboard highlight, which is the accessible focus.
        for expected in (0, 1):
            self.sway.type_keys("Right")
            wanted = [i == expected for i in range(3)]
            orvexe2e.wait_until(
                lambda: [c.get("focused") for c in (self.read_ring(orvex) or (0, []))[1]]
                == wanted, timeout=10, message="cell %d to have the focus" % expected)
            time.sleep(0.25)  # the ring takes one key per 0.2 s

        # A click on an application's cell launches it.
        frame = self.ring_frame(box)
        self.sway.move_pointer(*orvexe2e.cell_centre(frame, 3, 0))
        self.sway.click()
        orvexe2e.wait_for_file(markers["Alpha"], message="Alpha launched")
        self.wait_for_ring(present=False)

        # "Quit Application" on the running terminal asks it to close through the compositor:
        # foot ends by itself (hanging up on its shell), with no signal sent to it.
        orvex.run_again("--show-ring")
        frame = self.ring_frame(self.wait_for_ring())
        self.sway.move_pointer(*orvexe2e.cell_centre(frame, 3, 2))
        self.sway.click("button3")
        # The menu is an XWayland window; its first item is "Quit Application".
        menu = orvexe2e.wait_until(lambda: self.context_menu(orvex), timeout=10,
                                   message="the cell's menu")
        # XWayland hears of the pointer once it is over the menu: the item lights up under it.
        nudge = [0]

        def item_lit():
            nudge[0] = 1 - nudge[0]
            self.sway.move_pointer(menu[0] + 15 + nudge[0], menu[1] + 10)
            width, _, rgb = self.sway.screenshot()
            row = [rgb[((menu[1] + 10) * width + x) * 3:((menu[1] + 10) * width + x) * 3 + 3]
                   for x in range(menu[0] + 4, menu[0] + 40)]
            return any(p[2] > p[0] + 40 for p in row)
        orvexe2e.wait_until(item_lit, timeout=10, message="Quit Application lit")
        self.sway.click()
        orvexe2e.wait_until(lambda: self.foot.poll() is not None, timeout=10,
                            message="foot to close")
        orvex.wait_for_log(r"asked 1 native windows of process %d to close" % self.foot.pid)
        self.assertNotEqual(self.foot.returncode, -15)


if __name__ == "__main__":
    orvexe2e.main()
