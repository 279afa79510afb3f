"""The application shell as a user meets it: first launch, one instance per display, URLs
handed to the running instance (directly and through GIO), launch at login, the tray icon
and quitting on signals."""

import os
import signal
import subprocess

import orvexe2e


class AppShellTest(orvexe2e.E2ETestCase):
    def test_the_readme_run_command_starts_orvex(self):
        build = os.path.dirname(os.path.dirname(os.path.dirname(orvexe2e.orvex_bin())))
        if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
            self.skipTest("orvex is not in a CMake build tree")
        run = [os.path.join(orvexe2e.ROOT, "scripts", "run.sh")]
        env = {"ORVEX_BUILD_DIR": build}
        home = self.new_home()
        # The build is up to date after the test command's build; a stale one is rebuilt.
        orvex = self.start_orvex(home, env=env, program=run, ready_timeout=240)
        self.assertIs(orvexe2e.wait_until(home.read_preferences).get("launchedBefore"), True)
        self.assertEqual(orvex.stop(), 0)

        no_display = home.env(self.display)
        del no_display["DISPLAY"]
        result = subprocess.run(run, env=dict(no_display, **env), capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no X display", result.stderr)

    def test_what_is_needed_only_on_first_use_is_not_loaded_at_rest(self):
        orvex = self.start_orvex(self.new_home({"launchedBefore": True}))
        with open("/proc/%d/maps" % orvex.pid) as f:
            maps = f.read()
        # The help clip's Qt Multimedia, and image plugins for formats no icon at rest has.
        self.assertNotIn("libQt6Multimedia", maps)
        self.assertNotIn("/imageformats/", maps)
        # The single-instance socket is a plain Unix socket: no Qt Network, no Kerberos.
        self.assertNotIn("libQt6Network", maps)

    def test_second_orvex_exits_and_the_first_keeps_running(self):
        orvex = self.start_orvex()
        second = orvex.run_again()
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertIn("already running", second.stderr)
        # Still there afterwards: a third start is answered by it too.
        third = orvex.run_again()
        self.assertIn("already running", third.stderr)
        self.assertTrue(orvex.running())

    def test_url_reaches_the_running_instance(self):
        orvex = self.start_orvex()
        second = orvex.run_again("orvex-com:")
        self.assertEqual(second.returncode, 0, second.stderr)
        orvex.wait_for_log(r"received URL \(orvex-com, 10 characters\)")
        self.assertTrue(orvex.running())

    def test_gio_opens_orvex_com_urls_with_the_running_instance(self):
        orvex = self.start_orvex()
        orvex.wait_for_log(r"registered as the handler of orvex-com URLs")
        entry = os.path.join(orvex.home.data, "applications", "app.orvex.Orvex.desktop")
        with open(entry) as f:
            self.assertIn("Exec=%s %%u\n" % orvexe2e.orvex_bin(), f.read())
        gio = subprocess.run(["gio", "open", "orvex-com:from-gio"], env=orvex.home.env(self.display),
                             capture_output=True, text=True, timeout=15)
        self.assertEqual(gio.returncode, 0, gio.stderr)
        orvex.wait_for_log(r"received URL \(orvex-com, 18 characters\)")

    def test_a_url_given_to_the_first_orvex_is_handled_after_launch(self):
        orvex = self.start_orvex(args=["orvex-com:at-start"])
        orvex.wait_for_log(r"received URL \(orvex-com, 18 characters\)")

    def test_launch_at_login_follows_the_autostart_entry_and_leaves_it_alone_at_start(self):
        # Turned off in the desktop's startup-applications tool: the entry has gone.
        home = self.new_home({"launchAtLogin": True, "launchedBefore": True})
        entry = os.path.join(home.config, "autostart", "orvex.desktop")
        orvex = self.start_orvex(home)
        self.assertFalse(os.path.exists(entry))
        self.assertIs(home.read_preferences()["launchAtLogin"], False)
        self.assertEqual(orvex.stop(), 0)

        # Turned on there: its entry stays as that tool wrote it, and the setting follows.
        os.makedirs(os.path.dirname(entry))
        written = ("[Desktop Entry]\nType=Application\nName=Orvex\nExec=%s\n"
                   "X-XFCE-Autostart-Override=true\n" % orvexe2e.orvex_bin())
        with open(entry, "w") as f:
            f.write(written)
        orvex = self.start_orvex(home)
        with open(entry) as f:
            self.assertEqual(f.read(), written)
        self.assertIs(home.read_preferences()["launchAtLogin"], True)
        self.assertEqual(orvex.stop(), 0)

    def test_signals_quit_through_the_termination_steps(self):
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=signum):
                home = self.new_home()
                orvex = self.start_orvex(home)
                orvex.signal(signum)
                self.assertEqual(orvex.wait(), 0)
                self.assertIn("quitting on signal %d" % signum, orvex.log())
                self.assertIs(home.read_preferences().get("launchedBefore"), True)

    def test_a_killed_orvex_does_not_block_the_next_one(self):
        home = self.new_home()
        orvex = self.start_orvex(home)
        orvex.signal(signal.SIGKILL)
        orvex.wait()
        again = self.start_orvex(home)
        self.assertTrue(again.running())
        second = again.run_again("orvex-com:after-crash")
        self.assertEqual(second.returncode, 0, second.stderr)
        again.wait_for_log(r"received URL \(orvex-com, 21 characters\)")

    def test_tray_icon_follows_a_tray_that_starts_later(self):
        orvex = self.start_orvex(self.new_home({"launchedBefore": True}))
        self.assertIn("no system tray", orvex.log())
        since = orvex.log_size()
        self.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype",
                           "request", "--height", "24", "--SetDockType", "true"])
        orvex.wait_for_log(r"tray icon ready", since=since, timeout=15)
        # The icon is an embedded window of orvex's inside the tray; a click on it opens the
        # settings window.
        icon = orvexe2e.wait_until(lambda: orvex.windows(visible=True),
                                   message="the embedded icon")[0]
        x, y, w, h = orvexe2e.window_geometry(self.display, icon)
        self.assertLessEqual(max(w, h), 64)
        self.input.click(at=(x + w // 2, y + h // 2))
        orvexe2e.wait_for_window(self.display, name="^Orvex Settings$", pid=orvex.pid)


if __name__ == "__main__":
    orvexe2e.main()
