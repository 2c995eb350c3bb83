#!/usr/bin/env python3
"""End-to-end checks of the tray icon and the About box under Xvfb.

Starts a virtual display with a window manager (openbox) and an X11 tray host
(trayer), then drives the tray harness (tray_harness.cpp) with xdotool and reads
the result back from the X server (xwininfo, xprop) and from the screen's pixels.

The harness is found in KELVANE_TRAY_HARNESS, else beside the program named by
KELVANE_EXE (ctest sets it), else given as the first argument:
    python3 tray_test.py build/kelvane_tray_harness
"""
import os
import queue
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest



def harness_path():
    if os.environ.get("KELVANE_TRAY_HARNESS"):
        return os.environ["KELVANE_TRAY_HARNESS"]
    exe = os.environ.get("KELVANE_EXE")
    return os.path.join(os.path.dirname(exe), "kelvane_tray_harness") if exe else None


HARNESS = harness_path()
TIP = re.compile(r"^Memory: \d{1,3}%; Resources: 0%; GDI: 0%$")


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, env=Display.env).stdout


def wait_for(what, condition, timeout=8.0):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


class Display:
    """The virtual display and its desktop: window manager and tray host."""
    env = dict(os.environ)
    procs = []
    tray = None

    @classmethod
    def start(cls):
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            if not select.select([read], [], [], 10)[0]:
                raise RuntimeError("Xvfb did not start")
            number += os.read(read, 16)
        os.close(read)
        cls.procs.append(xvfb)
        cls.env = dict(os.environ, DISPLAY=":" + number.decode().strip())
        cls.env.pop("WAYLAND_DISPLAY", None)
        cls.env.pop("DBUS_SESSION_BUS_ADDRESS", None)  # no StatusNotifierItem host
        cls.env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="kelvane-e2e-")
        cls.procs.append(subprocess.Popen(["openbox"], env=cls.env, stderr=subprocess.DEVNULL))
        wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run("xprop", "-root"))
        cls.start_tray()

    @classmethod
    def start_tray(cls):
        cls.tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                                     "--height", "28", "--SetDockType", "true"], env=cls.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the tray host", cls.panel)

    @classmethod
    def stop_tray(cls):
        cls.tray.terminate()
        cls.tray.wait()
        cls.tray = None

    @classmethod
    def panel(cls):
        ids = run("xdotool", "search", "--name", "^panel$").split()
        return ids[0] if ids else None

    @classmethod
    def stop(cls):
        if cls.tray:
            cls.stop_tray()
        for p in reversed(cls.procs):
            p.terminate()
            p.wait()
        shutil.rmtree(cls.env.get("XDG_RUNTIME_DIR", ""), ignore_errors=True)


def info(window):
    return run("xwininfo", "-id", window)


def viewable(window):
    return "Map State: IsViewable" in info(window)


def geometry(window):
    text = info(window)
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", text).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))


def managed_windows():
    """The windows the window manager lists, i.e. those with a taskbar entry."""
    return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", run("xprop", "-root", "_NET_CLIENT_LIST"))]


def wm_state(window):
    m = re.search(r"window state: (\w+)", run("xprop", "-id", window, "WM_STATE"))
    return m.group(1) if m else "Withdrawn"


def viewable_named(pattern):
    return [w for w in run("xdotool", "search", "--name", pattern).split() if viewable(w)]


def docked_icons():
    """Our icon windows embedded in the tray host and showing."""
    panel = Display.panel()
    if not panel:
        return []
    found = re.findall(r"^\s+(0x[0-9a-f]+) \"Tray harness tray icon\"", run("xwininfo", "-tree", "-id", panel), re.M)
    return [w for w in found if viewable(w)]


class Harness:
    def __init__(self):
        self.proc = subprocess.Popen([HARNESS], env=Display.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = []
        self.queue = queue.Queue()
        threading.Thread(target=self.read, daemon=True).start()
        self.expect("started")
        self.window = wait_for("the harness window", lambda: (viewable_named("^Tray harness$") or [None])[0])

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def read(self):
        for line in self.proc.stdout:
            self.queue.put(line.rstrip("\n"))

    def expect(self, prefix, timeout=8.0):
        end = time.monotonic() + timeout
        while True:
            try:
                line = self.queue.get(timeout=max(0.0, end - time.monotonic()))
            except queue.Empty:
                raise AssertionError("no line starting %r; got %r" % (prefix, self.lines)) from None
            self.lines.append(line)
            if line.startswith(prefix):
                return line

    def quit(self):
        self.send("quit")
        code = self.proc.wait(timeout=10)
        self.proc.stdin.close()
        return code


def centre(window):
    x, y, w, h = geometry(window)
    return x + w // 2, y + h // 2


def double_click(window, button):
    x, y = centre(window)
    run("xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "click", "--repeat", "2", "--delay", "80", str(button))


def screenshot():
    out = os.path.join(tempfile.gettempdir(), "kelvane-e2e-%d.rgb" % os.getpid())
    run("import", "-window", "root", "-depth", "8", "rgb:" + out)
    with open(out, "rb") as f:
        data = f.read()
    os.remove(out)
    return data


class TrayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        Display.start()
        cls.h = Harness()
        cls.icon = wait_for("the docked icon", lambda: (docked_icons() or [None])[0])

    @classmethod
    def tearDownClass(cls):
        try:
            if cls.h.proc.poll() is None:
                cls.h.quit()
        finally:
            Display.stop()

    def minimise(self):
        run("xdotool", "windowminimize", self.h.window)

    def test_1_icon_is_docked_inside_the_tray_host(self):
        x, y, w, h = geometry(self.icon)
        px, py, pw, ph = geometry(Display.panel())
        self.assertTrue(px <= x and x + w <= px + pw and py <= y and y + h <= py + ph)
        self.assertNotIn(int(self.icon, 16), managed_windows())

    def test_2_hovering_shows_the_tip_with_the_current_figures(self):
        x, y = centre(self.icon)
        run("xdotool", "mousemove", str(x - 2), str(y - 2), "sleep", "0.1", "mousemove", str(x), str(y))
        line = self.h.expect("tip ")
        tips = wait_for("the tip", lambda: viewable_named("^Memory: [0-9]+%; Resources: 0%; GDI: 0%$"))
        # The tip on screen holds the figures of the last movement over the icon.
        while not self.h.queue.empty():
            later = self.h.queue.get()
            line = later if later.startswith("tip ") else line
        self.assertRegex(line[4:], TIP)
        name = run("xdotool", "getwindowname", tips[0]).strip()
        self.assertEqual(name, line[4:])
        run("xdotool", "mousemove", "300", "600")

    def test_3_minimising_leaves_only_the_icon_and_a_double_click_brings_the_window_back(self):
        window = int(self.h.window)
        for button in (1, 3, 2):
            with self.subTest(button=button):
                self.minimise()
                wait_for("the window to go", lambda: not viewable(self.h.window) and
                         window not in managed_windows())
                self.assertEqual(wm_state(self.h.window), "Withdrawn")
                self.assertTrue(viewable(self.icon))
                double_click(self.icon, button)
                self.h.expect("dblclick")
                wait_for("the window to return", lambda: viewable(self.h.window) and window in managed_windows())
                self.assertEqual(wm_state(self.h.window), "Normal")

    def test_3b_a_right_click_on_the_icon_opens_its_menu(self):
        before = set(run("xdotool", "search", "--onlyvisible", "--classname", "kelvane_tray_harness").split())
        x, y = centre(self.icon)
        run("xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "click", "3")
        self.h.expect("popup")
        menu = wait_for("the menu on screen", lambda: [w for w in run(
            "xdotool", "search", "--onlyvisible", "--classname", "kelvane_tray_harness").split()
            if w not in before and w != self.icon])[0]
        mx, my, mw, mh = geometry(menu)
        # Near the pointer, on the screen.
        self.assertTrue(0 <= mx and mx + mw <= 1024 and 0 <= my and my + mh <= 768)
        self.assertLessEqual(min(abs(mx - x), abs(mx + mw - x)), 40)
        # The first item is "Show".
        run("xdotool", "mousemove", str(mx + mw // 2), str(my + 12), "sleep", "0.2", "click", "1")
        self.h.expect("menu Show")
        wait_for("the menu to close", lambda: not viewable(menu))

    def test_4_about_opens_with_its_texts_and_closes_with_enter_and_escape(self):
        run("xdotool", "mousemove", "100", "700")
        for key in ("Return", "Escape"):
            with self.subTest(key=key):
                before = screenshot()
                self.h.send("about")
                texts = self.h.expect("about-open ")[len("about-open "):].split("|")
                self.assertEqual(texts[:5], ["About Kelvane", "Kelvane", "Version 1.5",
                                             "Kelvane allows you to track the status of your coputer",
                                             "Copyright \u00a9 2026 the Kelvane developers"])
                self.assertIn('href="https://kelvane.example.org/"', texts[5])
                self.assertTrue(texts[6].startswith("Memory available: "))
                box = wait_for("the box", lambda: (viewable_named("^About Kelvane$") or [None])[0])
                self.assert_centred(box)
                self.assert_outlines_erased(before, screenshot(), box)
                run("xdotool", "windowactivate", "--sync", box)
                run("xdotool", "key", key)
                self.h.expect("about-closed")
                wait_for("the box to close", lambda: not viewable_named("^About Kelvane$"))

    def assert_centred(self, box):
        x, y, w, h = geometry(box)
        # The frame's title bar sits above the client area: allow for it.
        self.assertLessEqual(abs(x + w / 2 - 512), 8)
        self.assertLessEqual(abs(y + h / 2 - 384), 30)

    def assert_outlines_erased(self, before, after, box):
        """Away from the box and the harness window, the screen is as it was."""
        skip = [geometry(box), geometry(self.h.window)]
        changed = 0
        for y in range(0, 768, 3):
            for x in range(0, 1024, 3):
                if any(bx - 40 <= x < bx + bw + 40 and by - 40 <= y < by + bh + 40 for bx, by, bw, bh in skip):
                    continue
                i = (y * 1024 + x) * 3
                if before[i:i + 3] != after[i:i + 3]:
                    changed += 1
        self.assertEqual(changed, 0)

    def test_5_a_restarted_tray_host_gets_the_icon_again(self):
        Display.stop_tray()
        Display.start_tray()
        type(self).icon = wait_for("the icon to dock again", lambda: (docked_icons() or [None])[0])

    def test_6_without_a_tray_host_minimising_keeps_the_window_in_the_taskbar(self):
        window = int(self.h.window)
        # Hidden in the tray when the host quits: the window comes back to the taskbar.
        self.minimise()
        wait_for("the window to go", lambda: window not in managed_windows())
        Display.stop_tray()
        wait_for("the window in the taskbar", lambda: window in managed_windows())
        run("xdotool", "windowactivate", "--sync", self.h.window)
        wait_for("the window back", lambda: viewable(self.h.window))
        # Minimised with no notification area at all: it stays in the taskbar.
        self.minimise()
        wait_for("the window minimised", lambda: wm_state(self.h.window) == "Iconic")
        time.sleep(0.5)
        self.assertIn(window, managed_windows())
        run("xdotool", "windowactivate", "--sync", self.h.window)
        Display.start_tray()
        type(self).icon = wait_for("the icon to dock again", lambda: (docked_icons() or [None])[0])

    def test_7_ending_the_program_removes_the_icon(self):
        self.assertEqual(self.h.quit(), 0)
        self.assertEqual(docked_icons(), [])


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        HARNESS = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
