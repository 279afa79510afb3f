"""The core scenario under one window manager (ORVEX_MATRIX_WM, one ctest per manager, label
matrix), each on a display of its own: the shortcut shows a round ring centred on the pointer,
with per-pixel alpha when the manager composites; a click launches an item; Escape gives the
focus back to the window that had it; a second start shows the settings window, which takes
the keyboard. Under openbox, two monitors (xrandr --setmonitor). A manager that is not
installed or does not start here is reported as skipped."""

import ctypes
import os
import shutil
import subprocess
import time
import unittest

import orvexe2e
from orvexe2e import RING, SHORTCUT

GREEN = (0, 255, 0)
SETTINGS = "^Orvex Settings$"
WM = os.environ.get("ORVEX_MATRIX_WM", "openbox")


def compositing(display):
    """Whether a compositing manager runs: somebody owns the _NET_WM_CM_S0 selection."""
    return compositor_window(display) != 0


def compositor_window(display):
    """The owner of the _NET_WM_CM_S0 selection, 0 for none."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    handle = x11.XOpenDisplay(display.encode())
    try:
        return x11.XGetSelectionOwner(handle, x11.XInternAtom(handle, b"_NET_WM_CM_S0", 0))
    finally:
        x11.XCloseDisplay(handle)


class MatrixTest(orvexe2e.E2ETestCase):
    SIZE = (1280, 800)

    @classmethod
    def setUpClass(cls):
        command = orvexe2e.WINDOW_MANAGERS[WM][0]
        program = command[2] if command[0] == "dbus-run-session" else command[0]
        if not shutil.which(program):
            raise unittest.SkipTest("%s is not installed" % program)
        # Installed but not starting is a failure, not a skip.
        cls.virtual = orvexe2e.VirtualDisplay.start(size=cls.SIZE, window_manager=WM)
        # Stopped even when what follows fails.
        cls.addClassCleanup(cls.virtual.stop)
        cls.display = cls.virtual.display
        # These managers composite (xfwm4 as started here); the compositor comes up a moment
        # after the manager itself. KWin may go without one where it finds no renderer.
        if WM in ("xfwm4", "mutter"):
            orvexe2e.wait_until(lambda: compositing(cls.display), timeout=15,
                                message="%s's compositor" % WM)
            cls.wait_compositor_settled()
        elif WM == "kwin":
            try:
                orvexe2e.wait_until(lambda: compositing(cls.display), timeout=5)
            except AssertionError:
                pass

    @classmethod
    def wait_compositor_settled(cls):
        # mutter hands the selection on to a window of its own while it sets itself up.
        seen = {"owner": None, "since": 0.0}

        def settled():
            owner, now = compositor_window(cls.display), time.monotonic()
            if owner != seen["owner"]:
                seen.update(owner=owner, since=now)
            return owner and now - seen["since"] >= 1.0
        orvexe2e.wait_until(settled, timeout=20, interval=0.1,
                            message="%s's compositor to settle" % WM)

    def setUp(self):
        super().setUp()
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1))
        self.markers, records = self.home.write_probe_applications(("Probe A", "Probe B"))
        self.home.write_items(records)
        # A green window behind the ring shows where the ring lets it through.
        self.spawn(["xterm", "-T", "matrix-backdrop", "-bg", "#00ff00", "-fg", "#00ff00",
                    "-geometry", "200x60+0+0"])
        self.backdrop = orvexe2e.wait_for_window(self.display, name="^matrix-backdrop$")

    def focus_backdrop(self):
        x, y, w, h = orvexe2e.window_geometry(self.display, self.backdrop)
        self.input.click(at=(x + 40, y + 40))
        orvexe2e.wait_until(self.backdrop_has_focus, message="the xterm to have the focus")

    def backdrop_has_focus(self):
        return self.backdrop in (orvexe2e.focus_window(self.display),
                                 orvexe2e.active_window(self.display))

    def show_ring(self, orvex, at):
        self.input.move_pointer(*at)
        self.input.key(SHORTCUT)
        (window, frame), = orvexe2e.wait_until(lambda: orvex.windows_of_size(RING, RING),
                                                timeout=5, message="the ring")
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == window,
                            message="the ring to have the focus")
        return window, frame

    def wait_ring_gone(self, orvex):
        orvexe2e.wait_until(lambda: not orvex.windows_of_size(RING, RING), timeout=5,
                            message="the ring to go")

    def test_the_core_scenario(self):
        orvex = self.start_orvex(self.home)
        self.focus_backdrop()

        # Round and centred on the pointer; see-through where it is not round.
        window, frame = self.show_ring(orvex, (640, 400))
        self.assertEqual(frame, (440, 200, RING, RING))
        x, y = frame[:2]

        def round_ring(screen):
            for corner in [(x + 4, y + 4), (x + RING - 5, y + RING - 5)]:
                self.assertEqual(screen.at(*corner), GREEN, "corner %r" % (corner,))
            self.assertNotEqual(screen.at(x + RING // 2, y + 40), GREEN, "the ring's rim")
        orvexe2e.wait_for_screen(self.display, round_ring, message="a round ring")
        info = subprocess.run(["xwininfo", "-shape", "-id", str(window)], capture_output=True,
                              text=True, env=dict(os.environ, DISPLAY=self.display)).stdout
        if compositing(self.display):
            # Per-pixel alpha: a 32-bit window with no shape cut out of it.
            self.assertIn("Depth: 32", info)
            self.assertIn("No window shape defined", info)
        else:
            self.assertIn("Window shape extents", info)

        # Escape hides it and gives the keyboard back to the xterm.
        self.input.key("Escape")
        self.wait_ring_gone(orvex)
        orvexe2e.wait_until(self.backdrop_has_focus, message="the xterm to have the focus again")

        # A click on a cell launches its application.
        _, frame = self.show_ring(orvex, (640, 400))
        self.input.click(at=orvexe2e.cell_centre(frame, 2, 1))
        orvexe2e.wait_for_file(self.markers["Probe B"], message="Probe B to be launched")
        self.wait_ring_gone(orvex)
        self.assertFalse(os.path.exists(self.markers["Probe A"]))

        # A second start shows the running one's settings window, which takes the keyboard.
        self.assertEqual(orvex.run_again().returncode, 0)
        settings = orvexe2e.wait_for_window(self.display, name=SETTINGS, pid=orvex.pid)
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == settings,
                            message="the settings window to have the focus")


class TwoMonitorTest(orvexe2e.E2ETestCase):
    """Two monitors side by side on one Xvfb screen (run under openbox only)."""

    @classmethod
    def setUpClass(cls):
        cls.virtual = orvexe2e.VirtualDisplay.start(size=(2560, 800))
        cls.addClassCleanup(cls.virtual.stop)
        cls.display = cls.virtual.display
        env = dict(os.environ, DISPLAY=cls.display)
        for name, geometry, output in [("left", "1280/340x800/210+0+0", "screen"),
                                       ("right", "1280/340x800/210+1280+0", "none")]:
            subprocess.run(["xrandr", "--setmonitor", name, geometry, output], env=env,
                           check=True, capture_output=True)

    def start(self, position):
        home = self.new_home(orvexe2e.ring_preferences(menuPositionSettings=position,
                                                       showFinder=None))
        return self.start_orvex(home)

    def ring_at(self, orvex, pointer):
        self.input.move_pointer(*pointer)
        self.input.key(SHORTCUT)
        (_, frame), = orvexe2e.wait_until(lambda: orvex.windows_of_size(RING, RING),
                                          timeout=5, message="the ring")
        self.input.key(SHORTCUT)
        orvexe2e.wait_until(lambda: not orvex.windows_of_size(RING, RING), timeout=5,
                            message="the ring to go")
        return frame

    def test_the_ring_opens_on_the_monitor_under_the_pointer(self):
        # Centred on the monitor: on the right one, and on the left one.
        orvex = self.start(2)
        self.assertEqual(self.ring_at(orvex, (2500, 100)), (1920 - 200, 200, RING, RING))
        self.assertEqual(self.ring_at(orvex, (30, 700)), (640 - 200, 200, RING, RING))
        orvex.stop()

        # Round the pointer, on the monitor under it even beside the boundary; with more
        # than one screen the ring is not kept inside one.
        orvex = self.start(1)
        self.assertEqual(self.ring_at(orvex, (1500, 400)), (1300, 200, RING, RING))
        self.assertEqual(self.ring_at(orvex, (2550, 400)), (2350, 200, RING, RING))


if WM != "openbox":
    del TwoMonitorTest  # one window manager is enough for the monitor layout

if __name__ == "__main__":
    orvexe2e.main()
