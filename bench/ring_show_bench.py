"""How fast the ring appears on the shortcut, measured from outside on a private Xvfb display
with openbox: 20 kept items, 5 running applications, 50 showings (median and 95th
percentile to MapNotify, to the first pixels and from Escape to UnmapNotify), then the
resident memory across 200 show and hide cycles; then the showings again with xcompmgr
running, where the ring fades in and out.

python3 bench/ring_show_bench.py ORVEX_BIN PROBE_BIN [--shows N] [--cycles N] [--items N]

--items keeps more items than the 20 applications (link items fill up the rest): with 1,000
the ring shows its first 256 cells, the most any ring makes.
"""

import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))

import orvexe2e  # noqa: E402

KEPT_ITEMS = 20
RUNNING_APPS = 5
# The most cells a ring makes; the kept items beyond it are left out.
MAX_CELLS = 256


def prepare_home(kept_items):
    home = orvexe2e.Home("bench-ring")
    home.write_preferences(orvexe2e.ring_preferences(runningAppsStyle=2))
    _, records = home.write_probe_applications(["Bench %02d" % i for i in range(KEPT_ITEMS)],
                                               Icon="utilities-terminal")
    for i in range(KEPT_ITEMS, kept_items):
        records.append({"class": "LinkMenuItem", "name": "Link %d" % i, "imageKey": "",
                        "url": "https://example.org/%d" % i})
    home.write_items(records)
    return home


def start_running_applications(display, processes):
    """The running applications of the benchmarks: xterms along the bottom of the screen."""
    env = dict(os.environ, DISPLAY=display.display)
    for i in range(RUNNING_APPS):
        processes.append(subprocess.Popen(
            ["xterm", "-T", "bench-running-%d" % i, "-geometry", "20x4+%d+700" % (i * 200)],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
    for i in range(RUNNING_APPS):
        orvexe2e.wait_for_window(display.display, name="^bench-running-%d$" % i)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("orvex")
    parser.add_argument("probe")
    parser.add_argument("--shows", type=int, default=50)
    parser.add_argument("--cycles", type=int, default=200)
    parser.add_argument("--items", type=int, default=KEPT_ITEMS)
    args = parser.parse_args()
    os.environ["ORVEX_BIN"] = args.orvex

    display = orvexe2e.VirtualDisplay.start()
    helpers = []
    orvex = None
    try:
        env = dict(os.environ, DISPLAY=display.display)
        start_running_applications(display, helpers)
        orvex = orvexe2e.Orvex(prepare_home(max(args.items, KEPT_ITEMS)), display.display)
        orvex.wait_for_log(r"launch finished", timeout=15)
        time.sleep(0.5)
        # The probe right-clicks the first cell where the ring geometry puts it, so it must
        # know how many cells share the ring: a full ring's cells are a few pixels wide.
        cells = min(max(args.items, KEPT_ITEMS) + RUNNING_APPS, MAX_CELLS)
        probe = [args.probe, "--pid", str(orvex.pid), "--shows", str(args.shows),
                 "--side", "400", "--at", "640,400", "--cells", str(cells)]
        print("%d kept items, %d running applications, Xvfb + openbox, no compositor"
              % (max(args.items, KEPT_ITEMS), RUNNING_APPS))
        sys.stdout.flush()
        # The memory target is the one for the ring as most people fill it.
        target = ["--memory-target", "36"] if args.items <= KEPT_ITEMS else []
        result = subprocess.run(probe + ["--cycles", str(args.cycles)] + target, env=env)
        if result.returncode != 0:
            return result.returncode

        compositor = subprocess.Popen(["xcompmgr"], env=env, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        helpers.append(compositor)
        orvex.wait_for_log(r"compositing manager started", timeout=10)
        print("\nthe same with xcompmgr running (fades of 0.25 s)")
        sys.stdout.flush()
        return subprocess.run(probe + ["--cycles", "0"], env=env).returncode
    finally:
        if orvex is not None:
            orvex.stop()
        for p in helpers:
            p.terminate()
            p.wait()
        display.stop()


if __name__ == "__main__":
    sys.exit(main())
