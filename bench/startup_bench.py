#!/usr/bin/env python3
"""Start-up benchmark: process start to tray icon ready, and resident memory after start.

Runs the built orvex (ORVEX_BIN) several times on a private Xvfb + openbox display with a
tray host (trayer), each time in a fresh home that has launched before, and prints the
figures. Target: resident memory under 30 MB.

    python3 bench/startup_bench.py [--runs N] [--settle SECONDS]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import orvexe2e  # noqa: E402

RSS_TARGET_MB = 30.0


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def one_run(display, settle):
    home = orvexe2e.Home("bench")
    home.write_preferences({"launchedBefore": True})
    orvex = orvexe2e.Orvex(home, display)
    ready = re.compile(r"tray icon ready")
    deadline = time.monotonic() + 20
    try:
        while True:
            if ready.search(orvex.log()):
                startup = time.monotonic() - orvex.started_at
                break
            if not orvex.running() or time.monotonic() > deadline:
                raise RuntimeError("orvex did not get its tray icon up:\n" + orvex.log())
            time.sleep(0.001)
        time.sleep(settle)
        return startup * 1000.0, rss_mb(orvex.pid)
    finally:
        orvex.stop()


def describe(name, values, unit):
    values = sorted(values)
    p95 = values[min(len(values) - 1, int(round(0.95 * (len(values) - 1))))]
    return "%-28s median %7.1f %s   p95 %7.1f %s   max %7.1f %s   (n=%d)" % (
        name, statistics.median(values), unit, p95, unit, values[-1], unit, len(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds after the tray icon before reading the memory")
    args = parser.parse_args()

    display = orvexe2e.VirtualDisplay.start()
    env = dict(os.environ, DISPLAY=display.display)
    tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype",
                             "request", "--height", "24", "--SetDockType", "true"],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        one_run(display.display, 0)  # warm the file cache
        startups, rss = [], []
        for _ in range(args.runs):
            s, m = one_run(display.display, args.settle)
            startups.append(s)
            rss.append(m)
    finally:
        tray.terminate()
        tray.wait()
        display.stop()

    print("orvex start-up (%s)" % orvexe2e.orvex_bin())
    print(describe("process start to tray ready", startups, "ms"))
    print(describe("resident memory after start", rss, "MB"))
    verdict = "met" if max(rss) < RSS_TARGET_MB else "MISSED"
    print("memory target < %.0f MB: %s" % (RSS_TARGET_MB, verdict))
    return 0 if verdict == "met" else 1


if __name__ == "__main__":
    sys.exit(main())
