#!/usr/bin/env python3
"""Pointer-motion benchmark: CPU time the orvex process spends per 10,000 raw pointer-motion
events (XTest relative moves), with the circle trigger on (gesture setting 5) and with another
trigger chosen (setting 1: the motion tap is off and no motion event reaches orvex).

Runs the built orvex (ORVEX_BIN or the first argument) on a private Xvfb + openbox display.
CPU time is the sum of the process's threads' run time from /proc (nanoseconds), read before
and after each batch of moves. The pointer runs back and forth along a line, so no circle
ever fires.
Target with the circle trigger on: under 50 ms per 10,000 events.

    python3 bench/pointer_motion_bench.py [ORVEX] [--events N] [--runs N] [--rate PER_SECOND]...
"""

import argparse
import ctypes
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import orvexe2e  # noqa: E402

TARGET_MS = 50.0


def cpu_ns(pid):
    """Run time of all threads of the process, in nanoseconds."""
    total = 0
    task_dir = "/proc/%d/task" % pid
    for tid in os.listdir(task_dir):
        try:
            with open(os.path.join(task_dir, tid, "schedstat")) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def send_moves(xinput, count, rate):
    """count relative moves at rate per second (0: as fast as possible)."""
    f = xinput._f
    f.x11.XFlush.argtypes = [ctypes.c_void_p]
    start = time.monotonic()
    for i in range(count):
        # Back and forth along a line, 400 points each way: moving all the time, never a circle.
        step = 1 if (i // 400) % 2 == 0 else -1
        f.xtst.XTestFakeRelativeMotionEvent(xinput._dpy, step, 0, 0)
        if i % 10 == 9:
            f.x11.XFlush(xinput._dpy)
            if rate:
                ahead = start + (i + 1) / rate - time.monotonic()
                if ahead > 0:
                    time.sleep(ahead)
    f.x11.XSync(xinput._dpy, 0)


def measure(display, xinput, gesture, events, runs, rate):
    home = orvexe2e.Home("bench-motion")
    home.write_preferences({"launchedBefore": True, "gestureSettings": gesture})
    orvex = orvexe2e.Orvex(home, display)
    try:
        orvex.wait_for_log(r"launch finished", timeout=20)
        xinput.move_pointer(440, 400)
        time.sleep(1.0)
        idle_before = cpu_ns(orvex.pid)
        time.sleep(1.0)
        idle_per_second = cpu_ns(orvex.pid) - idle_before
        results = []
        for _ in range(runs):
            before = cpu_ns(orvex.pid)
            started = time.monotonic()
            send_moves(xinput, events, rate)
            time.sleep(0.5)  # let orvex drain what the server queued for it
            elapsed = time.monotonic() - started
            used = max(cpu_ns(orvex.pid) - before - idle_per_second * elapsed, 0)
            results.append((used / 1e6 * 10000.0 / events, used / 1e9 / elapsed * 100.0))
        if not orvex.running():
            raise RuntimeError("orvex exited:\n" + orvex.log())
        return results, idle_per_second / 1e6
    finally:
        orvex.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("orvex", nargs="?", default=None)
    parser.add_argument("--events", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--rate", type=int, action="append",
                        help="events per second (0: a burst); default: a burst and 1000/s, "
                             "as a fast mouse sends them")
    args = parser.parse_args()
    if args.orvex:
        os.environ["ORVEX_BIN"] = args.orvex
    orvexe2e.orvex_bin()

    display = orvexe2e.VirtualDisplay.start()
    xinput = orvexe2e.XInput(display.display)
    try:
        for rate in args.rate or [0, 1000]:
            print("pointer motion: CPU time of orvex per 10,000 raw motion events "
                  "(%d events per run at %s, %d runs)"
                  % (args.events, "%d/s" % rate if rate else "full speed", args.runs))
            for label, gesture in (("circle trigger on (5)", 5), ("resting fingers (1)", 1)):
                results, idle = measure(display.display, xinput, gesture, args.events,
                                        args.runs, rate)
                per_10k = [r[0] for r in results]
                share = [r[1] for r in results]
                print("  %-24s median %6.2f ms   max %6.2f ms   %.2f %% of a core while "
                      "moving   (idle %.2f ms/s)"
                      % (label, statistics.median(per_10k), max(per_10k),
                         statistics.median(share), idle))
                if gesture == 5:
                    verdict = "met" if statistics.median(per_10k) < TARGET_MS else "MISSED"
                    print("  target: under %.0f ms per 10,000 events: %s" % (TARGET_MS, verdict))
    finally:
        xinput.close()
        display.stop()


if __name__ == "__main__":
    main()
