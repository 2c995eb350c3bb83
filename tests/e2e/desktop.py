"""A virtual desktop for end-to-end tests: Xvfb, a window manager and a tray host, each
started here and stopped here, plus helpers to find, read, drive and photograph windows.

Every wait is bounded: a test that waits in vain fails with a message, never hangs.
Only the processes started here are ever stopped, each by its own id.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest


class Timeout(AssertionError):
    pass


def wait_for(what, probe, timeout=10.0, interval=0.05):
    """Calls probe until it returns something true, and returns that; fails after timeout."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Timeout("gave up waiting for " + what)
        time.sleep(interval)


def stop_process(proc, grace=3.0):
    """Ends a process started here: politely first, then for good."""
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(grace)


class Desktop:
    """Xvfb on a free display, with an optional window manager and tray host."""

    def __init__(self, wm="openbox", tray="trayer", size="1024x768", server_args=(), tray_width=None):
        """tray_width: a fixed width in pixels for the tray host's panel, instead of one
        that grows with the icons docked in it."""
        self.server_args = list(server_args)
        self.tray_width = tray_width
        self.wm_name = wm
        self.tray_name = tray
        self.size = size
        self.procs = []
        self.display = None

    # ---- life ----

    def start(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.size + "x24",
             "-nolisten", "tcp", "-noreset"] + self.server_args,
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.procs.append(xvfb)
        number = b""
        end = time.monotonic() + 15
        while not number.endswith(b"\n"):
            if time.monotonic() > end or xvfb.poll() is not None:
                self.stop()
                raise Timeout("Xvfb did not start")
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        wait_for("the X server", lambda: self.run(["xdpyinfo"], check=False).returncode == 0)
        if self.wm_name:
            self.start_wm()
        if self.tray_name:
            self.start_tray()
        return self

    def start_wm(self):
        self.wm = self.spawn([self.wm_name])
        wait_for("the window manager",
                 lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.root_property("_NET_SUPPORTING_WM_CHECK"))

    def start_tray(self):
        args = [self.tray_name]
        if self.tray_name == "trayer":
            width = ["--widthtype", "pixel", "--width", str(self.tray_width)] if self.tray_width else \
                ["--widthtype", "request"]
            args += ["--edge", "bottom", "--align", "right"] + width + \
                ["--height", "24", "--SetDockType", "true", "--SetPartialStrut", "false"]
        self.tray = self.spawn(args)
        wait_for("the tray host", self.tray_ready)

    def stop(self):
        for proc in reversed(self.procs):
            stop_process(proc)
        self.procs = []

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # ---- processes ----

    def env(self, **extra):
        env = dict(os.environ)
        env.pop("WAYLAND_DISPLAY", None)
        # No session bus unless a test brings its own: no desktop's tray host leaks in.
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env["DISPLAY"] = self.display
        env["QT_QPA_PLATFORM"] = "xcb"
        env.update({k: v for k, v in extra.items() if v is not None})
        return env

    def spawn(self, args, **extra_env):
        proc = subprocess.Popen(args, env=self.env(**extra_env), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.procs.append(proc)
        return proc

    def run(self, args, check=True, timeout=15, **extra_env):
        return subprocess.run(args, env=self.env(**extra_env), capture_output=True, text=True,
                              check=check, timeout=timeout)

    # ---- reading the screen ----

    def root_property(self, name):
        return self.run(["xprop", "-root", name], check=False).stdout

    def tray_ready(self):
        """Whether the tray host has put up its windows (it takes the tray selection first)."""
        return bool(self.windows(classname=self.tray_name, visible=False))

    def windows(self, name=None, classname=None, visible=True):
        args = ["xdotool", "search"]
        if visible:
            args.append("--onlyvisible")
        if name is not None:
            args += ["--name", name]
        if classname is not None:
            args += ["--classname", classname]
        out = self.run(args, check=False).stdout
        return [int(w) for w in out.split()]

    def window_named(self, pattern, timeout=10.0):
        return wait_for("a window named " + pattern, lambda: (self.windows(pattern) or [None])[0],
                        timeout)

    def prop(self, wid, name):
        return self.run(["xprop", "-id", str(wid), name], check=False).stdout

    def geometry(self, wid):
        """The client window's absolute position and size: x, y, width, height."""
        out = self.run(["xwininfo", "-id", str(wid)]).stdout
        get = lambda key: int(re.search(key + r":\s+(-?\d+)", out).group(1))
        return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"),
                get("Height"))

    def frame_extents(self, wid):
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", self.prop(wid, "_NET_FRAME_EXTENTS"))
        return tuple(int(v) for v in m.groups()) if m else (0, 0, 0, 0)

    def frame_position(self, wid):
        """The outer frame's top-left corner, as the window manager placed it."""
        x, y, _, _ = self.geometry(wid)
        left, _, top, _ = self.frame_extents(wid)
        return (x - left, y - top)

    def mapped(self, wid):
        out = self.run(["xwininfo", "-id", str(wid)], check=False).stdout
        return "IsViewable" in out

    def screenshot(self):
        """The whole screen as an Image."""
        ppm = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8",
                              "ppm:-"], capture_output=True, check=True, timeout=30).stdout
        return Image.from_ppm(ppm)

    def save_png(self, path, crop=None):
        args = ["import", "-display", self.display, "-window", "root"]
        if crop:
            x, y, w, h = crop
            args += ["-crop", "%dx%d%+d%+d" % (w, h, x, y), "+repage"]
        subprocess.run(args + [path], check=True, timeout=30)

    # ---- driving ----

    def xdotool(self, *args):
        return self.run(["xdotool"] + [str(a) for a in args], check=False)

    def click(self, x, y, button=1, repeat=1):
        # No --sync: it waits for ever when the pointer is already there.
        self.xdotool("mousemove", x, y)
        time.sleep(0.15)
        self.xdotool("click", "--repeat", repeat, "--delay", 80, button)

    def key(self, wid, keys):
        self.xdotool("windowactivate", "--sync", wid)
        self.xdotool("key", "--clearmodifiers", keys)


class Image:
    """RGB pixels read back from a screenshot."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(ppm):
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        width, height, _ = (int(v) for v in m.groups())
        return Image(width, height, ppm[m.end():])

    def pixel(self, x, y):
        """0xRRGGBB, or None outside the picture."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = (y * self.width + x) * 3
        r, g, b = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r << 16) | (g << 8) | b


class Program:
    """One run of a program on the desktop, with its own configuration folder."""

    def __init__(self, desktop, exe, config_home, env=None):
        self.desktop = desktop
        self.log = tempfile.NamedTemporaryFile(prefix="kelvane-e2e-", suffix=".log", delete=False)
        self.proc = subprocess.Popen([exe], env=desktop.env(XDG_CONFIG_HOME=config_home, **(env or {})),
                                     stdout=self.log, stderr=subprocess.STDOUT)

    def output(self):
        with open(self.log.name, errors="replace") as f:
            return f.read()

    def wait_exit(self, timeout=10.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Timeout("the program did not end")

    def stop(self):
        stop_process(self.proc)
        self.log.close()
        os.unlink(self.log.name)

    def alive(self):
        return self.proc.poll() is None


class ProgramTestCase(unittest.TestCase):
    """A test with its own settings folder; every Program it lists in self.programs is
    stopped, and the folder removed, when the test ends."""

    def setUp(self):
        self.config = tempfile.mkdtemp(prefix="kelvane-config-")
        self.programs = []

    def tearDown(self):
        for p in self.programs:
            p.stop()
        shutil.rmtree(self.config, ignore_errors=True)


def have(tool):
    return shutil.which(tool) is not None
