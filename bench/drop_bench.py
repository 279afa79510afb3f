"""The 500-file drop on the main ring, on a private Xvfb display with openbox and the
showing setup's list of 20 kept items: runs orvex_bench_drop there and prints its figures.

python3 bench/drop_bench.py DROP_BENCH_BIN
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "e2e"))

import orvexe2e  # noqa: E402

KEPT_ITEMS = 20


def prepare_home():
    home = orvexe2e.Home("bench-drop")
    home.write_preferences(orvexe2e.ring_preferences(runningAppsStyle=1))
    _, records = home.write_probe_applications(["Bench %02d" % i for i in range(KEPT_ITEMS)],
                                               Icon="utilities-terminal")
    home.write_items(records)
    return home


def main():
    display = orvexe2e.VirtualDisplay.start()
    try:
        home = prepare_home()
        result = subprocess.run([sys.argv[1]], env=home.env(display.display))
        sys.exit(result.returncode)
    finally:
        display.stop()


if __name__ == "__main__":
    main()
