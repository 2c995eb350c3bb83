"""The real program on a virtual desktop: its window, its gauges and labels on screen,
the ways out, the stored position across runs, and the error box."""

import glob
import os
import re
import subprocess
import tempfile
import time
import unittest

from desktop import Desktop, Program, ProgramTestCase, Timeout, wait_for

EXE = os.environ.get("KELVANE_EXE", "")
FAULT_PROBE = os.environ.get("KELVANE_FAULT_PROBE", "")
PALETTE_PROBE = os.environ.get("KELVANE_PALETTE_PROBE", "")
OUTPUT = os.environ.get("KELVANE_TEST_OUTPUT") or tempfile.gettempdir()
KEY = "SOFTWARE/Morvath/Kelvane"
CLIENT_W, CLIENT_H = 370, 82


def stored_position(config_home):
    """The Left and Top values stored under the program's key, as text; {} when none."""
    values = {}
    for path in glob.glob(os.path.join(config_home, "kelvane", "*")):
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            section = None
            for line in f:
                line = line.strip()
                if line.startswith("[") and line.endswith("]"):
                    section = line[1:-1]
                elif section == "HKEY_CURRENT_USER\\" + KEY:
                    m = re.match(r'"(Left|Top)"="(.*)"$', line)
                    if m:
                        values[m.group(1)] = m.group(2)
    return values


class KelvaneOnADesktop(ProgramTestCase):
    desktop = None

    @classmethod
    def setUpClass(cls):
        if not EXE or not os.path.exists(EXE):
            raise unittest.SkipTest("KELVANE_EXE does not name the built program")
        cls.desktop = Desktop().start()
        out = cls.desktop.run([PALETTE_PROBE]).stdout
        cls.colors = {name: int(value, 16) for name, value in
                      (line.split() for line in out.splitlines())}

    @classmethod
    def tearDownClass(cls):
        if cls.desktop:
            cls.desktop.stop()


    # ---- helpers ----

    def launch(self, exe=None):
        """Starts the program and returns it with its main window, once painted."""
        program = Program(self.desktop, exe or EXE, self.config)
        self.programs.append(program)
        try:
            wid = self.desktop.window_named("^Kelvane$", timeout=15)
            wait_for("the window to be mapped", lambda: self.desktop.mapped(wid))
            wait_for("the window to be painted", lambda: self.client_origin(wid, settle=False))
        except Timeout:
            self.fail("no window; the program said:\n" + program.output())
        return program, wid

    def client_origin(self, wid, settle=True, shot=None):
        """Screen position of the client area below the menu bar, found from the pixels:
        the memory gauge's frame starts 5 rows below the client's top. None until painted."""
        x, y, w, h = self.desktop.geometry(wid)
        shot = shot or self.desktop.screenshot()
        column = x + 200  # on screen also for a window standing off the left edge
        for row in range(y, y + h):
            if shot.pixel(column, row) == self.colors["clBtnShadow"] and \
                    shot.pixel(column + 1, row) == self.colors["clBtnShadow"]:
                return (x, row - 5)
        return None

    def menu_click(self, wid, item):
        """Clicks a top-level menu item: "Exit" is the first, "About" the second."""
        x, y, _, h = self.desktop.geometry(wid)
        self.desktop.click(x + (18 if item == "Exit" else 62), y + (h - CLIENT_H) // 2)

    def close_box(self, wid):
        """Clicks the close button at the right end of the title bar."""
        x, y, w, _ = self.desktop.geometry(wid)
        left, right, top, _ = self.desktop.frame_extents(wid)
        self.desktop.click(x + w + right - 10, y - top + top // 2)

    def move(self, wid, fx, fy):
        """Moves the frame's top-left corner as a user dragging it would end up."""
        self.desktop.xdotool("windowmove", "--sync", wid, fx, fy)
        wait_for("the move", lambda: self.desktop.frame_position(wid) == (fx, fy), timeout=5)

    def end(self, program, how, wid):
        if how == "Exit":
            self.menu_click(wid, "Exit")
        else:
            self.close_box(wid)
        self.assertEqual(program.wait_exit(10), 0, program.output())

    # ---- tests ----

    def test_window_caption_size_and_border(self):
        program, wid = self.launch()
        self.assertEqual(self.desktop.run(["xdotool", "getwindowname", str(wid)]).stdout.strip(),
                         "Kelvane")
        x, y, w, h = self.desktop.geometry(wid)
        cx, cy = self.client_origin(wid)
        self.assertEqual((w, y + h - cy), (CLIENT_W, CLIENT_H), "client area below the menu bar")
        self.assertGreater(cy - y, 10, "a menu bar above the client area")
        hints = self.desktop.prop(wid, "WM_NORMAL_HINTS")
        size = "%d by %d" % (w, h)
        self.assertIn("minimum size: " + size, hints)
        self.assertIn("maximum size: " + size, hints)
        actions = self.desktop.prop(wid, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_MINIMIZE", actions)
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        self.assertNotIn("MAXIMIZE", actions)
        self.assertNotIn("_NET_WM_ACTION_RESIZE", actions)
        self.end(program, "Exit", wid)

    def test_gauges_and_labels_at_their_places(self):
        program, wid = self.launch()
        # Resources takes its first sample at the first poll tick, half a second after
        # start (memory and GDI sample as they are made): wait for its bar.
        deadline = time.monotonic() + 5
        while True:
            shot = self.desktop.screenshot()
            cx, cy = self.client_origin(wid, shot=shot)
            if shot.pixel(cx + 66, cy + 34) == self.colors["clHighlight"] or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        os.makedirs(OUTPUT, exist_ok=True)
        self.desktop.save_png(os.path.join(OUTPUT, "e2e-window.png"),
                              crop=(max(cx - 20, 0), max(cy - 60, 0), CLIENT_W + 40, CLIENT_H + 80))
        at = lambda x, y: shot.pixel(cx + x, cy + y)
        c = self.colors
        for top in (4, 28, 52):
            with self.subTest(gauge_top=top):
                # A blank margin of one pixel, then the sunken status frame: shadow on
                # the top and left, light on the bottom and right.
                self.assertEqual(at(63, top), c["clBtnFace"])
                self.assertEqual(at(64, top), c["clBtnFace"])
                for x, y, color in ((64, top + 1, "clBtnShadow"), (363, top + 1, "clBtnShadow"),
                                    (64, top + 18, "clBtnShadow"), (364, top + 1, "clBtnHighlight"),
                                    (364, top + 10, "clBtnHighlight"), (64, top + 19, "clBtnHighlight"),
                                    (200, top + 19, "clBtnHighlight"), (200, top + 20, "clBtnFace"),
                                    (365, top + 10, "clBtnFace")):
                    self.assertEqual(at(x, y), c[color], (x, y, color))
        # Each gauge shows a bar in the highlight colour from the left: memory, and
        # through the provider built beside the program, resources and GDI (far from
        # empty on a fresh virtual display).
        for top in (10, 34, 58):
            self.assertEqual(at(66, top), c["clHighlight"], top)
        # Each label's text stands inside its box, in the window text colour.
        for left, top, width in ((15, 8, 41), (3, 32, 56), (31, 56, 28)):
            with self.subTest(label_left=left):
                ink = [(x, y) for y in range(top, top + 13) for x in range(left, left + width)
                       if at(x, y) == c["clWindowText"]]
                self.assertGreater(len(ink), 15)
                around = [at(x, y) for y in (top - 1, top + 13) for x in range(left, left + width)]
                self.assertNotIn(c["clWindowText"], around)
        self.end(program, "Exit", wid)

    def test_first_run_opens_at_10_10_and_exit_stores_it(self):
        for how in ("Exit", "close box"):
            with self.subTest(how=how):
                program, wid = self.launch()
                # Reading the position back and storing it must not move the window by
                # its frame: every run opens at the same place.
                self.assertEqual(self.desktop.frame_position(wid), (10, 10))
                self.end(program, how, wid)
                self.assertEqual(stored_position(self.config), {"Left": "10", "Top": "10"})

    def test_moved_window_opens_where_it_was_closed(self):
        for fx, fy, how in ((200, 150, "Exit"), (-100, 150, "close box")):
            with self.subTest(position=(fx, fy)):
                program, wid = self.launch()
                self.move(wid, fx, fy)
                self.end(program, how, wid)
                self.assertEqual(stored_position(self.config), {"Left": str(fx), "Top": str(fy)})
                program, wid = self.launch()
                self.assertEqual(self.desktop.frame_position(wid), (fx, fy))
                self.end(program, "Exit", wid)

    def test_gauge_shows_its_hint_when_the_pointer_rests(self):
        program, wid = self.launch()
        before = set(self.desktop.windows(classname="kelvane"))
        cx, cy = self.client_origin(wid)
        self.desktop.xdotool("mousemove", cx + 200, cy + 14)
        tip = wait_for("a tool-tip window", lambda: [
            w for w in set(self.desktop.windows(classname="kelvane")) - before
            if "TOOLTIP" in self.desktop.prop(w, "_NET_WM_WINDOW_TYPE")], timeout=5)
        self.assertTrue(tip)
        self.end(program, "Exit", wid)

    def test_tray_tip_minimise_and_double_click(self):
        program, wid = self.launch()
        icon = wait_for("the docked tray icon", lambda: [
            w for w in self.desktop.windows("^Kelvane tray icon$") if self.desktop.mapped(w)],
            timeout=10)[0]
        x, y, w, h = self.desktop.geometry(icon)
        self.desktop.xdotool("mousemove", x + w // 2 - 2, y + h // 2 - 2)
        self.desktop.xdotool("mousemove", x + w // 2, y + h // 2)
        # The provider beside the program gives every gauge a figure.
        wait_for("the tip", lambda: self.desktop.windows(
            r"^Memory: [0-9]+%; Resources: [1-9][0-9]*%; GDI: [1-9][0-9]*%$"), timeout=5)
        self.desktop.xdotool("windowminimize", wid)
        wait_for("the window to go to the tray", lambda: not self.desktop.mapped(wid), timeout=5)
        self.desktop.click(x + w // 2, y + h // 2, repeat=2)
        wait_for("the window to come back", lambda: self.desktop.mapped(wid), timeout=5)
        self.end(program, "Exit", wid)
        wait_for("the icon to go", lambda: not self.desktop.windows("^Kelvane tray icon$"), timeout=5)

    def test_about_opens_the_box_which_closes_with_enter_and_escape(self):
        program, wid = self.launch()
        for key in ("Return", "Escape"):
            with self.subTest(key=key):
                self.menu_click(wid, "About")
                box = self.desktop.window_named("^About Kelvane$", timeout=15)
                self.desktop.key(box, key)
                wait_for("the box to close", lambda: not self.desktop.windows("^About Kelvane$"),
                         timeout=5)
                self.assertTrue(program.alive())
        self.end(program, "Exit", wid)

    def test_menu_bar_answers_the_keyboard_and_raises_the_item_under_the_pointer(self):
        program, wid = self.launch()
        x, y, _, h = self.desktop.geometry(wid)
        menu_top = y + (h - CLIENT_H) - 19  # the bar's 19 rows end where the client starts
        self.desktop.xdotool("mousemove", x + 62, menu_top + 9)
        wait_for("About to be raised", lambda: self.desktop.screenshot().pixel(
            x + 62, menu_top + 1) == self.colors["clBtnHighlight"], timeout=5)
        self.desktop.xdotool("mousemove", x + 300, y + h - 5)
        # F10 selects Exit, Right moves to About, Return chooses it.
        self.desktop.key(wid, "F10")
        wait_for("Exit to be selected", lambda: self.desktop.screenshot().pixel(
            x + 2, menu_top + 1) == self.colors["clHighlight"], timeout=5)
        self.desktop.key(wid, "Right")
        self.desktop.key(wid, "Return")
        box = self.desktop.window_named("^About Kelvane$", timeout=15)
        self.desktop.key(box, "Escape")
        wait_for("the box to close", lambda: not self.desktop.windows("^About Kelvane$"), timeout=5)
        # Alt with the first letter chooses Exit.
        self.desktop.key(wid, "alt+e")
        self.assertEqual(program.wait_exit(10), 0, program.output())

    def test_handler_exception_shows_error_box_and_program_runs_on(self):
        program, wid = self.launch(FAULT_PROBE)
        self.menu_click(wid, "About")
        box = wait_for("the error box", lambda: [w for w in self.desktop.windows("^Kelvane$")
                                                 if w != wid], timeout=10)[0]
        wait_for("the message", lambda: "error box: Kelvane|Test fault in a menu command."
                 in program.output(), timeout=5)
        self.desktop.key(box, "Return")
        wait_for("the box to close", lambda: "error box closed" in program.output(), timeout=5)
        self.assertTrue(program.alive())
        self.assertTrue(self.desktop.mapped(wid))
        # The loop still runs: the menu still works, and the position is stored.
        self.end(program, "Exit", wid)
        self.assertEqual(stored_position(self.config), {"Left": "10", "Top": "10"})


if __name__ == "__main__":
    unittest.main()
