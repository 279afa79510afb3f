"""The harness itself: the display, its window manager, XTest input and window lookup."""

import orvexe2e


class HarnessTest(orvexe2e.E2ETestCase):
    def test_pointer_moves_through_xtest(self):
        for point in [(10, 20), (640, 400)]:
            self.input.move_pointer(*point)
            self.assertEqual(self.input.pointer(), point)
        self.input.move_pointer_relative(5, -5)
        self.assertEqual(self.input.pointer(), (645, 395))

    def test_finds_a_managed_window_and_its_geometry(self):
        self.spawn(["xterm", "-T", "harness-probe", "-geometry", "40x10+100+120"])
        window = orvexe2e.wait_for_window(self.display, name="^harness-probe$")
        x, y, width, height = orvexe2e.window_geometry(self.display, window)
        self.assertGreater(width, 100)
        self.assertGreater(height, 50)
        # openbox manages it: the frame puts the client at or below the requested corner.
        self.assertGreaterEqual(x, 100)
        self.assertGreaterEqual(y, 120)
        self.assertIsNotNone(orvexe2e.window_property(self.display, window, "_NET_FRAME_EXTENTS"))

    def test_keys_reach_the_focused_window(self):
        home = self.new_home()
        marker = home.root + "/typed"
        self.spawn(["xterm", "-T", "harness-keys", "-e", "sh", "-c",
                    "read line; echo \"$line\" > '%s'" % marker])
        window = orvexe2e.wait_for_window(self.display, name="^harness-keys$")
        x, y, w, h = orvexe2e.window_geometry(self.display, window)
        self.input.click(at=(x + w // 2, y + h // 2))
        for key in ["o", "k", "Return"]:
            self.input.key(key)
        orvexe2e.wait_for_file(marker, non_empty=True, message="the typed line")
        self.assertEqual(open(marker).read().strip(), "ok")


if __name__ == "__main__":
    orvexe2e.main()
