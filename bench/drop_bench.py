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
from orvexe2e import bookmark  # noqa: E402

KEPT_ITEMS = 20


def prepare_home():
    home = orvexe2e.Home("bench-drop")
    home.write_preferences({"launchedBefore": True, "menuSizeSettings": 1,
                            "showFinder": False, "runningAppsStyle": 1})
    applications = os.path.join(home.data, "applications")
    os.makedirs(applications)
    records = []
    for i in range(KEPT_ITEMS):
        entry = os.path.join(applications, "orvex-bench-%02d.desktop" % i)
        orvexe2e.write_desktop_entry(entry, "Bench %02d" % i, "true", Icon="utilities-terminal")
        records.append({"class": "AppMenuItem", "name": "Bench %02d" % i,
                        "bookmarkData": bookmark(entry)})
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
