"""Lists the running applications with 50 client windows open: a private Xvfb + openbox,
50 xlogo processes, then the listing benchmark against that display."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import orvexe2e as e2e  # noqa: E402

WINDOWS = 50


def client_count(display):
    out = subprocess.run(["xprop", "-root", "-display", display, "_NET_CLIENT_LIST"],
                         capture_output=True, text=True).stdout
    return out.count("0x")


def main():
    bench = sys.argv[1]
    display = e2e.VirtualDisplay.start()
    children = []
    try:
        env = dict(os.environ, DISPLAY=display.display)
        for i in range(WINDOWS):
            children.append(subprocess.Popen(["xlogo", "-name", "logo%d" % i], env=env,
                                             stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL))
        e2e.wait_until(lambda: client_count(display.display) >= WINDOWS, timeout=60,
                       message="%d client windows" % WINDOWS)
        print("%d client windows" % client_count(display.display))
        subprocess.run([bench], env=env, check=True)
    finally:
        for child in children:
            child.terminate()
        for child in children:
            child.wait(timeout=10)
        display.stop()


if __name__ == "__main__":
    main()
