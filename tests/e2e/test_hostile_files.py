"""Orvex in a hostile or unlucky home: a FIFO or a link to /dev/zero in place of its
preferences or item list, a list of 40,000 items and thousands of idle connections to its
socket. Each time it starts, shows the ring and keeps the user's data."""

import glob
import os
import resource
import signal
import socket

import orvexe2e
from orvexe2e import SHORTCUT

PREFERENCES = orvexe2e.ring_preferences(runningAppsStyle=2)


def link(i):
    return {"class": "LinkMenuItem", "name": "Link %d" % i, "imageKey": "",
            "url": "https://example.org/%d" % i}


def put_in_place(kind, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "fifo":
        os.mkfifo(path)
    else:
        os.symlink("/dev/zero", path)


def ring_cells(bus, orvex, at_least):
    """The cells of the ring's list as a screen reader reads them, once there are enough."""
    tree = bus.read_tree(orvex.pid)
    lists = [o for o in tree if o.get("role") == "list" and o.get("name") == "Ring"]
    cells = orvexe2e.accessible_children(tree, lists[0]) if lists else []
    return cells if len(cells) >= at_least else None


class HostileFilesTest(orvexe2e.E2ETestCase):

    def show_ring(self, orvex):
        self.show_main_ring(orvex)
        self.input.key(SHORTCUT)
        self.wait_main_ring_gone(orvex)

    def aside(self, path):
        return glob.glob(path + ".broken-*")

    def test_a_fifo_or_device_in_place_of_a_stored_file(self):
        for kind in ("fifo", "zero"):
            with self.subTest("preferences", kind=kind):
                home = self.new_home()
                put_in_place(kind, home.preferences_path)
                orvex = self.start_orvex(home)
                try:
                    self.assertEqual(len(self.aside(home.preferences_path)), 1)
                finally:
                    orvex.stop()
            with self.subTest("item list", kind=kind):
                home = self.new_home(PREFERENCES)
                put_in_place(kind, home.items_path)
                orvex = self.start_orvex(home)
                try:
                    self.show_ring(orvex)
                    self.assertEqual(len(self.aside(home.items_path)), 1)
                    self.assertIsInstance(home.read_items(), list)
                finally:
                    orvex.stop()

    def test_forty_thousand_items_show_a_ring_and_stay_stored(self):
        bus = orvexe2e.AccessibilityBus(self)
        home = self.new_home(PREFERENCES)
        home.write_items([link(i) for i in range(40000)])
        orvex = self.start_orvex(home, env=bus.orvex_env(), ready_timeout=30)
        for showing in (1, 2):
            with self.subTest(showing=showing):
                self.show_main_ring(orvex)
                # The cells a screen reader finds: the first 256, from the first link on.
                cells = orvexe2e.wait_until(lambda: ring_cells(bus, orvex, 256), timeout=30,
                                            message="the ring's cells over AT-SPI")
                self.assertEqual(len(cells), 256)
                self.assertEqual([c["name"] for c in cells[:2]], ["Link 0", "Link 1"])
                self.assertEqual(cells[-1]["name"], "Link 255")
                self.input.key(SHORTCUT)
                self.wait_main_ring_gone(orvex)
        self.assertEqual(len(home.read_items()), 40000)

    def test_idle_connections_do_not_use_up_descriptors(self):
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 4096)), hard))
        home = self.new_home(PREFERENCES)
        # The limit most desktops give a program: 2,000 connections would pass it.
        orvex = self.start_orvex(home, program=["prlimit", "--nofile=1024:1024",
                                                orvexe2e.orvex_bin()])
        # orvex's own socket, not the toolkit's beside it.
        socket_path = os.path.join(home.runtime,
                                   "orvex-%s.socket" % self.display.replace(":", "_"))
        idle = []
        try:
            for _ in range(2000):
                peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                peer.setblocking(False)
                idle.append(peer)
                # A full backlog answers EAGAIN at once: wait for orvex to take some.
                orvexe2e.wait_until(lambda: peer.connect_ex(socket_path) == 0, timeout=5,
                                    interval=0.005, message="a place in the backlog")
            orvex.wait_for_log(r"refusing connections from other processes")
            self.assertLess(len(os.listdir("/proc/%d/fd" % orvex.pid)), 200)
            self.show_ring(orvex)
        finally:
            for peer in idle:
                peer.close()
        # A second orvex still hands its URL over.
        result = orvex.run_again("orvex-com:")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(orvex.running())

    def test_a_file_size_limit_fails_writes_instead_of_ending_orvex(self):
        orvex = self.start_orvex(self.new_home(PREFERENCES))
        with open("/proc/%d/status" % orvex.pid) as f:
            ignored = int(next(line for line in f if line.startswith("SigIgn:")).split()[1], 16)
        self.assertTrue(ignored & (1 << (signal.SIGXFSZ - 1)))


if __name__ == "__main__":
    orvexe2e.main()
