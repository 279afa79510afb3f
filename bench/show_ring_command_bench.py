#!/usr/bin/env python3
"""`orvex --show-ring` from exec to exit, against an orvex running on a private Xvfb + openbox
display (each call shows the ring or hides it again), and with no orvex running. Target:
median under 20 ms.

    python3 bench/show_ring_command_bench.py [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import orvexe2e  # noqa: E402

TARGET_MS = 20.0


def timed_runs(command, env, runs, expected, pause):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = subprocess.run(command, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        times.append((time.perf_counter() - start) * 1000.0)
        if result.returncode != expected:
            raise RuntimeError("%s exited %d: %s" % (command, result.returncode, result.stderr))
        time.sleep(pause)  # the ring's fade, so each call finds it settled
    return times


def describe(name, values, unit):
    values = sorted(values)
    p95 = values[min(len(values) - 1, int(round(0.95 * (len(values) - 1))))]
    return "%-34s median %6.1f %s   p95 %6.1f %s   max %6.1f %s   (n=%d)" % (
        name, statistics.median(values), unit, p95, unit, values[-1], unit, len(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=40)
    args = parser.parse_args()

    display = orvexe2e.VirtualDisplay.start()
    home = orvexe2e.Home("bench")
    home.write_preferences(orvexe2e.ring_preferences())
    command = [orvexe2e.orvex_bin(), "--show-ring"]
    env = home.env(display.display)
    try:
        idle = timed_runs(command, env, args.runs, 1, 0)
        orvex = orvexe2e.Orvex(home, display.display)
        try:
            orvex.wait_for_log(r"launch finished")
            timed_runs(command, env, 4, 0, 0.4)  # warm the file cache and the ring
            running = timed_runs(command, env, args.runs, 0, 0.4)
        finally:
            orvex.stop()
    finally:
        display.stop()

    print("orvex --show-ring (%s)" % orvexe2e.orvex_bin())
    print(describe("exec to exit, orvex running", running, "ms"))
    print(describe("exec to exit, no orvex running", idle, "ms"))
    verdict = "met" if statistics.median(running) < TARGET_MS else "MISSED"
    print("target median < %.0f ms: %s" % (TARGET_MS, verdict))
    return 0 if verdict == "met" else 1


if __name__ == "__main__":
    sys.exit(main())
