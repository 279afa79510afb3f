"""Other local programs that do not play fair with orvex's single-instance socket and lock:
peers that hold every connection, and a lock file left empty by a start killed at the worst
moment. A plain second orvex must still reach the running one, and a new one must still
start."""

import os
import shutil
import socket
import subprocess
import threading
import time

import orvexe2e


class HostilePeersTest(orvexe2e.E2ETestCase):
    def runtime_file(self, home, suffix):
        return os.path.join(home.runtime, "orvex-%s.%s" % (self.display.replace(":", "_"), suffix))

    def hold_slots(self, path, count=16, every=2.0):
        """count connections that each send "x" every few seconds until the test ends."""
        stop = threading.Event()
        sent = [0]
        peers = []
        for _ in range(count):
            peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            peer.connect(path)
            peers.append(peer)

        def keep_sending():
            while not stop.wait(every):
                for peer in peers:
                    try:
                        peer.sendall(b"x\n")
                        sent[0] += 1
                    except OSError:
                        pass

        sender = threading.Thread(target=keep_sending, daemon=True)
        sender.start()

        def release():
            stop.set()
            sender.join()
            for peer in peers:
                peer.close()

        self.addCleanup(release)
        return sent

    def test_sixteen_slow_peers_do_not_keep_a_second_orvex_out(self):
        home = self.new_home({"launchedBefore": True})
        orvex = self.start_orvex(home)
        sent = self.hold_slots(self.runtime_file(home, "socket"))
        # Their first lines are in: every slot is held, and its time renewed.
        orvexe2e.wait_until(lambda: sent[0] >= 16, message="the peers' first lines")
        orvex.wait_for_log(r"received URL \(no scheme, 1 characters\)")
        since = orvex.log_size()
        started = time.monotonic()
        result = orvex.run_again()
        took = time.monotonic() - started
        self.assertEqual(result.returncode, 0, result.stderr)
        orvex.wait_for_log(r"another orvex asked this one to show itself", since=since)
        self.assertLess(took, 1.0)
        # Their lines are summed up in the log, not written one by one.
        orvexe2e.wait_until(lambda: sent[0] >= 40, timeout=20, message="forty lines sent")
        orvex.wait_for_log(r"more in the last 10 s, left out of the log")
        self.assertLessEqual(orvex.log().count("received URL (no scheme"), 10)
        self.assertLessEqual(orvex.log().count("refused URL ("), 10)


    def test_a_start_killed_before_it_wrote_its_lock_does_not_block_the_next(self):
        if not shutil.which("strace"):
            self.skipTest("no strace (scripts/packages-test.txt)")
        home = self.new_home({"launchedBefore": True})
        lock = self.runtime_file(home, "lock")
        # Killed at its first write to the lock file: created, and left empty.
        killed = subprocess.run(
            ["strace", "-f", "-o", os.devnull, "-P", lock, "-e", "trace=write",
             "-e", "inject=write:signal=SIGKILL", orvexe2e.orvex_bin()],
            env=home.env(self.display), stdin=subprocess.DEVNULL, capture_output=True,
            timeout=30)
        self.assertNotEqual(killed.returncode, 0)
        self.assertEqual(os.path.getsize(lock), 0)
        orvex = self.start_orvex(home)
        with open(lock) as f:
            self.assertEqual(int(f.readline()), orvex.pid)

    def test_a_lock_file_naming_nobody_is_taken_over(self):
        def write(text):
            def make(path):
                with open(path, "w") as f:
                    f.write(text)
            return make

        for case, make in (("garbage", write("\x00zz\n")), ("empty", write("")),
                           ("a link", lambda path: os.symlink("/nonexistent/lock", path))):
            with self.subTest(case):
                home = self.new_home({"launchedBefore": True})
                lock = self.runtime_file(home, "lock")
                make(lock)
                old = time.time() - 60
                os.utime(lock, (old, old), follow_symlinks=False)
                orvex = self.start_orvex(home)
                orvex.wait_for_log(r"names no running orvex and nobody answers on its socket")
                self.assertEqual(orvex.stop(), 0)

    def test_a_full_runtime_directory_is_named_as_such(self):
        if os.getuid() != 0:
            self.skipTest("mounting a small file system needs root")
        home = self.new_home({"launchedBefore": True})
        full = os.path.join(home.root, "full-runtime")
        os.makedirs(full)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4k,mode=0700", "tmpfs", full],
                          capture_output=True).returncode != 0:
            self.skipTest("cannot mount a small file system here")
        self.addCleanup(subprocess.run, ["umount", "-l", full], capture_output=True)
        try:
            with open(os.path.join(full, "filler"), "wb") as f:
                while True:
                    f.write(b"x" * 1024)
                    f.flush()
        except OSError:
            pass
        env = dict(home.env(self.display), XDG_RUNTIME_DIR=full)
        result = subprocess.run([orvexe2e.orvex_bin()], env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertIn("is full", result.stderr)
        self.assertNotIn("already running", result.stderr)


if __name__ == "__main__":
    orvexe2e.main()
