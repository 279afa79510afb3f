"""The ring on the real display: a ring window with a ring view fed by the test program
ring_demo. The window is round whether or not a compositing manager runs, stays above an
xterm and on every desktop, and the magnification follows the pointer moved through XTest."""

import math
import os
import subprocess
import tempfile
import time
import unittest

import orvexe2e as e2e

GREEN = (0, 255, 0)
ORIGIN = (200, 150)  # the ring window's top left corner on the screen
SIZE = 400
CELLS = 8


def demo_bin():
    path = os.environ.get("RING_DEMO")
    if not path or not os.access(path, os.X_OK):
        raise unittest.SkipTest("no ring_demo (set RING_DEMO)")
    return path


def hue(cell):
    """The colour ring_demo gives a cell (Qt's HSV at full saturation and value)."""
    h = 360 * cell // CELLS
    sector, f = divmod(h / 60.0, 1)
    q, t = round(255 * (1 - f)), round(255 * f)
    return [(255, t, 0), (q, 255, 0), (0, 255, t), (0, q, 255), (t, 0, 255),
            (255, 0, q)][int(sector)]


def slot_point(slot, radius=122):
    """The screen point at the centre of a slot, as the ring measures angles (from the top,
    clockwise, y up in the view)."""
    angle = 2 * math.pi * slot / CELLS + math.pi / CELLS
    return (round(ORIGIN[0] + SIZE / 2 + radius * math.sin(angle)),
            round(ORIGIN[1] + SIZE / 2 - radius * math.cos(angle)))


class RingOnTheDesktop(e2e.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.demo_path = demo_bin()
        # A green xterm lies behind the ring, so what shows through is plain to see.
        self.backdrop_process = self.spawn(["xterm", "-T", "ring-backdrop", "-bg", "#00ff00",
                                            "-geometry", "140x45+0+0"])
        self.backdrop = e2e.wait_for_window(self.display, name="^ring-backdrop$")

    def start_demo(self, *args):
        out = tempfile.NamedTemporaryFile(mode="w+", dir=e2e.work_dir(), prefix="ring-demo-",
                                          suffix=".log", delete=False)
        self.addCleanup(os.unlink, out.name)
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        process = subprocess.Popen(
            [self.demo_path, "--magnify", "--cells", str(CELLS), "--size", str(SIZE),
             "--at", "%d,%d" % ORIGIN] + list(args),
            env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        self.addCleanup(e2e.stop_process, process)
        self.demo_log = out.name
        self.wait_for_demo("ready")
        return e2e.wait_for_window(self.display, name="^ring_demo$")

    def demo_lines(self):
        with open(self.demo_log) as f:
            return f.read().splitlines()

    def wait_for_demo(self, line, timeout=10):
        e2e.wait_until(lambda: any(l.startswith(line) for l in self.demo_lines()),
                       timeout=timeout, message="ring_demo saying %r" % line)

    def wait_until_round(self):
        e2e.wait_for_screen(self.display, self.assert_round, message="a round ring")

    def assert_round(self, screen):
        x, y = ORIGIN
        # Every corner of the square window shows the xterm behind it...
        for corner in [(x + 4, y + 4), (x + SIZE - 5, y + 4), (x + 4, y + SIZE - 5),
                       (x + SIZE - 5, y + SIZE - 5)]:
            self.assertEqual(screen.at(*corner), GREEN, "corner %r" % (corner,))
        # ...while the centre shows the light disc, and the edge of the disc is white.
        self.assert_disc_at_centre(screen)
        self.assertNotEqual(screen.at(x + SIZE // 2, y + 3), GREEN)

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), env=dict(os.environ, DISPLAY=self.display),
                       capture_output=True)

    def assert_disc_at_centre(self, screen):
        r, g, b = screen.at(ORIGIN[0] + SIZE // 2, ORIGIN[1] + SIZE // 2)
        self.assertTrue(min(r, g, b) > 200 and not (g == 255 and r == 0), (r, g, b))

    def test_window_is_round_and_stays_above(self):
        window = self.start_demo()
        # A popup the window manager leaves alone.
        info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                              env=dict(os.environ, DISPLAY=self.display)).stdout
        self.assertIn("Override Redirect State: yes", info)
        self.wait_until_round()

        # Activating the xterm does not bring it over the ring.
        self.xdotool("windowactivate", "--sync", str(self.backdrop))
        self.xdotool("windowraise", str(self.backdrop))
        self.wait_until_round()

        # On another desktop the xterm goes and the ring stays.
        self.xdotool("set_desktop", "1")
        e2e.wait_for_no_window(self.display, name="^ring-backdrop$")
        e2e.wait_for_screen(self.display, self.assert_disc_at_centre)
        self.xdotool("set_desktop", "0")
        e2e.wait_for_window(self.display, name="^ring-backdrop$")
        self.wait_until_round()

    def test_follows_the_compositor(self):
        window = self.start_demo()
        self.assertIn("ready compositing 0", self.demo_lines())
        shape = subprocess.run(["xwininfo", "-shape", "-id", str(window)], capture_output=True,
                               text=True, env=dict(os.environ, DISPLAY=self.display)).stdout
        self.assertIn("Window shape extents", shape)

        compositor = self.spawn(["xcompmgr"])
        self.addCleanup(e2e.stop_process, compositor)
        self.wait_for_demo("compositing 1")
        shape = subprocess.run(["xwininfo", "-shape", "-id", str(window)], capture_output=True,
                               text=True, env=dict(os.environ, DISPLAY=self.display)).stdout
        self.assertIn("No window shape defined", shape)
        self.wait_until_round()

        e2e.stop_process(compositor)
        self.wait_for_demo("compositing 0")
        self.wait_until_round()

    def test_magnification_follows_the_pointer(self):
        self.start_demo()
        box = (ORIGIN[0], ORIGIN[1], SIZE, SIZE)
        for hovered, opposite in [(2, 6), (6, 2), (0, 4)]:
            self.input.move_pointer(*slot_point(hovered))
            self.wait_for_demo("hover %d" % hovered)

            def magnified(screen):
                big = screen.count(hue(hovered), box)
                small = screen.count(hue(opposite), box)
                # Capped at a quarter of the width: 100 × 100 points against the opposite cell.
                self.assertGreater(big, 8000, "slot %d" % hovered)
                self.assertLess(small, big / 4, "slot %d against %d" % (hovered, opposite))
            e2e.wait_for_screen(self.display, magnified, message="the 0.25 s animation")
        # The centre's dead zone lets every cell shrink back to the same size.
        self.input.move_pointer(ORIGIN[0] + SIZE // 2 + 3, ORIGIN[1] + SIZE // 2 + 3)

        def even(screen):
            sizes = [screen.count(hue(c), box) for c in range(CELLS)]
            self.assertLess(max(sizes) - min(sizes), max(sizes) * 0.1, sizes)
        e2e.wait_for_screen(self.display, even, message="the cells to shrink back")

    def test_click_and_right_click_reach_the_delegate(self):
        self.start_demo()
        self.input.click(at=slot_point(3))
        self.wait_for_demo("click 0 3")
        self.input.click(button=3, at=slot_point(5, radius=50))
        self.wait_for_demo("right-outside 0 5")

    def test_dragging_a_cell_into_a_gap_moves_it(self):
        self.start_demo()
        self.input.move_pointer(*slot_point(1))
        self.wait_for_demo("hover 1")
        time.sleep(0.4)
        self.input.button_down()
        # Cell 1 is lifted; the other seven share the circle, turned so that the first stands
        # at the centre of slot 0. The first half of the fifth of them opens the gap at 4.
        unit = 2 * math.pi / (CELLS - 1)
        start = math.pi / CELLS - unit / 2
        target = start + 4.25 * unit
        for step in range(1, 11):
            angle = 2 * math.pi * 1.5 / CELLS + (target - 2 * math.pi * 1.5 / CELLS) * step / 10
            self.input.move_pointer(
                round(ORIGIN[0] + SIZE / 2 + 122 * math.sin(angle)),
                round(ORIGIN[1] + SIZE / 2 - 122 * math.cos(angle)))
            time.sleep(0.03)
        self.input.button_up()
        self.wait_for_demo("move 0 1 0 4")
        self.assertFalse(any(l.startswith("click") for l in self.demo_lines()))


if __name__ == "__main__":
    e2e.main()
