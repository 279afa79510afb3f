"""Orvex in a GNOME session (headless mutter): no layer shell and no window list, so the
ring is the X11 window on XWayland and native applications are not listed. What can be
observed: orvex says once what it cannot do, keeps running, and `orvex --show-ring` shows
the ring."""

import os
import unittest

import orvexwayland

if __name__ == "__main__":
    _why_not = orvexwayland.run_unprivileged()

import orvexe2e  # noqa: E402

RING = orvexe2e.RING


class MutterSessionTest(orvexe2e.E2ETestCase):

    @classmethod
    def setUpClass(cls):
        if _why_not:
            raise unittest.SkipTest(_why_not)
        missing = orvexwayland.missing_programs("mutter", "Xwayland", "dbus-daemon", "xdotool")
        if missing:
            raise unittest.SkipTest("not installed: " + ", ".join(missing))
        cls.display = None

    def setUp(self):
        self._orvexes = []
        self._spawned = []
        try:
            self.mutter = orvexwayland.HeadlessMutter()
        except RuntimeError as error:
            raise unittest.SkipTest(str(error))
        self.addCleanup(self.mutter.stop)
        self.display = self.mutter.env["DISPLAY"]
        # xdotool and xwininfo read the display's authority from the environment.
        if "XAUTHORITY" in self.mutter.env:
            os.environ["XAUTHORITY"] = self.mutter.env["XAUTHORITY"]

    def test_what_works_without_layer_shell_or_window_list(self):
        home = self.new_home(orvexe2e.ring_preferences())
        _, records = home.write_probe_applications(["Alpha"])
        home.write_items(records)
        env = {k: self.mutter.env[k] for k in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                               "XAUTHORITY") if k in self.mutter.env}
        env["XDG_SESSION_TYPE"] = "wayland"
        orvex = orvexe2e.Orvex(home, self.display, env=env)
        self._orvexes.append(orvex)
        orvex.wait_for_log(r"launch finished", timeout=20)
        orvex.wait_for_log(r"Wayland: the compositor offers no layer shell \(wlr-layer-shell\): "
                           r"the ring shows on XWayland")
        orvex.wait_for_log(r"Wayland: the compositor does not list the windows of other "
                           r"applications .*: native applications are not among the running "
                           r"applications; X11 ones still are")
        self.assertEqual(orvex.run_again("--show-ring").returncode, 0)
        orvexe2e.wait_until(lambda: orvex.windows_of_size(RING, RING), timeout=10,
                            message="the ring window on XWayland")
        log = orvex.log()
        self.assertEqual(log.count("no layer shell"), 1)
        self.assertEqual(log.count("does not list the windows"), 1)
        self.assertTrue(orvex.running())


if __name__ == "__main__":
    orvexe2e.main()
