"""Wayland sessions for end-to-end tests: a private headless sway with XWayland, run with
every client as the unprivileged test user (sway refuses root), its own runtime directory and
session bus, and a virtual pointer kept alive so that clients hear of a pointer at all.

A test file calls run_unprivileged() first: as root it runs itself again as orvex-test."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

TEST_USER = os.environ.get("ORVEX_TEST_USER", "orvex-test")
OUTPUT = (1280, 800)


def run_unprivileged():
    """As root, runs this script again as the test user (exit code passed on); answers the
    reason when it cannot, else None."""
    if os.getuid() != 0:
        return None
    import pwd
    try:
        user = pwd.getpwnam(TEST_USER)
    except KeyError:
        return "sway does not run as root and there is no user %s" % TEST_USER
    root = tempfile.mkdtemp(prefix="orvex-wl-")
    os.chown(root, user.pw_uid, user.pw_gid)
    env = dict(os.environ, HOME=root, TMPDIR=root, ORVEX_E2E_WORKDIR=os.path.join(root, "work"))
    env.pop("XDG_RUNTIME_DIR", None)
    command = ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid,
               "--init-groups", sys.executable, *sys.argv]
    status = subprocess.call(command, env=env)
    if status in (0, 77):
        shutil.rmtree(root, ignore_errors=True)
    else:
        print("the run's files, screenshots and logs are kept in %s" % root)
    sys.exit(status)


def missing_programs(*names):
    return [n for n in names if not shutil.which(n)]


def _stop(process):
    """Terminates a process, and kills it when it does not end within 5 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()

class HeadlessSway:
    """One headless sway with XWayland; stop() ends it and everything it started."""

    def __init__(self, extra_config=""):
        self.dir = tempfile.mkdtemp(prefix="sway-")
        os.chmod(self.dir, 0o700)
        config = os.path.join(self.dir, "config")
        with open(config, "w") as f:
            f.write("output HEADLESS-1 resolution %dx%d\n" % OUTPUT)
            f.write("default_border none\nfocus_follows_mouse no\n")
            f.write(extra_config)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "SWAYSOCK", "XDG_SESSION_TYPE")}
        self.env.update(XDG_RUNTIME_DIR=self.dir, WLR_BACKENDS="headless",
                        WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                    stdout=subprocess.PIPE, env=self.env)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().decode().strip()
        self.log = open(os.path.join(self.dir, "sway.log"), "wb")
        self.process = subprocess.Popen(["sway", "-c", config], env=self.env,
                                        stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self._children = []
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and self.process.poll() is None:
            sockets = [n for n in os.listdir(self.dir) if n.startswith("wayland-")
                       and not n.endswith(".lock")]
            ipc = [n for n in os.listdir(self.dir) if n.startswith("sway-ipc.")]
            if sockets and ipc:
                self.env["WAYLAND_DISPLAY"] = os.path.join(self.dir, sockets[0])
                self.env["SWAYSOCK"] = os.path.join(self.dir, ipc[0])
                break
            time.sleep(0.02)
        else:
            self.stop()
            raise RuntimeError("sway did not start: see %s" % self.log.name)
        self.env["DISPLAY"] = self._xwayland_display()
        self.pointer = None

    def _xwayland_display(self):
        """Where sway's XWayland is: what sway gives the programs it starts."""
        dump = os.path.join(self.dir, "exec.env")
        self.message("exec", "env > %s.tmp && mv %s.tmp %s" % (dump, dump, dump))
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if os.path.exists(dump):
                with open(dump) as f:
                    for line in f:
                        if line.startswith("DISPLAY="):
                            return line.strip().split("=", 1)[1]
                return ""
            time.sleep(0.02)
        return ""

    def message(self, *args, check=True):
        """swaymsg with the arguments; answers its output."""
        result = subprocess.run(["swaymsg", *args], env=self.env, capture_output=True,
                                text=True, timeout=10)
        if check and result.returncode != 0:
            raise RuntimeError("swaymsg %s: %s%s" % (args, result.stdout, result.stderr))
        return result.stdout

    def spawn(self, args, env=None, **kwargs):
        """Starts a client of this sway; it is stopped with sway."""
        e = dict(self.env)
        e.update(env or {})
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(args, env=e, stdin=subprocess.DEVNULL, **kwargs)
        self._children.append(p)
        return p

    def keep_pointer(self, helper):
        """Starts the virtual pointer helper and waits until the seat has a pointer."""
        self.pointer = self.spawn([helper], stdout=subprocess.PIPE)
        line = self.pointer.stdout.readline().decode().strip()
        if line != "ready":
            raise RuntimeError("the virtual pointer did not start")

    def move_pointer(self, x, y):
        self.message("seat", "seat0", "cursor", "set", str(x), str(y))

    def click(self, button="button1"):
        self.message("seat", "seat0", "cursor", "press", button)
        self.message("seat", "seat0", "cursor", "release", button)

    def type_keys(self, *keys):
        """Keys by their XKB names through the virtual keyboard (wtype); the first key of a
        fresh keyboard can be lost, hence the pause before it."""
        args = ["wtype", "-s", "150"]
        for key in keys:
            args += ["-k", key]
        subprocess.run(args, env=self.env, check=True, timeout=10)

    def screenshot(self):
        """The output as (width, height, rgb bytes)."""
        data = subprocess.run(["grim", "-t", "ppm", "-"], env=self.env, capture_output=True,
                              check=True, timeout=10).stdout
        return read_ppm(data)

    def tree(self):
        import json
        return json.loads(self.message("-t", "get_tree"))

    def views(self):
        """Every window sway manages: (app_id or X class, pid, focused)."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                name = node.get("app_id") or (node.get("window_properties") or {}).get("class")
                found.append((name, node["pid"], node.get("focused", False)))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.tree())
        return found

    def stop(self):
        for p in reversed(self._children):
            if p.poll() is None:
                p.terminate()
        for p in self._children:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
        for p in (self.process, self.bus):
            _stop(p)
        self.log.close()


def read_ppm(data):
    """A binary PPM (P6, 8 bits) as (width, height, rgb bytes)."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def light_extent(shot, threshold=235):
    """The box (left, top, right, bottom) of the near-white pixels, or None: the ring's
    white disc over a dark terminal."""
    width, height, rgb = shot
    left, top, right, bottom = width, height, -1, -1
    for y in range(0, height, 2):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        for x in range(0, width, 2):
            i = x * 3
            if row[i] >= threshold and row[i + 1] >= threshold and row[i + 2] >= threshold:
                left, right = min(left, x), max(right, x)
                top, bottom = min(top, y), max(bottom, y)
    return None if right < 0 else (left, top, right, bottom)


class HeadlessMutter:
    """GNOME's compositor, headless on a virtual monitor, with its own session bus: no layer
    shell and no window list, XWayland started by mutter itself."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="mutter-")
        os.chmod(self.dir, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "XDG_SESSION_TYPE")}
        self.env["XDG_RUNTIME_DIR"] = self.dir
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                    stdout=subprocess.PIPE, env=self.env)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().decode().strip()
        self.log = open(os.path.join(self.dir, "mutter.log"), "wb")
        self.process = subprocess.Popen(
            ["mutter", "--headless", "--wayland", "--virtual-monitor", "%dx%d" % OUTPUT],
            env=self.env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and self.process.poll() is None:
            display, auth = self._xwayland_display()
            if os.path.exists(os.path.join(self.dir, "wayland-0")) and display:
                self.env["WAYLAND_DISPLAY"] = os.path.join(self.dir, "wayland-0")
                self.env["DISPLAY"] = display
                if auth:
                    self.env["XAUTHORITY"] = auth
                return
            time.sleep(0.05)
        self.stop()
        raise RuntimeError("mutter did not start with XWayland: see %s" % self.log.name)

    def _xwayland_display(self):
        """The display and authority file of the Xwayland mutter started, from its command
        line."""
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % pid) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                if parent != self.process.pid:
                    continue
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    args = f.read().split(b"\0")
            except (OSError, ValueError, IndexError):
                continue
            if args and os.path.basename(args[0]) == b"Xwayland":
                display = next((a.decode() for a in args[1:] if a.startswith(b":")), "")
                auth = args[args.index(b"-auth") + 1].decode() if b"-auth" in args else ""
                return display, auth
        return "", ""

    def stop(self):
        for p in (self.process, self.bus):
            _stop(p)
        self.log.close()


def light_count(shot, threshold):
    """How many pixels (of every fourth) are lighter than threshold in each channel."""
    width, height, rgb = shot
    count = 0
    for y in range(0, height, 2):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        for x in range(0, width, 2):
            i = x * 3
            if row[i] > threshold and row[i + 1] > threshold and row[i + 2] > threshold:
                count += 1
    return count
