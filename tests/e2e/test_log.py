"""Orvex's own log: a file in the user's state folder, moved aside past a megabyte, with
nothing in it or in orvex's output from the programs it launches."""

import os

import orvexe2e


class LogTest(orvexe2e.E2ETestCase):

    def test_the_log_is_a_file_of_its_own_that_launched_programs_stay_out_of(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1))
        state = os.path.join(home.root, "state", "orvex")
        os.makedirs(state)
        log = os.path.join(state, "orvex.log")
        with open(log, "wb") as f:
            f.write(b"an old line\n" * (1024 * 1024 // 12 + 1))
        os.makedirs(home.applications)
        marker = os.path.join(home.root, "noisy.launched")
        orvexe2e.write_desktop_entry(
            os.path.join(home.applications, "orvex-noisy.desktop"), "Noisy",
            "sh -c 'echo CHILD-STDOUT; echo CHILD-STDERR >&2; touch %s'" % marker)
        home.write_items([{"class": "AppMenuItem", "name": "Noisy", "bookmarkData":
                           orvexe2e.bookmark(os.path.join(home.applications,
                                                          "orvex-noisy.desktop"))}])
        self.orvex = self.start_orvex(home)

        # Past a megabyte, the old log was moved aside at start.
        with open(log + ".old", "rb") as f:
            self.assertTrue(f.read().startswith(b"an old line\n"))
        with open(log) as f:
            lines = f.read().splitlines()
        self.assertTrue(lines)
        self.assertTrue(all(" orvex[%d] " % self.orvex.pid in line for line in lines), lines)
        self.assertTrue(any(line.endswith("launch finished") for line in lines), lines)
        # Not a terminal: its own output stays empty.
        with open(self.orvex.log_path) as f:
            self.assertNotIn("launch finished", f.read())

        frame = self.show_main_ring(self.orvex)[1]
        self.input.click(at=orvexe2e.cell_centre(frame, 1, 0))
        orvexe2e.wait_for_file(marker, message="Noisy to be launched")
        self.orvex.stop()
        with open(log) as f:
            written = f.read()
        with open(self.orvex.log_path) as f:
            printed = f.read()
        for text in ("CHILD-STDOUT", "CHILD-STDERR"):
            self.assertNotIn(text, written)
            self.assertNotIn(text, printed)


if __name__ == "__main__":
    orvexe2e.main()
