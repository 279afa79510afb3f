"""orvex with the real orvex-toolkit, both registered through XDG by orvex itself: script
items clicked in the ring run through the toolkit, a script that another program sends the
toolkit never runs, and the toolkit goes when orvex goes."""

import json
import os
import re
import subprocess
import time
import urllib.parse

import orvexe2e
from orvexe2e import cell_centre


def toolkit_url(name, **params):
    action = {"_RemoteActionName": name, "_RemoteActionParams": params}
    return "orvex-toolkit-com:" + urllib.parse.quote(
        json.dumps(action, separators=(",", ":")), safe="-._~")


# Reads /proc/*/cmdline over and over; prints "secret" or "canary" the first time a command
# line holds the one or the other (argv[1] and argv[2]).
CMDLINE_READER = r"""
import os, signal, sys
secret, canary = sys.argv[1].encode(), sys.argv[2].encode()
told = set()
signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))
me = str(os.getpid())
while True:
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or pid == me:
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                line = f.read()
        except OSError:
            continue
        for word, text in ((secret, "secret"), (canary, "canary")):
            if word in line and text not in told:
                told.add(text)
                print(text, flush=True)
"""


class ToolkitTest(orvexe2e.E2ETestCase):
    def setUp(self):
        super().setUp()
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1))
        self.addCleanup(self.stop_toolkit)

    def marker(self, name):
        return os.path.join(self.home.root, name)

    def toolkit_log(self):
        try:
            with open(self.home.toolkit_log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def wait_for_toolkit_log(self, pattern, timeout=20):
        return orvexe2e.wait_until(lambda: re.search(pattern, self.toolkit_log()),
                                   timeout=timeout, message="toolkit log line %r" % pattern)

    def lock_holder(self, name):
        """The PID in a single-instance lock file of the test home, if it still runs."""
        number = self.display.replace(":", "_")
        try:
            with open(os.path.join(self.home.runtime, "orvex-%s%s.lock" % (name, number))) as f:
                pid = int(f.readline())
        except (OSError, ValueError):
            return None
        return pid if orvexe2e.pid_alive(pid) else None

    def toolkit_pid(self):
        return self.lock_holder("toolkit-")

    def stop_toolkit(self):
        orvexe2e.stop_pid(self.toolkit_pid(), "orvex-toolkit")

    def open_from_another_program(self, url):
        subprocess.run(["gio", "open", url], env=self.home.env(self.display), check=True,
                       timeout=15, capture_output=True)

    def click_item(self, orvex, count, position):
        _, ring = self.show_main_ring(orvex)
        self.input.click(at=cell_centre(ring, count, position))
        self.wait_main_ring_gone(orvex)

    def save_artifacts_too(self):
        self.addCleanup(lambda: self._failed() and print("--- toolkit log ---\n" + self.toolkit_log()))

    # --- the tests ----------------------------------------------------------------------

    def test_script_items_run_with_the_shell_or_their_interpreter(self):
        self.save_artifacts_too()
        shell, python = self.marker("shell"), self.marker("python")
        self.home.write_items([
            {"class": "AppleScriptMenuItem", "name": "Shell", "imageKey": "",
             "script": "readlink /proc/$$/exe > '%s'\npwd >> '%s'\n" % (shell, shell)},
            {"class": "AppleScriptMenuItem", "name": "Python", "imageKey": "",
             "script": "#!/usr/bin/env python3\nimport os, sys\n"
                       "open(%r, 'w').write(os.path.realpath(sys.executable) + '\\n' + "
                       "os.getcwd())\n" % python},
        ])
        orvex = self.start_orvex_with_toolkit(self.home)
        self.input.key("shift")  # the keyboard device's first key may be lost

        self.click_item(orvex, 2, 0)
        orvexe2e.wait_for_file(shell, non_empty=True, timeout=15, message="the shell's marker")
        orvexe2e.wait_until(lambda: len(open(shell).read().splitlines()) == 2,
                            message="both lines of the shell's marker")
        with open(shell) as f:
            self.assertEqual(f.read().splitlines(),
                             [os.path.realpath("/bin/sh"), self.home.home])

        time.sleep(0.5)
        self.click_item(orvex, 2, 1)
        orvexe2e.wait_for_file(python, non_empty=True, timeout=15, message="python's marker")
        with open(python) as f:
            executable, directory = f.read().splitlines()
        self.assertRegex(os.path.basename(executable), r"^python3")
        self.assertEqual(directory, self.home.home)
        self.wait_for_toolkit_log(r"script \d+ ended with status 0")
        self.assertNotIn("readlink", self.toolkit_log())

    def test_another_user_never_sees_a_script_on_a_command_line(self):
        """Another local user reads every process's command line while script items are
        clicked: the script's text is in none of them."""
        if os.getuid() != 0 or subprocess.run(["id", "-u", "orvex-test"],
                                              capture_output=True).returncode != 0:
            self.skipTest("needs root and the user orvex-test (scripts/test.sh makes it)")
        self.save_artifacts_too()
        secret = "secret-%d" % os.getpid()
        canary = "canary-%d" % os.getpid()
        done = self.marker("done")
        self.home.write_items([{"class": "AppleScriptMenuItem", "name": "Secret",
                                "imageKey": "", "script": "echo %s >> '%s'\n" % (secret, done)}])
        found = self.marker("found")
        reader = subprocess.Popen(
            ["setpriv", "--reuid", "orvex-test", "--regid", "orvex-test", "--clear-groups",
             "python3", "-c", CMDLINE_READER, secret, canary],
            stdout=open(found, "wb"), stderr=subprocess.DEVNULL, cwd="/")
        self.addCleanup(lambda: reader.poll() is None and reader.kill())
        seen = self.spawn(["sh", "-c", "sleep 60", canary])
        orvex = self.start_orvex_with_toolkit(self.home)
        self.input.key("shift")  # the keyboard device's first key may be lost
        for clicks in range(1, 4):
            self.click_item(orvex, 1, 0)
            orvexe2e.wait_until(lambda: os.path.exists(done)
                                and len(open(done).read().splitlines()) == clicks,
                                timeout=15, message="script run %d" % clicks)
        seen.kill()
        reader.terminate()
        reader.wait(timeout=10)
        with open(found) as f:
            lines = f.read().splitlines()
        # It could read other users' command lines, and none held the script.
        self.assertIn("canary", lines)
        self.assertNotIn("secret", lines)

    def test_a_script_sent_by_another_program_never_runs(self):
        self.save_artifacts_too()
        marker = self.marker("forged")
        stored = "touch '%s'" % marker
        self.home.write_items([{"class": "AppleScriptMenuItem", "name": "Stored",
                                "imageKey": "", "script": stored}])
        orvex = self.start_orvex_with_toolkit(self.home)
        toolkit = self.toolkit_pid()
        self.assertIsNotNone(toolkit)

        # The stored script's very text, but orvex did not send it: orvex stays silent.
        self.open_from_another_program(toolkit_url("executeApplescript", script=stored))
        self.wait_for_toolkit_log(r"script \d+ refused: orvex did not confirm it")
        self.assertFalse(os.path.exists(marker))
        self.assertEqual(self.toolkit_pid(), toolkit)
        self.assertTrue(orvex.running())

    def test_a_quit_sent_by_another_program_quits_nothing(self):
        self.save_artifacts_too()
        orvex = self.start_orvex_with_toolkit(self.home)
        toolkit = self.toolkit_pid()
        sleeper = self.spawn(["sleep", "60"])
        xterm = self.spawn(["xterm", "-T", "forged-quit", "-geometry", "40x5+20+20"])
        orvexe2e.wait_for_window(self.display, name="forged-quit")
        window_manager = orvexe2e.shared_display().wm_pid

        for pid in (sleeper.pid, xterm.pid, window_manager):
            self.open_from_another_program(toolkit_url("terminate", processId=str(pid)))
        self.open_from_another_program(
            toolkit_url("terminate", processId=str(sleeper.pid), application="1"))
        self.open_from_another_program(toolkit_url("terminate"))
        self.wait_for_toolkit_log(r"not quitting the toolkit: the request does not come from orvex")
        orvexe2e.wait_until(
            lambda: len(re.findall(r"quit \d+ refused: orvex did not confirm it",
                                   self.toolkit_log())) == 4,
            timeout=30, message="four refused quits")
        self.assertIsNone(sleeper.poll())
        self.assertIsNone(xterm.poll())
        self.assertTrue(orvexe2e.pid_alive(window_manager))
        self.assertEqual(self.toolkit_pid(), toolkit)
        self.assertTrue(orvex.running())
        self.assertNotIn("SIGTERM", self.toolkit_log())
        self.assertNotIn("to close", self.toolkit_log())

    def test_without_orvex_a_script_is_refused_and_nothing_is_started(self):
        self.save_artifacts_too()
        marker = self.marker("cold")
        stored = "touch '%s'" % marker
        self.home.write_items([{"class": "AppleScriptMenuItem", "name": "Stored",
                                "imageKey": "", "script": stored}])
        orvex = self.start_orvex_with_toolkit(self.home)
        self.assertEqual(orvex.stop(), 0)
        orvexe2e.wait_until(lambda: self.toolkit_pid() is None, message="the toolkit to go")

        # GIO starts the toolkit for the URL; its question must not start an orvex.
        self.open_from_another_program(toolkit_url("executeApplescript", script=stored))
        self.wait_for_toolkit_log(r"orvex is not running: a message to it is dropped")
        self.wait_for_toolkit_log(r"script \d+ refused")
        self.assertIsNone(self.lock_holder(""))
        orvexe2e.wait_until(lambda: self.toolkit_pid() is None, timeout=10,
                            message="the toolkit to quit without orvex")
        self.assertFalse(os.path.exists(marker))

    def test_quitting_orvex_makes_the_toolkit_quit(self):
        self.save_artifacts_too()
        orvex = self.start_orvex_with_toolkit(self.home)
        toolkit = orvexe2e.wait_until(self.toolkit_pid, message="the toolkit's lock")
        self.assertEqual(orvexe2e.pid_command(toolkit), "orvex-toolkit")
        self.assertEqual(orvex.stop(), 0)
        orvexe2e.wait_until(lambda: not orvexe2e.pid_alive(toolkit), timeout=10,
                            message="the toolkit to quit")
        self.assertIn("orvex asked the toolkit to quit", self.toolkit_log())


if __name__ == "__main__":
    orvexe2e.main()
