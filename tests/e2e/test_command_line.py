"""orvex's command line as a user and a desktop's key bindings meet it: --show-ring shows the
running orvex's ring at the pointer and hides it again, also over the session bus; the options
together, --help, and options orvex does not know, with and without a running orvex."""

import os
import shutil
import subprocess
import time

import orvexe2e
from orvexe2e import RING


class CommandLineTest(orvexe2e.E2ETestCase):
    def run_orvex(self, home, *args, env=None):
        environment = home.env(self.display)
        environment.update(env or {})
        return subprocess.run([orvexe2e.orvex_bin(), *args], env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=15)

    def ring_frames(self, orvex):
        return [frame for _, frame in orvex.windows_of_size(RING, RING)]

    def wait_ring_at(self, orvex, point):
        frames = orvexe2e.wait_until(lambda: self.ring_frames(orvex), timeout=5,
                                     message="the ring window")
        self.assertEqual(frames, [(point[0] - RING // 2, point[1] - RING // 2, RING, RING)])

    def test_show_ring_shows_the_ring_at_the_pointer_and_hides_it_again(self):
        orvex = self.start_orvex(self.new_home(orvexe2e.ring_preferences()))
        self.input.move_pointer(700, 350)
        # The session the command comes from need not have a display Qt could open.
        shown = orvex.run_again("--show-ring")
        self.assertEqual((shown.returncode, shown.stdout), (0, ""), shown.stderr)
        self.wait_ring_at(orvex, (700, 350))
        time.sleep(orvexe2e.FADE + 0.1)

        hidden = orvex.run_again("--show-ring")
        self.assertEqual(hidden.returncode, 0, hidden.stderr)
        self.wait_main_ring_gone(orvex)
        self.assertTrue(orvex.running())

    def test_show_ring_needs_no_display_connection_of_its_own(self):
        home = self.new_home(orvexe2e.ring_preferences())
        orvex = self.start_orvex(home)
        self.input.move_pointer(500, 300)
        # Qt would end the process at once on a Wayland display that is not there.
        result = self.run_orvex(home, "--show-ring",
                                env={"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "none-9"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.wait_ring_at(orvex, (500, 300))

    def test_show_ring_without_a_running_orvex_says_so_and_fails(self):
        home = self.new_home(orvexe2e.ring_preferences())
        result = self.run_orvex(home, "--show-ring")
        self.assertEqual(result.returncode, 1)
        self.assertIn("orvex is not running", result.stderr)
        # Nothing was started meanwhile.
        self.assertFalse(os.listdir(home.runtime))

    def test_another_user_cannot_show_the_ring(self):
        if os.geteuid() != 0 or not shutil.which("setpriv"):
            self.skipTest("a second user needs root and setpriv")
        home = self.new_home(orvexe2e.ring_preferences())
        orvex = self.start_orvex(home)
        # The other user may reach the directory; the socket itself is the user's own.
        os.chmod(home.runtime, 0o711)
        env = home.env(self.display)
        result = subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                 orvexe2e.orvex_bin(), "--show-ring"], env=env,
                                capture_output=True, text=True, timeout=15)
        self.assertNotEqual(result.returncode, 0)
        os.chmod(home.runtime, 0o700)
        # Had the other user's request shown the ring, the owner's next one would hide it.
        self.input.move_pointer(500, 400)
        self.assertEqual(self.run_orvex(home, "--show-ring").returncode, 0)
        self.wait_ring_at(orvex, (500, 400))

    def test_session_bus_call_shows_the_ring(self):
        address = orvexe2e.start_session_bus(self)
        orvex = self.start_orvex(self.new_home(orvexe2e.ring_preferences()),
                                 env={"DBUS_SESSION_BUS_ADDRESS": address})
        orvex.wait_for_log(r"on the session bus as app\.orvex\.Orvex")
        self.input.move_pointer(400, 420)
        call = subprocess.run(["dbus-send", "--session", "--print-reply",
                               "--dest=app.orvex.Orvex", "/app/orvex/Orvex",
                               "app.orvex.Orvex.ShowRing"],
                              env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address),
                              capture_output=True, text=True, timeout=10)
        self.assertEqual(call.returncode, 0, call.stderr)
        self.wait_ring_at(orvex, (400, 420))

    def test_without_a_session_bus_orvex_says_what_still_works(self):
        orvex = self.start_orvex(self.new_home(orvexe2e.ring_preferences()))
        orvex.wait_for_log(r"no session bus .*: orvex --show-ring still shows the ring")

    def test_unknown_options_are_refused_with_or_without_a_running_orvex(self):
        home = self.new_home(orvexe2e.ring_preferences())
        for running in (False, True):
            with self.subTest(running=running):
                if running:
                    orvex = self.start_orvex(home)
                    # The toolkit's version answer comes in as a URL too: wait it out.
                    orvex.wait_for_log(r"toolkit is up to date\.", timeout=15)
                    since = orvex.log_size()
                for args in (["--frobnicate"], ["--show-ring", "-x"], ["orvex-com:", "--nope"]):
                    result = self.run_orvex(home, *args)
                    self.assertEqual(result.returncode, 2, args)
                    self.assertEqual(result.stdout, "")
                    self.assertRegex(result.stderr, r"unknown option '-+\w+'\nUsage: orvex ")
                if running:
                    # A request that comes after the refused ones is answered: had any of
                    # them reached orvex, it would have been handled before it.
                    self.input.move_pointer(500, 400)
                    self.assertEqual(self.run_orvex(home, "--show-ring").returncode, 0)
                    self.wait_ring_at(orvex, (500, 400))
                    self.assertNotIn("asked this one", orvex.log()[since:])
                    self.assertNotIn("received URL", orvex.log()[since:])
                    # By name alone: xdotool takes any window of the process too.
                    self.assertEqual(
                        orvexe2e.find_windows(self.display, name="^Orvex Settings$"), [])
                    self.assertTrue(orvex.running())

    def test_help_lists_every_option_and_options_go_together(self):
        home = self.new_home()
        short, long = self.run_orvex(home, "-h"), self.run_orvex(home, "--help")
        self.assertEqual((short.returncode, long.returncode), (0, 0))
        self.assertEqual(short.stdout, long.stdout)
        for option in ("--show-ring", "--version", "-h, --help", "URL"):
            self.assertIn(option, long.stdout)
        both = self.run_orvex(home, "--version", "--help")
        self.assertEqual(both.returncode, 0)
        self.assertRegex(both.stdout, r"^orvex \d+\.\d+\.\d+\nUsage: orvex ")
        # Printing options start nothing.
        self.assertIsNone(home.read_preferences())


if __name__ == "__main__":
    orvexe2e.main()
