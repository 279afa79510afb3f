"""The ring's first showing after orvex starts, against the showings after it, measured from
outside on a private Xvfb display with openbox: 20 kept items and 5 running applications, as
in ring_show_bench.py. Five fresh starts, each followed, 3 s after start, by a reading of the
resident memory (no showing yet) and eight showings; the same again with Qt's accessibility
bridge on, over a session bus and an AT-SPI bus of the benchmark's own.

python3 bench/first_show_bench.py ORVEX_BIN PROBE_BIN [--starts N]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))
sys.path.insert(0, HERE)

import orvexe2e  # noqa: E402
import ring_show_bench  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REST_SECONDS = 3.0
SHOWINGS = 8
FIRST_TO_LATER_LIMIT = 3.0
REST_MEMORY_TARGET_MB = 28.2


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def accessibility_buses(stack):
    """A session bus and the AT-SPI bus on it; their environment for orvex."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
    session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    stack.append(session)
    env["DBUS_SESSION_BUS_ADDRESS"] = session.stdout.readline().strip()
    stack.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL))
    return {"DBUS_SESSION_BUS_ADDRESS": env["DBUS_SESSION_BUS_ADDRESS"],
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def one_start(display, probe, extra_env):
    orvex = orvexe2e.Orvex(ring_show_bench.prepare_home(ring_show_bench.KEPT_ITEMS),
                           display.display, env=extra_env)
    try:
        orvex.wait_for_log(r"launch finished", timeout=15)
        # Memory at rest is read where a person would first press the shortcut, at the
        # earliest: the moment is the measure, not a wait for something to happen.
        time.sleep(REST_SECONDS)
        memory = resident_mb(orvex.pid)
        cells = ring_show_bench.KEPT_ITEMS + ring_show_bench.RUNNING_APPS
        out = subprocess.run(
            [probe, "--pid", str(orvex.pid), "--shows", str(SHOWINGS), "--menus", "0",
             "--cycles", "0", "--side", "400", "--at", "640,400", "--cells", str(cells)],
            env=dict(os.environ, DISPLAY=display.display), capture_output=True, text=True)
        if out.returncode != 0:
            raise RuntimeError("the probe failed: " + out.stderr.strip())
        first = re.search(r"first showing: to MapNotify ([\d.]+) ms, to first pixels ([\d.]+)",
                          out.stdout)
        later = re.search(r"to first pixels: median +([\d.]+) ms", out.stdout)
        return memory, float(first.group(1)), float(first.group(2)), float(later.group(1))
    finally:
        orvex.stop()


def run(display, probe, starts, label, extra_env):
    print("%s, %d starts:" % (label, starts))
    rows = []
    for i in range(starts):
        memory, first_map, first_pixels, later = one_start(display, probe, extra_env)
        rows.append((memory, first_map, first_pixels, later))
        print("  start %d: at rest %.1f MB; first showing: map %.2f ms, first pixels %.2f ms; "
              "later showings: first pixels median %.2f ms" % (i + 1, *rows[-1]))
        sys.stdout.flush()
    memory = statistics.median(r[0] for r in rows)
    first = statistics.median(r[2] for r in rows)
    later = statistics.median(r[3] for r in rows)
    ratio = first / later
    print("  median: first showing's first pixels %.2f ms, later showings' %.2f ms: %.1f times "
          "(target at most %.0f times: %s)"
          % (first, later, ratio, FIRST_TO_LATER_LIMIT,
             "met" if ratio <= FIRST_TO_LATER_LIMIT else "MISSED"))
    print("  median memory at rest %.1f MB (target no higher than %.1f MB: %s)"
          % (memory, REST_MEMORY_TARGET_MB, "met" if memory <= REST_MEMORY_TARGET_MB else "MISSED"))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("orvex")
    parser.add_argument("probe")
    parser.add_argument("--starts", type=int, default=5)
    args = parser.parse_args()
    os.environ["ORVEX_BIN"] = args.orvex

    display = orvexe2e.VirtualDisplay.start()
    helpers = []
    try:
        ring_show_bench.start_running_applications(display, helpers)
        print("%d kept items, %d running applications, Xvfb + openbox, no compositor"
              % (ring_show_bench.KEPT_ITEMS, ring_show_bench.RUNNING_APPS))
        run(display, args.probe, args.starts, "without the accessibility bridge", {})
        if os.access(BUS_LAUNCHER, os.X_OK) and shutil.which("dbus-daemon"):
            run(display, args.probe, args.starts, "with the accessibility bridge on",
                accessibility_buses(helpers))
        else:
            print("with the accessibility bridge on: not measured (no at-spi2-core)")
        return 0
    finally:
        for p in helpers:
            p.terminate()
            p.wait()
        display.stop()


if __name__ == "__main__":
    sys.exit(main())
