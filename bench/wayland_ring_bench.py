"""The ring in a sway session, measured on a private headless sway with XWayland and a native
terminal in front: from the show request written to orvex's socket to the compositor's frame
callback for the ring's first pixels (wl_surface.frame: headless sway never sends presentation
feedback), over 30 showings at alternating pointer positions; then orvex's resident memory at
rest and while the ring is shown, beside the same figures for an X11 session (Xvfb and
openbox). Runs as the unprivileged test user when started as root (sway refuses root).

python3 bench/wayland_ring_bench.py ORVEX_BIN VIRTUAL_POINTER_BIN [--shows N]
"""

import argparse
import glob
import os
import re
import socket
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))

import orvexwayland  # noqa: E402

if __name__ == "__main__":
    why_not = orvexwayland.run_unprivileged()
    if why_not:
        sys.exit("wayland_ring_bench: " + why_not)

import orvexe2e  # noqa: E402

FIRST_FRAME = re.compile(r"ring's first frame shown at (\d+)")
TAKEN_DOWN = "overlay surface taken down"
EVENTS = {"QT_LOGGING_RULES": "orvex.events.debug=true"}


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        return int(re.search(r"^VmRSS:\s+(\d+)", f.read(), re.M).group(1))


def send_show(runtime):
    path = [p for p in glob.glob(os.path.join(runtime, "orvex-*.socket"))
            if not os.path.basename(p).startswith("orvex-toolkit-")][0]
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        started = time.monotonic_ns()
        s.connect(path)
        s.sendall(b":show-ring\n\n")
        s.recv(16)
    return started


def settle_rss(pid):
    """The resident memory once it has stopped moving."""
    last = rss_kib(pid)
    for _ in range(20):
        time.sleep(0.1)
        now = rss_kib(pid)
        if abs(now - last) < 64:
            return now
        last = now
    return last


def home_for(label):
    home = orvexe2e.Home(label)
    home.write_preferences(orvexe2e.ring_preferences(runningAppsStyle=2))
    _, records = home.write_probe_applications(["Bench %02d" % i for i in range(20)],
                                               Icon="utilities-terminal")
    home.write_items(records)
    return home


def wayland_figures(args):
    sway = orvexwayland.HeadlessSway()
    try:
        sway.keep_pointer(args.virtual_pointer)
        sway.spawn(["foot", "--app-id=foot", "sleep", "600"])
        orvexe2e.wait_until(lambda: any(v[0] == "foot" for v in sway.views()), timeout=10,
                            message="foot")
        home = home_for("bench-wayland")
        env = dict(EVENTS, WAYLAND_DISPLAY=sway.env["WAYLAND_DISPLAY"],
                   DBUS_SESSION_BUS_ADDRESS=sway.env["DBUS_SESSION_BUS_ADDRESS"],
                   XDG_SESSION_TYPE="wayland")
        orvex = orvexe2e.Orvex(home, sway.env["DISPLAY"], env=env, program=[args.orvex])
        orvex.wait_for_log(r"launch finished", timeout=15)
        time.sleep(1.0)
        at_rest = settle_rss(orvex.pid)
        latencies, shown_rss = [], 0
        for i in range(args.shows):
            sway.move_pointer(*((300, 260) if i % 2 else (900, 520)))
            since = orvex.log_size()
            started = send_show(home.runtime)
            match = orvex.wait_for_log(FIRST_FRAME.pattern, timeout=5, since=since)
            latencies.append((int(match.group(1)) - started) / 1e6)
            if i == args.shows - 1:
                time.sleep(0.5)
                shown_rss = settle_rss(orvex.pid)
            since = orvex.log_size()
            send_show(home.runtime)
            orvex.wait_for_log(TAKEN_DOWN, timeout=5, since=since)
        if args.keep_log:
            with open(args.keep_log, "w") as f:
                f.write(orvex.log())
        orvex.stop()
        return latencies, at_rest, shown_rss
    finally:
        sway.stop()


def x11_figures(args):
    display = orvexe2e.VirtualDisplay.start()
    try:
        home = home_for("bench-x11")
        orvex = orvexe2e.Orvex(home, display.display, env=EVENTS, program=[args.orvex])
        orvex.wait_for_log(r"launch finished", timeout=15)
        time.sleep(1.0)
        at_rest = settle_rss(orvex.pid)
        since = orvex.log_size()
        send_show(home.runtime)
        orvex.wait_for_log(r"showing the ring", timeout=5, since=since)
        time.sleep(0.5)
        shown = settle_rss(orvex.pid)
        orvex.stop()
        return at_rest, shown
    finally:
        display.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("orvex")
    parser.add_argument("virtual_pointer")
    parser.add_argument("--shows", type=int, default=30)
    parser.add_argument("--keep-log", help="write orvex's log of the sway session here")
    args = parser.parse_args()
    os.environ["ORVEX_BIN"] = args.orvex
    latencies, wayland_rest, wayland_shown = wayland_figures(args)
    x11_rest, x11_shown = x11_figures(args)
    latencies.sort()
    median = statistics.median(latencies)
    p95 = latencies[int(len(latencies) * 0.95) - 1]
    print("request to the ring's first frame on headless sway: median %.1f ms, 95th percentile "
          "%.1f ms over %d showings (target: median under 16 ms)" % (median, p95, len(latencies)))
    print("resident memory at rest: sway session %.1f MB, X11 %.1f MB: %+.1f MB "
          "(target: at most +2 MB)" % (wayland_rest / 1024, x11_rest / 1024,
                                       (wayland_rest - x11_rest) / 1024))
    print("resident memory with the ring shown: sway session %.1f MB, X11 %.1f MB: %+.1f MB "
          "(target: at most +4 MB)"
          % (wayland_shown / 1024, x11_shown / 1024, (wayland_shown - x11_shown) / 1024))


if __name__ == "__main__":
    main()
