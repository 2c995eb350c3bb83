"""End-to-end check of the Windows build: kelvane.exe under 64-bit Wine on Xvfb with a
window manager and a tray host, in a fresh Wine prefix of its own.

    python3 tests/e2e/wine_check.py <kelvane.exe> [screenshot folder]

The window appears with its caption and client size, the gauges paint, the tray icon
docks into the X tray host and shows a tip when the pointer rests on it, minimising
hides the window there and a double click of each button brings it back, a right
click opens the tray menu whose Exit ends the program, and the position is kept in the
prefix's user.reg across runs. Every wait is bounded; the
prefix's wineserver is stopped at the end.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, Timeout, stop_process, wait_for  # noqa: E402

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
EXE = None
SHOTS = None
CLIENT_W, CLIENT_H = 370, 82


class WindowsProgram:
    def __init__(self, desktop, env):
        self.log = tempfile.NamedTemporaryFile(prefix="kelvane-wine-", suffix=".log", delete=False)
        self.proc = subprocess.Popen([WINE, EXE], env=desktop.env(**env), stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=subprocess.STDOUT)

    def output(self):
        with open(self.log.name, errors="replace") as f:
            return f.read()

    def wait_exit(self, timeout=20.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Timeout("kelvane.exe did not end")

    def stop(self):
        stop_process(self.proc)
        self.log.close()
        os.unlink(self.log.name)


def stored_position(prefix):
    """Left and Top under the program's key in the prefix's user.reg, as texts."""
    found = {}
    inside = False
    with open(os.path.join(prefix, "user.reg"), errors="replace") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                # "\" alone separates key levels: SOFTWARE/Morvath/Kelvane is one key.
                inside = line.lower().startswith("[software/morvath/kelvane]")
                continue
            m = re.match(r'"(Left|Top)"="(.*)"$', line) if inside else None
            if m:
                found[m.group(1)] = m.group(2)
    return found


class WindowsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Wine keeps the size the tray host's panel had when it first saw it: a panel that
        # grows to fit the icon afterwards leaves the icon outside it for Wine, and the
        # pointer never reaches the icon. A panel of fixed width has room from the start.
        cls.desktop = Desktop(tray_width=48).start()
        cls.home = tempfile.mkdtemp(prefix="kelvane-wine-e2e-")
        cls.prefix = os.path.join(cls.home, "prefix")
        cls.env = {"WINEPREFIX": cls.prefix, "WINEDEBUG": "-all"}
        try:
            # Booted on the display, so Wine's desktop process serves this display's tray.
            with open(os.path.join(cls.home, "boot.log"), "w") as log:
                subprocess.run([WINE, "wineboot", "-i"], env=cls.desktop.env(**cls.env), stdin=subprocess.DEVNULL,
                               stdout=log, stderr=subprocess.STDOUT, timeout=300, check=True)
        except (subprocess.SubprocessError, OSError):
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        subprocess.run([WINESERVER, "-k"], env=cls.desktop.env(**cls.env), timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.desktop.stop()
        shutil.rmtree(cls.home, ignore_errors=True)

    def setUp(self):
        self.programs = []

    def tearDown(self):
        for p in self.programs:
            p.stop()

    # ---- helpers ----

    def launch(self):
        program = WindowsProgram(self.desktop, self.env)
        self.programs.append(program)
        try:
            wid = self.desktop.window_named("^Kelvane$", timeout=60)
            wait_for("the window to be mapped", lambda: self.desktop.mapped(wid), timeout=20)
        except Timeout:
            self.fail("no window; kelvane.exe said:\n" + program.output())
        return program, wid

    def client_top(self, wid):
        """The client area's top row on screen: the window's bottom minus its height."""
        x, y, w, h = self.desktop.geometry(wid)
        return x, y + h - CLIENT_H

    def exit_by_menu(self, program, wid):
        x, y, _, _ = self.desktop.geometry(wid)
        _, cy = self.client_top(wid)
        self.desktop.click(x + 18, y + (cy - y) // 2)
        self.assertEqual(program.wait_exit(), 0, program.output())

    def panel(self):
        return (self.desktop.windows(classname="^panel$", visible=False) or [None])[0]

    def docked_icons(self):
        panel = self.panel()
        if not panel:
            return []
        tree = self.desktop.run(["xwininfo", "-tree", "-id", str(panel)], check=False).stdout
        # Wine's desktop process docks the icon windows of every program.
        found = [int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-f]+) .*\"explorer\.exe\"", tree, re.M)]
        return [w for w in found if self.desktop.mapped(w) and self.desktop.geometry(w)[2] >= 8]

    def program_windows(self):
        """The mapped windows of kelvane.exe (its main window, tips and menus)."""
        tree = self.desktop.run(["xwininfo", "-root", "-tree"], check=False).stdout
        found = [int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-f]+) .*\"kelvane\.exe\"", tree, re.M)]
        return {w for w in found if self.desktop.mapped(w)}

    def explorer_windows(self):
        """The mapped windows of Wine's desktop process (tray icons and their tips)."""
        tree = self.desktop.run(["xwininfo", "-root", "-tree"], check=False).stdout
        found = [int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-f]+) .*\"explorer\.exe\"", tree, re.M)]
        return {w for w in found if self.desktop.mapped(w)}

    def double_click(self, wid, button):
        x, y, w, h = self.desktop.geometry(wid)
        self.desktop.xdotool("mousemove", x + w // 2, y + h // 2)
        time.sleep(0.3)
        self.desktop.xdotool("click", "--repeat", 2, "--delay", 80, button)

    def settle_registry(self):
        """Ends the prefix's processes so the wineserver writes user.reg, and waits for it."""
        env = self.desktop.env(**self.env)
        subprocess.run([WINE, "wineboot", "-s"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)
        subprocess.run([WINESERVER, "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        subprocess.run([WINESERVER, "-w"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    # ---- tests ----

    def test_2_window_caption_size_and_painted_gauges(self):
        program, wid = self.launch()
        self.assertEqual(self.desktop.run(["xdotool", "getwindowname", str(wid)]).stdout.strip(), "Kelvane")
        x, y, w, h = self.desktop.geometry(wid)
        self.assertEqual(w, CLIENT_W)
        self.assertGreater(h, CLIENT_H + 10, "a menu bar above the client area")
        cx, cy = self.client_top(wid)

        def painted():
            shot = self.desktop.screenshot()
            at = lambda px, py: shot.pixel(cx + px, cy + py)
            face = at(2, 2)
            # Each gauge's sunken frame: its top-left edge differs from the face around it,
            # and is drawn alike at both ends.
            frames = all(at(64, t + 1) != face and at(64, t + 1) == at(363, t + 1) and at(63, t) == face
                         for t in (4, 28, 52))
            # Memory has a bar from the left; Resources and GDI read 0 under Wine's figures
            # or as many percent as the provider says, so only the memory bar is sure.
            bar = at(66, 10) != face and at(66, 10) != at(64, 5)
            return frames and bar
        wait_for("the gauges to paint", painted, timeout=20, interval=0.5)
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            self.desktop.save_png(os.path.join(SHOTS, "windows-window.png"),
                                  crop=(max(x - 10, 0), max(y - 40, 0), w + 20, h + 50))
        self.exit_by_menu(program, wid)

    def test_1_tray_icon_tip_minimise_and_double_click(self):
        # Wine's desktop process drops the icon of an ended program only later: an icon
        # docked before this run is not ours.
        stale = set(self.docked_icons())
        program, wid = self.launch()
        icon = wait_for("the icon docked in the tray host",
                        lambda: ([i for i in self.docked_icons() if i not in stale] or [None])[0], timeout=30)
        before = self.explorer_windows()

        def hover_tip():
            # The panel may still be moving the icon (a stale one going), and Wine may
            # dock it again as a new window: point at it where it is now, and rest.
            current = [i for i in self.docked_icons() if i not in stale]
            if not current:
                return None
            ix, iy, iw, ih = self.desktop.geometry(current[0])
            self.desktop.xdotool("mousemove", ix + iw // 2 - 2, iy + ih // 2 - 2)
            time.sleep(0.1)
            self.desktop.xdotool("mousemove", ix + iw // 2, iy + ih // 2)
            time.sleep(1.2)
            return [t for t in self.explorer_windows() - before if self.desktop.geometry(t)[2] > 30]
        tips = wait_for("the tray tip", hover_tip, timeout=30)
        icon = [i for i in self.docked_icons() if i not in stale][0]
        ix, iy, iw, ih = self.desktop.geometry(icon)
        tx, ty, tw, th = self.desktop.geometry(tips[0])
        self.assertGreater(tw, 60, "a tip wide enough for three figures")
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            left, top = min(tx, ix) - 10, min(ty, iy) - 10
            right, bottom = max(tx + tw, ix + iw) + 10, max(ty + th, iy + ih) + 10
            self.desktop.save_png(os.path.join(SHOTS, "windows-tray-tip.png"),
                                  crop=(max(left, 0), max(top, 0), right - max(left, 0), bottom - max(top, 0)))
        self.desktop.xdotool("mousemove", 300, 300)

        for button in (1, 3, 2):
            with self.subTest(button=button):
                self.desktop.xdotool("windowminimize", wid)
                wait_for("the window to go to the tray", lambda: not self.desktop.mapped(wid), timeout=15)
                # The icon stays docked (Wine may dock it again as a new X window).
                icon = wait_for("the icon in the tray", lambda: (
                    [i for i in self.docked_icons() if i not in stale] or [None])[0], timeout=15)
                self.double_click(icon, button)
                wait_for("the window to come back", lambda: self.desktop.mapped(wid), timeout=15)
        self.exit_by_menu(program, wid)

    def test_3_tray_menu_opens_on_a_right_click_and_its_exit_ends_the_program(self):
        stale = set(self.docked_icons())
        program, wid = self.launch()
        icon = wait_for("the icon docked in the tray host",
                        lambda: ([i for i in self.docked_icons() if i not in stale] or [None])[0], timeout=30)
        before = self.program_windows()
        ix, iy, iw, ih = self.desktop.geometry(icon)
        self.desktop.click(ix + iw // 2, iy + ih // 2, button=3)
        # Four items: Show Kelvane, Start at login, About, Exit.
        menu = wait_for("the tray menu", lambda: (
            [m for m in self.program_windows() - before if self.desktop.geometry(m)[3] > 40] or [None])[0],
            timeout=15)
        mx, my, mw, mh = self.desktop.geometry(menu)
        self.desktop.click(mx + mw // 2, my + mh - mh // 8)  # the last item
        self.assertEqual(program.wait_exit(), 0, program.output())

    def test_4_position_round_trips_through_user_reg(self):
        program, wid = self.launch()
        self.desktop.xdotool("windowmove", "--sync", wid, 200, 150)
        time.sleep(1.0)
        moved = self.desktop.frame_position(wid)
        self.exit_by_menu(program, wid)
        self.settle_registry()
        stored = stored_position(self.prefix)
        self.assertEqual(sorted(stored), ["Left", "Top"], stored)
        left, top = int(stored["Left"]), int(stored["Top"])
        # The window manager's frame sits where it was moved to, give or take its border.
        self.assertLessEqual(abs(left - moved[0]), 10, (stored, moved))
        self.assertLessEqual(abs(top - moved[1]), 40, (stored, moved))

        program, wid = self.launch()
        time.sleep(1.0)
        again = self.desktop.frame_position(wid)
        self.assertEqual(again, moved, "the next run opens where the last one was closed")
        self.exit_by_menu(program, wid)


if __name__ == "__main__":
    EXE = os.path.abspath(sys.argv[1])
    SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
