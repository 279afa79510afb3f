"""Prints, as JSON, what assistive technology reads of one process over AT-SPI: every object
of its accessible tree with role, name, description, whether it is focused, and the index
path to it. Run with a Python that has pyatspi, on the session bus the process uses.

python3 atspi_tree.py PID
"""

import json
import sys

import pyatspi


def walk(accessible, path, out, depth=0):
    if accessible is None or depth > 12:
        return
    try:
        states = accessible.getState()
        out.append({"path": path, "role": accessible.getRoleName(), "name": accessible.name,
                    "description": accessible.description,
                    "focused": states.contains(pyatspi.STATE_FOCUSED),
                    "showing": states.contains(pyatspi.STATE_SHOWING)})
        for i in range(accessible.childCount):
            walk(accessible.getChildAtIndex(i), path + [i], out, depth + 1)
    except Exception as error:  # an object that went away while it was read
        out.append({"path": path, "error": str(error)})


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    out = []
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        try:
            if application is not None and application.get_process_id() == pid:
                walk(application, [], out)
        except Exception:
            continue
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
