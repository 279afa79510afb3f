"""Orvex and its companion over real URL schemes: the test companion is registered as the
handler of orvex-toolkit-com in the test home's XDG data directory, GIO starts it once per
URL, and its answers come back through a second orvex that GIO starts with the orvex-com
URL and that hands it to the running one."""

import json
import os
import subprocess
import time
import urllib.parse

import orvexe2e
# The ring's size, fade and shortcut, as the main ring's own tests use them.
from orvexe2e import cell_centre

COMPANION_ENTRY = "orvex-test-companion.desktop"


def escape(text):
    return urllib.parse.quote(text, safe="-._~")


def companion_url(name, **params):
    action = {"_RemoteActionName": name, "_RemoteActionParams": params}
    return "orvex-toolkit-com:" + escape(json.dumps(action, separators=(",", ":")))


class CompanionTest(orvexe2e.E2ETestCase):
    def setUp(self):
        super().setUp()
        self.companion_bin = os.environ.get("ORVEX_TEST_COMPANION")
        if not self.companion_bin or not os.access(self.companion_bin, os.X_OK):
            self.skipTest("no test companion (set ORVEX_TEST_COMPANION)")
        self.home = self.new_home({"launchedBefore": True})
        self.companion_dir = os.path.join(self.home.root, "companion")
        os.makedirs(self.companion_dir)
        self.applications = os.path.join(self.home.data, "applications")
        os.makedirs(self.applications, exist_ok=True)

    # --- the companion ------------------------------------------------------------------

    def register_companion(self, scheme="orvex-toolkit-com"):
        self.register(COMPANION_ENTRY, "%s %%u" % self.companion_bin, scheme)
        # The stand-in, not the toolkit orvex registers beside itself; an outdated companion
        # leaves none for the current scheme.
        if scheme == "orvex-toolkit-com":
            self.home.set_scheme_handlers(defaults={scheme: COMPANION_ENTRY})
        else:
            self.home.set_scheme_handlers(
                removed={"orvex-toolkit-com": "orvex-toolkit.desktop"})

    def register(self, entry, command, scheme):
        orvexe2e.write_desktop_entry(os.path.join(self.applications, entry), entry, command,
                                     NoDisplay="true", MimeType="x-scheme-handler/%s;" % scheme)
        subprocess.run(["update-desktop-database", self.applications], check=True)

    def events(self, **match):
        try:
            with open(os.path.join(self.companion_dir, "events.jsonl")) as f:
                lines = [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []
        return [e for e in lines if all(e.get(k) == v for k, v in match.items())]

    def wait_for_event(self, timeout=15, **match):
        return orvexe2e.wait_until(lambda: self.events(**match), timeout=timeout,
                                   message="companion event %r" % (match,))[0]

    def env(self):
        return {"ORVEX_COMPANION_DIR": self.companion_dir}

    def send_to_companion(self, url):
        """Opens a companion URL as any other application would: through GIO."""
        env = self.home.env(self.display)
        env.update(self.env())
        subprocess.run(["gio", "open", url], env=env, check=True, timeout=15, capture_output=True)

    def start(self):
        return self.start_orvex(self.home, env=self.env())

    # --- the tests ----------------------------------------------------------------------

    def test_version_check_and_terminate_at_exit(self):
        self.register_companion()
        orvex = self.start()
        # Setting the recipient starts the companion with the bare URL.
        self.wait_for_event(event="started")
        self.wait_for_event(event="received", name="version")
        orvex.wait_for_log(r"toolkit is up to date\.", timeout=15)
        self.assertEqual(self.events(event="terminate"), [])
        orvex.stop()
        event = self.wait_for_event(event="terminate")
        self.assertNotIn("processId", event)

    def test_an_outdated_answer_is_not_up_to_date(self):
        self.register_companion()
        orvex = self.start_orvex(self.home, env=dict(self.env(), ORVEX_COMPANION_VERSION="0.9"))
        self.wait_for_event(event="sent", name="version")
        # The answer comes back through a second orvex. URLs are handled in the order they
        # came, so once one handed over after it has been refused, the answer was dealt with.
        orvex.wait_for_log(r"received URL \(orvex-com, \d+ characters\)", timeout=15)
        since = orvex.log_size()
        self.assertEqual(orvex.run_again("orvex-com:%7B%7D").returncode, 0)
        orvex.wait_for_log(r"refused URL .*: the body is not an action", since=since)
        self.assertNotIn("toolkit is up to date.", orvex.log())

    def test_the_companion_becomes_reachable_once_registered(self):
        self.home.update_preferences(**orvexe2e.ring_preferences(runningAppsStyle=1))
        self.home.write_items([{"class": "AppleScriptMenuItem", "name": "Script",
                                "imageKey": "", "script": "beep 4"}])
        self.home.set_scheme_handlers(removed={"orvex-toolkit-com": "orvex-toolkit.desktop"})
        orvex = self.start()
        orvex.wait_for_log(r"registered as the handler of orvex-com URLs", timeout=15)
        time.sleep(1.5)  # past the version check, which finds no companion
        self.assertEqual(self.events(), [])
        self.register_companion()
        time.sleep(1.0)  # GIO notices the new registration through its file monitors
        self.input.key("shift")  # the keyboard device's first key may be lost
        _, ring = self.show_main_ring(orvex)
        self.input.click(at=cell_centre(ring, 1, 0))
        # Started with the bare URL, then the script over the companion's socket.
        self.wait_for_event(event="started")
        self.wait_for_event(event="received", name="executeApplescript")
        orvex.stop()
        self.wait_for_event(event="terminate")

    def test_a_stored_script_that_orvex_did_not_send_is_not_confirmed(self):
        stored = 'display dialog "stored é"'
        member = "beep 2"
        self.home.update_preferences(**orvexe2e.ring_preferences(runningAppsStyle=1))
        self.home.write_items([
            {"class": "AppleScriptMenuItem", "name": "Stored", "imageKey": "",
             "script": stored},
            {"class": "CollectionMenuItem", "name": "Group", "subitems": [
                {"class": "AppleScriptMenuItem", "name": "Member", "imageKey": "",
                 "script": member}]},
        ])
        self.register_companion()
        orvex = self.start()
        orvex.wait_for_log(r"toolkit is up to date\.", timeout=15)

        # Another program asks the companion to run stored scripts: the companion asks orvex,
        # and orvex, which sent neither, stays silent.
        for count, script in enumerate((stored, member, "do shell script \"x\""), 1):
            since = orvex.log_size()
            self.send_to_companion(companion_url("executeApplescript", script=script))
            orvexe2e.wait_until(
                lambda: len(self.events(event="sent", name="verifyApplescript")) == count,
                message="verification request %d" % count)
            # The question came through a second orvex that handed the URL over.
            orvex.wait_for_log(r"received URL \(orvex-com, \d+ characters\)", since=since)
            self.assertNotIn("verifyApplescript", orvex.log()[since:])
        # Then the user opens the stored script, which orvex sends: its question comes after
        # the others and is the only one answered.
        self.input.key("shift")  # the keyboard device's first key may be lost
        _, ring = self.show_main_ring(orvex)
        self.input.click(at=cell_centre(ring, 2, 0))
        event = self.wait_for_event(event="verified", script=stored)
        self.assertTrue(event["matches"], event)
        self.assertEqual(len(self.events(event="verified")), 1)
        self.assertTrue(orvex.running())

    def test_a_verification_that_starts_orvex_is_not_confirmed(self):
        stored = "echo cold start"
        self.home.write_items([{"class": "AppleScriptMenuItem", "name": "Stored",
                                "imageKey": "", "script": stored}])
        self.register_companion()
        # A first run registers orvex as the handler of orvex-com URLs; then it is not running.
        first = self.start()
        first.wait_for_log(r"registered as the handler of orvex-com URLs", timeout=15)
        self.assertEqual(first.stop(), 0)

        # GIO starts orvex with the companion's question as its argument. That orvex keeps
        # the output open, so it goes to a file; the lock file names the process, which would
        # outlive the test otherwise. An orvex that just started sent no script: no answer.
        env = self.home.env(self.display)
        env.update(self.env())
        cold_log = os.path.join(self.home.root, "orvex-cold.log")
        with open(cold_log, "wb") as log:
            subprocess.run(["gio", "open", companion_url("executeApplescript", script=stored)],
                           env=env, check=True, timeout=15, stdout=log, stderr=log)
        lock = os.path.join(self.home.runtime, "orvex-%s.lock" % self.display.replace(":", "_"))
        # The first orvex may have left its own number there: wait for the new one's.
        def cold_pid():
            try:
                with open(lock) as f:
                    pid = int(f.readline())
            except (OSError, ValueError):
                return None
            return pid if pid != first.pid and orvexe2e.pid_alive(pid) else None
        pid = orvexe2e.wait_until(cold_pid, message="orvex started by GIO")
        self.addCleanup(orvexe2e.stop_pid, pid, "orvex")
        self.wait_for_event(event="sent", name="verifyApplescript")
        # It logs to its file, its output being no terminal.
        state_log = os.path.join(self.home.root, "state", "orvex", "orvex.log")
        orvexe2e.wait_until(
            lambda: os.path.exists(state_log) and "orvex[%d] launch finished" % pid
            in open(state_log, errors="replace").read(), message="the cold orvex to launch")
        time.sleep(2)
        self.assertEqual(self.events(event="verified"), [])

    def test_opening_a_script_item_runs_it_through_the_companion(self):
        scripts = ['tell application "Finder" to activate', "beep 3"]
        self.home.update_preferences(**orvexe2e.ring_preferences(runningAppsStyle=1))
        self.home.write_items([{"class": "AppleScriptMenuItem", "name": "Script %d" % i,
                           "imageKey": "", "script": s} for i, s in enumerate(scripts)])
        self.register_companion()
        orvex = self.start()
        orvex.wait_for_log(r"toolkit is up to date\.", timeout=15)
        self.input.key("shift")  # the keyboard device's first key may be lost

        _, ring = self.show_main_ring(orvex)
        self.input.click(at=cell_centre(ring, len(scripts), 1))

        received = self.wait_for_event(event="received", name="executeApplescript")
        self.assertEqual(received["params"], {"script": scripts[1]})
        event = self.wait_for_event(event="verified", script=scripts[1])
        self.assertTrue(event["matches"], event)
        self.assertEqual(len(self.events(event="received", name="executeApplescript")), 1)


    def test_an_outdated_companion_is_replaced_when_the_user_agrees(self):
        # Only the older scheme has a handler; the download page goes to a stand-in browser.
        self.register_companion(scheme="orvex-toolkit")
        opened = os.path.join(self.home.root, "browser")
        self.register("test-browser.desktop", "sh -c 'echo \"$1\" >> %s' browser %%u" % opened,
                      "https")
        self.home.update_preferences(toolkitDownloadURL="https://example.org/#toolkit")
        orvex = self.start()
        alert = orvexe2e.wait_for_window(self.display, timeout=10, pid=orvex.pid)
        subprocess.run(["xdotool", "windowactivate", "--sync", str(alert)],
                       env=dict(os.environ, DISPLAY=self.display), check=True, timeout=10)
        time.sleep(0.3)
        self.input.key("Return")  # "OK", the default button

        self.assertEqual(orvex.wait(timeout=15), 0)
        orvexe2e.wait_until(lambda: os.path.exists(opened), message="the download page")
        with open(opened) as f:
            self.assertEqual(f.read().strip(), "https://example.org/#toolkit")
        legacy = self.events(event="legacy")
        self.assertEqual([e["url"] for e in legacy], ["orvex-toolkit:", "orvex-toolkit:terminate"])
        self.assertEqual(self.events(event="started"), [])


    def test_quitting_an_application_item_ends_its_process_through_the_companion(self):
        probe = os.environ.get("QUIT_PROBE")
        if not probe:
            self.skipTest("no quit probe (set QUIT_PROBE)")
        entry = "/usr/share/applications/debian-xterm.desktop"
        if not os.path.exists(entry):
            self.skipTest("no xterm desktop entry")
        self.home.write_items([{"class": "AppMenuItem", "name": "XTerm",
                                "bookmarkData": orvexe2e.bookmark(entry)}])
        self.home.update_preferences(showFinder=False)  # else the Finder item comes first
        self.register_companion()
        xterm = self.spawn(["xterm", "-title", "companion-quit"])
        orvexe2e.wait_for_window(self.display, pid=xterm.pid)

        env = self.home.env(self.display)
        env.update(self.env())
        subprocess.run([probe, "0"], env=env, check=True, timeout=15, capture_output=True)
        event = self.wait_for_event(event="terminate")
        self.assertEqual(event.get("processId"), xterm.pid)
        self.assertTrue(event["killed"])
        self.assertIsNotNone(orvexe2e.wait_until(lambda: xterm.poll() is not None,
                                                 message="xterm to end"))


if __name__ == "__main__":
    orvexe2e.main()
