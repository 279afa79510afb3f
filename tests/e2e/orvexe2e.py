"""End-to-end helpers: a virtual X display with a window manager, the built orvex started
in a throw-away home, XTest input, window lookup, log waiting and screenshots on failure.

Under ctest the display comes from the fixture (ORVEX_E2E_STATE names its state file) and
ORVEX_BIN names the binary. Run standalone (python3 tests/e2e/test_x.py) a test starts a
private display itself and stops it at exit.
"""

import atexit
import ctypes
import json
import math
import os
import plistlib
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCREEN_SIZE = (1280, 800)


def orvex_bin():
    path = os.environ.get("ORVEX_BIN") or os.path.join(ROOT, "build", "src", "app", "orvex")
    if not os.access(path, os.X_OK):
        raise unittest.SkipTest("no orvex binary at %s (set ORVEX_BIN)" % path)
    return path


def work_dir():
    """Where homes, logs and screenshots go: the build tree under ctest."""
    path = os.environ.get("ORVEX_E2E_WORKDIR") or os.path.join(tempfile.gettempdir(), "orvex-e2e")
    os.makedirs(path, exist_ok=True)
    return path


def start_session_bus(test):
    """A session bus of the test's own that starts no services (session-bus.conf), stopped
    after the test; answers its address."""
    bus = subprocess.Popen(["dbus-daemon", "--config-file", os.path.join(HERE, "session-bus.conf"),
                            "--nofork", "--print-address"], stdout=subprocess.PIPE, text=True)
    test.addCleanup(stop_process, bus)
    return bus.stdout.readline().strip()


def start_stand_in_service(test, script, calls_path):
    """A stand-in D-Bus service of this folder (a GLib Python script that writes the calls it
    takes to calls_path) on a session bus of the test's own; answers the bus's address once
    the service is ready."""
    python = python_with("gi")
    address = start_session_bus(test)
    service = subprocess.Popen([python, os.path.join(HERE, script), calls_path],
                               env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address),
                               stdout=subprocess.PIPE, text=True)
    test.addCleanup(stop_process, service)
    test.assertEqual(service.stdout.readline().strip(), "ready")
    return address


class AccessibilityBus:
    """A session bus with the AT-SPI bus on it, both the test's own and stopped after it, and
    pyatspi reading over it (through atspi_tree.py, run by whichever Python has pyatspi).
    Skips the test when at-spi2-core or pyatspi is missing."""

    LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
    READER = os.path.join(HERE, "atspi_tree.py")

    def __init__(self, test):
        if not os.access(self.LAUNCHER, os.X_OK) or not shutil.which("dbus-daemon"):
            raise unittest.SkipTest("no AT-SPI bus launcher or dbus-daemon (at-spi2-core)")
        self.python = python_with("pyatspi")
        # No display for the buses: the launcher would publish its address on the shared
        # display's root window, where every later Qt program would find a dead bus.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        # The launcher's socket goes into the runtime directory: one of its own, or tests side
        # by side would take over each other's accessibility bus.
        self.env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="atspi-", dir=work_dir())
        session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                   env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        test.addCleanup(stop_process, session)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = session.stdout.readline().strip()
        launcher = subprocess.Popen([self.LAUNCHER, "--launch-immediately"], env=self.env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        test.addCleanup(stop_process, launcher)
        # Qt's bridge asks the session bus once for the accessibility bus: orvex started
        # before the launcher answers would never be read.
        wait_until(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0,
            timeout=10, interval=0.1, message="the AT-SPI bus launcher")

    def orvex_env(self):
        """What orvex needs to be read: the bus, and Qt's bridge on without a screen reader."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.env["DBUS_SESSION_BUS_ADDRESS"],
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def read_tree(self, pid):
        """Every accessible object of the process, as atspi_tree.py prints them; [] while the
        reader cannot see it."""
        out = subprocess.run([self.python, self.READER, str(pid)], env=self.env,
                             capture_output=True, text=True, timeout=20)
        self.last_read = "the reader's exit status %d" % out.returncode
        return json.loads(out.stdout) if out.returncode == 0 and out.stdout else []


def accessible_children(tree, parent):
    """The objects of a read tree right below parent, in their order."""
    path = parent["path"]
    return [o for o in tree if len(o.get("path", [])) == len(path) + 1 and o["path"][:-1] == path]


def accessible_below(tree, parent):
    """Every object of a read tree below parent."""
    path = parent["path"]
    return [o for o in tree if len(o.get("path", [])) > len(path) and o["path"][:len(path)] == path]


def python_with(*modules):
    """A Python that has the modules (the system one has Debian's python3-gi, python3-dbus);
    skips the test when none has them."""
    for python in (sys.executable, "/usr/bin/python3"):
        if os.access(python, os.X_OK) and subprocess.run(
                [python, "-c", "import " + ", ".join(modules)],
                capture_output=True).returncode == 0:
            return python
    raise unittest.SkipTest("no Python with %s" % ", ".join(modules))


def wait_until(predicate, timeout=10.0, interval=0.05, message="condition"):
    """Polls predicate until it answers something true, and answers that."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.1fs waiting for %s" % (timeout, message))
        time.sleep(interval)


def wait_for_file(path, timeout=10.0, non_empty=False, message=None):
    """Waits until a marker file is there (and, with non_empty, has something in it)."""
    wait_until(lambda: os.path.exists(path) and (not non_empty or os.path.getsize(path) > 0),
               timeout=timeout, message=message or path)


# --- processes by PID -----------------------------------------------------------------------

def pid_alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        return state != "Z"
    except (OSError, IndexError):
        return False


def pid_command(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            return f.read().strip()
    except OSError:
        return ""


def stop_pid(pid, expected_command=None, timeout=5.0):
    """SIGTERM, then SIGKILL; only when the PID still runs the expected program."""
    if not pid or not pid_alive(pid):
        return
    if expected_command and pid_command(pid) != expected_command[:15]:
        return
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + timeout
    while pid_alive(pid) and time.monotonic() < deadline:
        time.sleep(0.05)
    if pid_alive(pid):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def stop_process(process, timeout=5.0):
    """Terminates a child process, kills it when it does not end in time, closes its pipe."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    if process.stdout:
        process.stdout.close()


# --- the virtual display --------------------------------------------------------------------

# The window managers a display can run: the command that starts one, and the program name
# its process has (to stop it by PID). GNOME's and KDE's want a session bus of their own.
WINDOW_MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], "openbox"),
    "xfwm4": (["xfwm4", "--compositor=on", "--sm-client-disable"], "xfwm4"),
    "i3": (["i3", "-c", os.path.join(HERE, "i3.config")], "i3"),
    "mutter": (["dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"],
               "dbus-run-session"),
    "kwin": (["dbus-run-session", "--", "kwin_x11", "--replace"], "dbus-run-session"),
}


class VirtualDisplay:
    """Xvfb on a free display number plus a window manager (openbox unless told), both in
    their own sessions so that a ctest fixture can leave them running and a later process
    can stop them by PID."""

    def __init__(self, display, xvfb_pid, wm_pid, directory, wm_name="openbox"):
        self.display = display
        self.xvfb_pid = xvfb_pid
        self.wm_pid = wm_pid
        self.directory = directory
        self.wm_name = wm_name

    @classmethod
    def start(cls, directory=None, size=SCREEN_SIZE, window_manager="openbox"):
        directory = directory or tempfile.mkdtemp(prefix="display-", dir=work_dir())
        os.makedirs(directory, exist_ok=True)
        read_end, write_end = os.pipe()
        with open(os.path.join(directory, "xvfb.log"), "wb") as log:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % size, "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                break
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            stop_pid(xvfb.pid)
            raise RuntimeError("Xvfb did not start; see %s/xvfb.log" % directory)
        display = ":" + number.decode().strip()

        wm_home = os.path.join(directory, "wm")
        os.makedirs(wm_home, exist_ok=True)
        env = dict(os.environ, DISPLAY=display, HOME=wm_home,
                   XDG_CONFIG_HOME=os.path.join(wm_home, "config"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        command, name = WINDOW_MANAGERS[window_manager]
        this = cls(display, xvfb.pid, None, directory, name)
        this._children = [xvfb]
        try:
            with open(os.path.join(directory, window_manager + ".log"), "wb") as log:
                wm = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                      stderr=log, start_new_session=True)
        except OSError:
            this.stop()
            raise
        this.wm_pid = wm.pid
        this._children.insert(0, wm)
        try:
            wait_until(lambda: this.window_manager_running() or wm.poll() is not None,
                       timeout=15, message=window_manager)
            if not this.window_manager_running():
                raise AssertionError("%s exited (%s); see %s.log"
                                     % (window_manager, wm.returncode, window_manager))
        except AssertionError:
            this.stop()
            raise
        return this

    def window_manager_running(self):
        out = subprocess.run(["xprop", "-root", "-display", self.display,
                              "_NET_SUPPORTING_WM_CHECK"],
                             capture_output=True, text=True).stdout
        return "window id #" in out

    def stop(self):
        if getattr(self, "_children", None) and self.wm_pid:
            # Our own window manager's session: the session bus and helpers it started too.
            try:
                os.killpg(self.wm_pid, signal.SIGTERM)
            except (ProcessLookupError, PermissionError):
                pass
        stop_pid(self.wm_pid, self.wm_name)
        stop_pid(self.xvfb_pid, "Xvfb")
        # Reap them when they are our own children (a private display).
        for child in getattr(self, "_children", []):
            try:
                child.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass

    def save(self, path):
        with open(path, "w") as f:
            json.dump({"display": self.display, "xvfb_pid": self.xvfb_pid,
                       "wm_pid": self.wm_pid, "directory": self.directory,
                       "wm_name": self.wm_name}, f)

    @classmethod
    def load(cls, path):
        with open(path) as f:
            s = json.load(f)
        return cls(s["display"], s["xvfb_pid"], s["wm_pid"], s["directory"],
                   s.get("wm_name", "openbox"))


_display = None


def shared_display():
    """The fixture's display under ctest, else a private one for this process."""
    global _display
    if _display is None:
        state = os.environ.get("ORVEX_E2E_STATE")
        if state and os.path.exists(state):
            d = VirtualDisplay.load(state)
            if not pid_alive(d.xvfb_pid):
                raise RuntimeError("the fixture's Xvfb (pid %d) is gone" % d.xvfb_pid)
            _display = d
        else:
            _display = VirtualDisplay.start()
            atexit.register(_display.stop)
    return _display


# --- XTest input and pointer state through Xlib ---------------------------------------------

def stop_processes_of_home(home):
    """Stops the orvex and orvex-toolkit processes still running for a test's home: GIO may
    start an orvex for a URL the toolkit sent after the test's own orvex was stopped, and
    such an orvex would keep the shortcut from the tests that follow."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        pid = int(entry)
        command = pid_command(pid)
        if command not in ("orvex", "orvex-toolkit"):
            continue
        try:
            with open("/proc/%d/environ" % pid, "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if ("HOME=%s" % home.home).encode() in environment:
            stop_pid(pid, command)


class _XlibFunctions:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        c = ctypes
        x, t = self.x11, self.xtst
        x.XOpenDisplay.restype = c.c_void_p
        x.XOpenDisplay.argtypes = [c.c_char_p]
        x.XCloseDisplay.argtypes = [c.c_void_p]
        x.XDefaultRootWindow.restype = c.c_ulong
        x.XDefaultRootWindow.argtypes = [c.c_void_p]
        x.XStringToKeysym.restype = c.c_ulong
        x.XStringToKeysym.argtypes = [c.c_char_p]
        x.XKeysymToKeycode.restype = c.c_ubyte
        x.XKeysymToKeycode.argtypes = [c.c_void_p, c.c_ulong]
        x.XSync.argtypes = [c.c_void_p, c.c_int]
        x.XQueryPointer.argtypes = [c.c_void_p, c.c_ulong] + [c.c_void_p] * 7
        x.XGrabKey.argtypes = [c.c_void_p, c.c_int, c.c_uint, c.c_ulong, c.c_int, c.c_int,
                               c.c_int]
        t.XTestFakeKeyEvent.argtypes = [c.c_void_p, c.c_uint, c.c_int, c.c_ulong]
        t.XTestFakeButtonEvent.argtypes = [c.c_void_p, c.c_uint, c.c_int, c.c_ulong]
        t.XTestFakeMotionEvent.argtypes = [c.c_void_p, c.c_int, c.c_int, c.c_int, c.c_ulong]
        t.XTestFakeRelativeMotionEvent.argtypes = [c.c_void_p, c.c_int, c.c_int, c.c_ulong]


_xlib = None


def xlib():
    """The process's one set of Xlib and XTest functions with their C signatures."""
    global _xlib
    _xlib = _xlib or _XlibFunctions()
    return _xlib


MODIFIER_KEYSYMS = {"ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L",
                    "alt": "Alt_L", "super": "Super_L", "meta": "Super_L"}


class XInput:
    """Keys and pointer events sent through XTest on one display connection."""

    def __init__(self, display):
        self._f = xlib()
        self._dpy = self._f.x11.XOpenDisplay(display.encode())
        if not self._dpy:
            raise RuntimeError("cannot open display %s" % display)
        self._root = self._f.x11.XDefaultRootWindow(self._dpy)

    def close(self):
        if self._dpy:
            self._f.x11.XCloseDisplay(self._dpy)
            self._dpy = None

    def _sync(self):
        self._f.x11.XSync(self._dpy, 0)

    def keycode(self, name):
        name = MODIFIER_KEYSYMS.get(name.lower(), name)
        keysym = self._f.x11.XStringToKeysym(name.encode())
        code = self._f.x11.XKeysymToKeycode(self._dpy, keysym) if keysym else 0
        if not code:
            raise ValueError("no key code for %r" % name)
        return code

    def key_down(self, name):
        self._f.xtst.XTestFakeKeyEvent(self._dpy, self.keycode(name), 1, 0)
        self._sync()

    def key_up(self, name):
        self._f.xtst.XTestFakeKeyEvent(self._dpy, self.keycode(name), 0, 0)
        self._sync()

    def key(self, combo):
        """Presses and releases a combination such as "ctrl+alt+space" or "Escape"."""
        names = combo.split("+")
        for n in names:
            self.key_down(n)
        for n in reversed(names):
            self.key_up(n)

    def move_pointer(self, x, y):
        self._f.xtst.XTestFakeMotionEvent(self._dpy, -1, int(x), int(y), 0)
        self._sync()

    def move_pointer_relative(self, dx, dy):
        """Relative moves also produce XInput2 raw motion under Xvfb; absolute ones do not."""
        self._f.xtst.XTestFakeRelativeMotionEvent(self._dpy, int(dx), int(dy), 0)
        self._sync()

    def button_down(self, button=1):
        self._f.xtst.XTestFakeButtonEvent(self._dpy, button, 1, 0)
        self._sync()

    def button_up(self, button=1):
        self._f.xtst.XTestFakeButtonEvent(self._dpy, button, 0, 0)
        self._sync()

    def click(self, button=1, at=None):
        if at is not None:
            self.move_pointer(*at)
        self.button_down(button)
        self.button_up(button)

    def pointer(self):
        c = ctypes
        root, child = c.c_ulong(), c.c_ulong()
        rx, ry, wx, wy = c.c_int(), c.c_int(), c.c_int(), c.c_int()
        mask = c.c_uint()
        self._f.x11.XQueryPointer(self._dpy, self._root, c.byref(root), c.byref(child),
                                  c.byref(rx), c.byref(ry), c.byref(wx), c.byref(wy),
                                  c.byref(mask))
        return rx.value, ry.value


# --- windows ------------------------------------------------------------------------------

def find_windows(display, name=None, wm_class=None, visible=True, pid=None):
    """Window ids (ints) matching a name or WM_CLASS regular expression, through xdotool."""
    cmd = ["xdotool", "search"]
    if visible:
        cmd.append("--onlyvisible")
    if pid is not None:
        cmd += ["--pid", str(pid)]
    if name is not None:
        cmd += ["--name", name]
    elif wm_class is not None:
        cmd += ["--class", wm_class]
    elif pid is None:
        cmd += ["--name", "."]
    out = subprocess.run(cmd, capture_output=True, text=True,
                         env=dict(os.environ, DISPLAY=display)).stdout
    return [int(w) for w in out.split()]


def wait_for_window(display, timeout=10.0, **query):
    """The first window matching find_windows' query, once there is one."""
    return wait_until(lambda: find_windows(display, **query), timeout=timeout,
                      message="a window matching %r" % (query,))[0]


def wait_for_no_window(display, timeout=10.0, **query):
    wait_until(lambda: not find_windows(display, **query), timeout=timeout,
               message="no window matching %r" % (query,))


def window_geometry(display, window):
    """(x, y, width, height) of a window on the root."""
    out = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                         env=dict(os.environ, DISPLAY=display)).stdout
    fields = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", out,
                             re.M))
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def focus_window(display):
    """The window that has the keyboard focus, whether or not the window manager manages it."""
    out = subprocess.run(["xdotool", "getwindowfocus", "-f"], capture_output=True, text=True,
                         env=dict(os.environ, DISPLAY=display)).stdout
    try:
        return int(out.strip())
    except ValueError:
        return None


def active_window(display):
    """The window the window manager names active, or None."""
    out = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], capture_output=True,
                         text=True, env=dict(os.environ, DISPLAY=display)).stdout
    try:
        return int(out.split("#")[1].split(",")[0].strip(), 16)
    except (IndexError, ValueError):
        return None


def cell_centre(frame, count, position):
    """Where the ring's geometry puts a cell: slot centres on a circle round the middle,
    angle 0 at the top, clockwise."""
    x, y, width, height = frame
    radius = width * (0.34 if count > 10 else 0.305)
    angle = 2 * math.pi * (position + 0.5) / count
    return (round(x + width / 2 + radius * math.sin(angle)),
            round(y + height / 2 - radius * math.cos(angle)))


def stacking_order(display):
    """The root's children, topmost first (as xwininfo lists them): managed windows appear
    as their frames."""
    out = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True,
                         env=dict(os.environ, DISPLAY=display)).stdout
    return [int(line.split()[0], 16) for line in out.splitlines()
            if line.strip().startswith("0x")]


def toplevel(display, window):
    """The root's child that holds a window: its frame when the window manager manages it."""
    env = dict(os.environ, DISPLAY=display)
    while True:
        out = subprocess.run(["xwininfo", "-children", "-id", str(window)],
                             capture_output=True, text=True, env=env).stdout
        root = re.search(r"Root window id: (0x[0-9a-f]+)", out)
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", out)
        if not root or not parent or parent.group(1) == root.group(1):
            return window
        window = int(parent.group(1), 16)


def window_property(display, window, prop):
    """xprop's text of one property, or None when the window does not have it."""
    out = subprocess.run(["xprop", "-id", str(window), prop], capture_output=True,
                         text=True, env=dict(os.environ, DISPLAY=display)).stdout.strip()
    if not out or "not found" in out or "no such atom" in out:
        return None
    return out.split("=", 1)[1].strip() if "=" in out else out


def screenshot(display, path):
    """The whole screen as a PNG (ImageMagick's import); answers whether it worked."""
    return subprocess.run(["import", "-display", display, "-window", "root", path],
                          capture_output=True).returncode == 0


class Screen:
    """One screenshot of the root window, read as raw RGB."""

    def __init__(self, display):
        data = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8",
                               "ppm:-"], capture_output=True, check=True).stdout
        # P6: four whitespace-separated header tokens, one whitespace byte, then the pixels.
        tokens, pos = [], 0
        while len(tokens) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            tokens.append(data[start:pos])
        self.width, self.height = int(tokens[1]), int(tokens[2])
        self.pixels = data[pos + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def count(self, colour, box, tolerance=6):
        """How many pixels of the box (x, y, width, height) have the colour."""
        x0, y0, w, h = box
        n = 0
        for y in range(y0, y0 + h):
            row = (y * self.width + x0) * 3
            for x in range(w):
                i = row + x * 3
                if all(abs(self.pixels[i + c] - colour[c]) <= tolerance for c in range(3)):
                    n += 1
        return n

    def extent(self, box, darker_than=100):
        """The rows and columns (top, bottom, left, right) of the box's pixels whose every
        channel is below darker_than, or None when there are none."""
        x0, y0, w, h = box
        rows, columns = [], []
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                if max(self.at(x, y)) < darker_than:
                    rows.append(y)
                    columns.append(x)
        if not rows:
            return None
        return min(rows), max(rows), min(columns), max(columns)


def wait_for_screen(display, check, timeout=5.0, message="the screen"):
    """Takes screenshots until check(screen) answers None (all is well) without failing an
    assertion; a failure says what check answered or asserted about the last one."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            problem = check(Screen(display))
        except AssertionError as failure:
            problem = str(failure) or "an assertion"
        if problem is None:
            return
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.1fs waiting for %s: %s"
                                 % (timeout, message, problem))
        time.sleep(0.05)


# --- what orvex stores: shortcuts, bookmarks, desktop entries ------------------------------

# Modifier flags and virtual key codes as the stored shortcut holds them.
SHIFT, CONTROL, OPTION, COMMAND = 0x20000, 0x40000, 0x80000, 0x100000
KEY_SPACE = 0x31


def shortcut_archive(key_code, modifier_flags):
    """The "GlobalShortcut" value: a keyed archive whose root holds KeyCode and ModifierFlags."""
    return plistlib.dumps({
        "$archiver": "NSKeyedArchiver", "$version": 100000,
        "$top": {"root": plistlib.UID(1)},
        "$objects": ["$null",
                     {"KeyCode": key_code, "ModifierFlags": modifier_flags,
                      "$class": plistlib.UID(2)},
                     {"$classname": "OrvexShortcut", "$classes": ["OrvexShortcut", "NSObject"]}],
    }, fmt=plistlib.FMT_BINARY)


def bookmark(path):
    """A file bookmark as orvex stores it: the path and the file's identity."""
    info = os.stat(path)
    return plistlib.dumps({"path": os.path.abspath(path), "device": info.st_dev,
                           "inode": info.st_ino}, fmt=plistlib.FMT_BINARY)


def write_desktop_entry(path, name, exec_line, **keys):
    """An application's desktop entry; further keys follow Exec in the order given."""
    with open(path, "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=%s\nExec=%s\n" % (name, exec_line))
        for key, value in keys.items():
            f.write("%s=%s\n" % (key, value))


# --- the ring most tests show -------------------------------------------------------------

SHORTCUT = "ctrl+alt+space"  # what the stored shortcut of ring_preferences is on this keyboard
RING = 400  # the main ring's side at "menuSizeSettings" 1
FADE = 0.25  # how long the ring fades in and out under a compositor


def ring_preferences(**overrides):
    """The preferences of a user past the first run whose ring shows round the pointer on
    SHORTCUT, at its smallest size, without the file manager's cell and without the quick
    mode. Overrides add keys or replace them; one given None is left out (orvex's default)."""
    values = {
        "launchedBefore": True,
        "GlobalShortcut": shortcut_archive(KEY_SPACE, COMMAND | OPTION),
        "menuSizeSettings": 1, "menuPositionSettings": 1, "showFinder": False, "swiftMode": 0,
    }
    values.update(overrides)
    return {key: value for key, value in values.items() if value is not None}


# --- a throw-away home and the orvex process -----------------------------------------------

class Home:
    """Temporary HOME and XDG directories for one user of orvex."""

    def __init__(self, label="home"):
        self.root = tempfile.mkdtemp(prefix=label + "-", dir=work_dir())
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.root, "config")
        self.data = os.path.join(self.root, "data")
        self.cache = os.path.join(self.root, "cache")
        for d in (self.home, self.config, self.data, self.cache):
            os.makedirs(d)
        # Local socket paths are limited to 107 bytes: keep the runtime directory short.
        self.runtime = tempfile.mkdtemp(prefix="orvex-run-")
        atexit.register(shutil.rmtree, self.runtime, True)

    @property
    def preferences_path(self):
        return os.path.join(self.config, "orvex", "preferences.plist")

    def write_preferences(self, values):
        """Writes the preferences file as orvex would (XML plist), replacing it atomically."""
        os.makedirs(os.path.dirname(self.preferences_path), exist_ok=True)
        tmp = self.preferences_path + ".tmp"
        with open(tmp, "wb") as f:
            plistlib.dump(values, f, fmt=plistlib.FMT_XML)
        os.replace(tmp, self.preferences_path)

    def update_preferences(self, **values):
        prefs = self.read_preferences() or {}
        prefs.update(values)
        self.write_preferences(prefs)

    def read_preferences(self):
        """The preferences file's dictionary, or None when there is none."""
        try:
            with open(self.preferences_path, "rb") as f:
                return plistlib.load(f)
        except FileNotFoundError:
            return None

    @property
    def applications(self):
        """The user's own desktop entries."""
        return os.path.join(self.data, "applications")

    def write_probe_applications(self, names, opens=None, **keys):
        """A desktop entry for each name, orvex-<name>.desktop among the user's applications,
        with the further keys given (Icon=...). Each leaves a marker file when it is launched;
        one that opens maps to a list of MIME types ("text/plain;") opens files of those
        types and writes the paths it was given into its marker, one a line. Answers
        {name: marker} and the names' AppMenuItem records in their order."""
        os.makedirs(self.applications, exist_ok=True)
        markers, records = {}, []
        for name in names:
            slug = name.lower().replace(" ", "-")
            marker = os.path.join(self.root, slug + ".launched")
            entry = os.path.join(self.applications, "orvex-%s.desktop" % slug)
            mime_types = (opens or {}).get(name)
            if mime_types:
                script = os.path.join(self.root, slug + ".sh")
                with open(script, "w") as f:
                    f.write("#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n" % marker)
                os.chmod(script, 0o755)
                write_desktop_entry(entry, name, "%s %%f" % script, MimeType=mime_types, **keys)
            else:
                write_desktop_entry(entry, name, "touch %s" % marker, **keys)
            markers[name] = marker
            records.append({"class": "AppMenuItem", "name": name,
                            "bookmarkData": bookmark(entry)})
        return markers, records

    @property
    def items_path(self):
        return os.path.join(self.data, "orvex", "menuItems.plist")

    @property
    def toolkit_log(self):
        """Where orvex-toolkit logs, started by orvex or by anybody for this user."""
        return os.path.join(self.root, "state", "orvex", "toolkit.log")

    def read_items(self):
        """The kept item list's records, as orvex last wrote them."""
        with open(self.items_path, "rb") as f:
            return plistlib.load(f)

    def write_items(self, records):
        """The kept item list orvex reads at launch (XML plist)."""
        os.makedirs(os.path.dirname(self.items_path), exist_ok=True)
        with open(self.items_path, "wb") as f:
            plistlib.dump(records, f, fmt=plistlib.FMT_XML)

    def set_scheme_handlers(self, defaults=None, removed=None):
        """Chooses URL scheme handlers in mimeapps.list, over whatever is registered:
        defaults maps a scheme to a desktop entry, removed one to the entries it must not use
        (orvex registers the real toolkit beside itself)."""
        lines = ["[Default Applications]"]
        lines += ["x-scheme-handler/%s=%s" % item for item in (defaults or {}).items()]
        lines += ["[Removed Associations]"]
        lines += ["x-scheme-handler/%s=%s;" % item for item in (removed or {}).items()]
        with open(os.path.join(self.config, "mimeapps.list"), "w") as f:
            f.write("\n".join(lines) + "\n")

    def set_default_applications(self, defaults):
        """Makes desktop entries the defaults for MIME types in mimeapps.list (defaults maps a
        type to an entry) and indexes the types of the user's applications, as installing
        them does."""
        with open(os.path.join(self.config, "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\n")
            f.writelines("%s=%s\n" % item for item in defaults.items())
        subprocess.run(["update-desktop-database", self.applications], check=True)

    def env(self, display):
        env = dict(os.environ)
        for k in ("DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                  "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            env.pop(k, None)
        # No session bus unless a test starts one: with none at all GIO autolaunches one
        # (dbus-launch, a daemon left behind) from every launch, blocking orvex meanwhile.
        env.update(DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self.root, "no-bus"))
        env.update(DISPLAY=display, HOME=self.home, XDG_CONFIG_HOME=self.config,
                   XDG_DATA_HOME=self.data, XDG_CACHE_HOME=self.cache,
                   XDG_STATE_HOME=os.path.join(self.root, "state"),
                   XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="xcb")
        return env


# A log file line, "<time> orvex[<pid>] [warning: ][<category>: ]<message>", as orvex would
# print it: "<category>: <message>", the category "orvex" unless another is named.
_LOG_PREFIX = re.compile(r"^\S+ orvex\[\d+\] (?:warning: )?(?!(?:orvex|qt|kf)\.[\w.]+: )", re.M)
_LOG_PREFIX_NAMED = re.compile(r"^\S+ orvex\[\d+\] (?:warning: )?", re.M)


class Orvex:
    """One running orvex, its output captured to a log file."""

    _count = 0

    def __init__(self, home, display, args=(), env=None, program=None):
        Orvex._count += 1
        self.home = home
        self.display = display
        self.log_path = os.path.join(home.root, "orvex-%d.log" % Orvex._count)
        self._env = home.env(display)
        self._env.update(env or {})
        self._log = open(self.log_path, "wb")
        # orvex logs to a file of its own, and to stderr only when that is a terminal.
        self.state_log_path = os.path.join(home.root, "state", "orvex", "orvex.log")
        try:
            self._state_log_start = os.path.getsize(self.state_log_path)
        except OSError:
            self._state_log_start = 0
        self.started_at = time.monotonic()
        self._program = list(program or [orvex_bin()])
        self.process = subprocess.Popen([*self._program, *args], env=self._env,
                                        stdin=subprocess.DEVNULL, stdout=self._log,
                                        stderr=subprocess.STDOUT)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def log(self):
        """What it printed, then what it wrote to its log file since it started, each line as
        it would have printed it ("orvex: message")."""
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            printed = f.read()
        try:
            with open(self.state_log_path, "rb") as f:
                data = f.read()
        except FileNotFoundError:
            return printed
        # Moved aside at start when it had grown past its limit.
        written = data[self._state_log_start:] if len(data) >= self._state_log_start else data
        text = written.decode("utf-8", errors="replace")
        return printed + _LOG_PREFIX_NAMED.sub("", _LOG_PREFIX.sub("orvex: ", text))

    def wait_for_log(self, pattern, timeout=10.0, since=0):
        """The first match of a regular expression in the log from offset since; fails
        early when orvex has exited without writing it."""
        regex = re.compile(pattern)

        def look():
            m = regex.search(self.log(), since)
            if m is None and not self.running():
                m = regex.search(self.log(), since)
                if m is None:
                    raise AssertionError("orvex exited (%s) before logging %r:\n%s"
                                         % (self.process.returncode, pattern, self.log()))
            return m
        return wait_until(look, timeout=timeout, message="log line %r" % pattern)

    def log_size(self):
        return len(self.log())

    def run_again(self, *args, timeout=15.0):
        """Starts a further orvex (the same program) for the same user and display and waits
        for it."""
        return subprocess.run([*self._program, *args], env=self._env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=timeout)

    def windows(self, **query):
        return find_windows(self.display, pid=self.pid, **query)

    def windows_of_size(self, width, height):
        """(window, geometry) of this orvex's shown windows of exactly that size."""
        found = []
        for window in self.windows():
            try:
                geometry = window_geometry(self.display, window)
            except KeyError:  # gone between the search and the query
                continue
            if geometry[2] == width and geometry[3] == height:
                found.append((window, geometry))
        return found

    def signal(self, signum):
        self.process.send_signal(signum)

    def wait(self, timeout=10.0):
        return self.process.wait(timeout=timeout)

    def stop(self, timeout=10.0):
        """Ends orvex the way a session ends it (SIGTERM); answers the exit status."""
        stop_process(self.process, timeout=timeout)
        self._log.close()
        return self.process.returncode


class E2ETestCase(unittest.TestCase):
    """Gives each test a display, throw-away homes and orvex processes that are stopped
    afterwards; on failure it saves a screenshot and orvex's logs to the work directory."""

    @classmethod
    def setUpClass(cls):
        cls.display = shared_display().display

    def setUp(self):
        self._orvexes = []
        self._spawned = []
        self.input = XInput(self.display)
        self.addCleanup(self.input.close)

    def new_home(self, preferences=None):
        home = Home(self.id().rsplit(".", 1)[-1])
        self.addCleanup(stop_processes_of_home, home)
        if preferences is not None:
            home.write_preferences(preferences)
        return home

    def start_orvex(self, home=None, args=(), env=None, wait_ready=True, program=None,
                    ready_timeout=10.0):
        """Starts orvex (or program, a command that ends up running it); by default waits
        until its launch sequence has finished."""
        orvex = Orvex(home or self.new_home(), self.display, args=args, env=env,
                      program=program)
        self._orvexes.append(orvex)
        if wait_ready:
            orvex.wait_for_log(r"launch finished", timeout=ready_timeout)
        return orvex

    def start_orvex_with_toolkit(self, home, env=None):
        """Starts orvex once its desktop entries and the toolkit's are registered (a first
        run registers them), and waits until the toolkit answered its version check."""
        if not os.access(os.environ.get("ORVEX_TOOLKIT", ""), os.X_OK):
            raise unittest.SkipTest("no orvex-toolkit (set ORVEX_TOOLKIT)")
        first = self.start_orvex(home, env=env)
        first.wait_for_log(r"registered as the handler of orvex-com URLs", timeout=15)
        first.stop()
        orvex = self.start_orvex(home, env=env)
        orvex.wait_for_log(r"toolkit is up to date\.", timeout=15)
        return orvex

    def show_main_ring(self, orvex, at=(640, 400)):
        """Presses SHORTCUT with the pointer at a point and waits until orvex's ring is there
        and faded in; answers its window and frame."""
        self.input.move_pointer(*at)
        self.input.key(SHORTCUT)
        window, frame = wait_until(lambda: orvex.windows_of_size(RING, RING), timeout=5,
                                   message="the ring window")[0]
        time.sleep(FADE + 0.1)
        return window, frame

    def wait_main_ring_gone(self, orvex):
        wait_until(lambda: not orvex.windows_of_size(RING, RING), timeout=5,
                   message="the ring to go away")

    def spawn(self, args, **kwargs):
        """Starts a helper program on the display; it is stopped after the test."""
        env = dict(os.environ, DISPLAY=self.display)
        env.update(kwargs.pop("env", {}))
        p = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
        self._spawned.append(p)
        return p

    def drag_from_source(self, target, *args, output_dir=None):
        """Drags what the drag_source program offers (its arguments) from its window to the
        screen point target and lets it go there, as a user does over real XDND; answers
        the drop action the source was told (0 when the target took nothing)."""
        program = os.environ.get("DRAG_SOURCE")
        if not program or not os.access(program, os.X_OK):
            raise unittest.SkipTest("no drag_source (set DRAG_SOURCE)")
        for earlier in self._spawned:  # one source window at a time
            stop_process(earlier)
        output = os.path.join(output_dir or work_dir(),
                              "drag-source-%d-%d.out" % (os.getpid(), len(self._spawned)))
        with open(output, "w") as out:
            source = subprocess.Popen([program, *args], stdout=out, stderr=subprocess.STDOUT,
                                      env=dict(os.environ, DISPLAY=self.display,
                                               QT_QPA_PLATFORM="xcb"))
        self._spawned.append(source)
        window = wait_for_window(self.display, name="^drag-source$")
        x, y, w, h = window_geometry(self.display, window)
        start = (x + w // 2, y + h // 2)
        self.input.move_pointer(*start)
        time.sleep(0.1)
        self.input.button_down()
        for dx in range(4, 41, 4):  # past the start distance: the drag begins
            self.input.move_pointer(start[0] + dx, start[1])
            time.sleep(0.02)
        steps = 20
        for i in range(1, steps + 1):
            self.input.move_pointer(start[0] + 40 + (target[0] - start[0] - 40) * i // steps,
                                    start[1] + (target[1] - start[1]) * i // steps)
            time.sleep(0.02)
        # The target answers each position; let it answer the last one before the drop.
        time.sleep(0.3)
        self.input.move_pointer(target[0] + 1, target[1])
        time.sleep(0.3)
        self.input.button_up()

        def action():
            with open(output) as f:
                for line in f:
                    if line.startswith("dropped "):
                        return line.split()[1]
            return None
        return int(wait_until(action, timeout=10, message="the drag to end"))

    def tearDown(self):
        if self._failed():
            self._save_artifacts()
        for orvex in self._orvexes:
            orvex.stop()
        for p in self._spawned:
            stop_process(p)

    def _failed(self):
        # The outcome's own flag is reset while tearDown runs; the result has the truth.
        result = getattr(self._outcome, "result", None)
        return result is not None and any(
            test is self for test, _ in list(result.failures) + list(result.errors))

    def _save_artifacts(self):
        script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
        name = re.sub(r"[^\w.-]", "_", script + "." + self.id().replace("__main__.", ""))
        shot = os.path.join(work_dir(), name + ".png")
        if screenshot(self.display, shot):
            sys.stderr.write("screenshot: %s\n" % shot)
        for orvex in self._orvexes:
            sys.stderr.write("--- %s ---\n%s\n" % (orvex.log_path, orvex.log()))


def main():
    """Runs the file's tests. A run that passed but skipped cases exits 77, which ctest
    reports as skipped: a skip is never counted as a pass."""
    result = unittest.main(verbosity=2, exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(77 if result.skipped else 0)


# --- the ctest fixture: python3 orvexe2e.py start|stop STATE_FILE --------------------------

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        sys.exit("usage: orvexe2e.py start|stop STATE_FILE")
    state_file = sys.argv[2]
    if sys.argv[1] == "start":
        if os.path.exists(state_file):
            VirtualDisplay.load(state_file).stop()
        d = VirtualDisplay.start(os.path.join(os.path.dirname(os.path.abspath(state_file)),
                                              "display"))
        d.save(state_file)
        print("display %s (Xvfb %d, openbox %d)" % (d.display, d.xvfb_pid, d.wm_pid))
    else:
        if os.path.exists(state_file):
            VirtualDisplay.load(state_file).stop()
            os.remove(state_file)
