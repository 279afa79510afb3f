"""Other local programs that do not play fair with orvex's single-instance socket and lock:
peers that hold every connection, and a lock file left empty by a start killed at the worst
moment. A plain second orvex must still reach the running one, and a new one must still
start."""

import os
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
        orvexe2e.wait_until(lambda: sent[0] >= 60, timeout=20, message="sixty lines sent")
        orvex.wait_for_log(r"more in the last 10 s, left out of the log")
        self.assertLessEqual(orvex.log().count("received URL (no scheme"), 10)
        self.assertLessEqual(orvex.log().count("refused URL ("), 10)


if __name__ == "__main__":
    orvexe2e.main()
