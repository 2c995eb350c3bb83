"""The program's window at a scale factor of 2 under a dark desktop palette: the gauges
are drawn at device pixels (frames two pixels thick, text from a face at the device size,
not doubled), in the palette's face and bar colours, which read on each other."""

import os
import tempfile
import unittest

from desktop import Desktop, Program, ProgramTestCase, Timeout, wait_for

PROBE = os.environ.get("KELVANE_DARK_PALETTE_PROBE", "")
OUTPUT = os.environ.get("KELVANE_TEST_OUTPUT") or tempfile.gettempdir()
CLIENT_W, CLIENT_H = 370, 82
SCALE = 2
# The memory gauge: its place in the client area and its inner rectangle (logical pixels).
GAUGE_LEFT, GAUGE_TOP = 63, 4
INNER = (GAUGE_LEFT + 2, GAUGE_TOP + 2, GAUGE_LEFT + 301, GAUGE_TOP + 19)


def luminance(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(rgb >> 16 & 255) + 0.7152 * linear(rgb >> 8 & 255) + 0.0722 * linear(rgb & 255)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


class DarkScaledWindowTest(ProgramTestCase):
    desktop = None

    @classmethod
    def setUpClass(cls):
        if not PROBE or not os.path.exists(PROBE):
            raise unittest.SkipTest("KELVANE_DARK_PALETTE_PROBE does not name the built probe")
        cls.desktop = Desktop().start()

    @classmethod
    def tearDownClass(cls):
        if cls.desktop:
            cls.desktop.stop()

    def test_gauges_are_drawn_at_device_pixels_in_readable_colours(self):
        program = Program(self.desktop, PROBE, self.config, env={"QT_SCALE_FACTOR": str(SCALE)})
        self.programs.append(program)
        try:
            wid = self.desktop.window_named("^Kelvane$", timeout=15)
            wait_for("the window to be mapped", lambda: self.desktop.mapped(wid))
        except Timeout:
            self.fail("no window; the probe said:\n" + program.output())
        def printed_colours():
            found = dict(line.split() for line in program.output().splitlines()
                         if line.startswith("cl") and len(line.split()) == 2)
            return found if len(found) == 4 else None
        colors = wait_for("the probe's colours", printed_colours, timeout=5)
        face, bar, shadow = (int(colors[n], 16) for n in ("clBtnFace", "clHighlight", "clBtnShadow"))
        x, y, w, h = self.desktop.geometry(wid)
        self.assertEqual(w, CLIENT_W * SCALE)
        left, top = x, y + h - CLIENT_H * SCALE  # the client area lies below the menu bar

        def dev(lx, ly):
            return left + lx * SCALE, top + ly * SCALE

        # The gauge's sunken frame: its shadow row (logical row 1 of the gauge) is two
        # device rows thick, and the inner rectangle starts below it.
        fx, fy = dev(GAUGE_LEFT + 150, GAUGE_TOP + 1)
        wait_for("the gauges to be painted", lambda: self.desktop.screenshot().pixel(fx, fy) == shadow,
                 timeout=10)
        shot = self.desktop.screenshot()
        os.makedirs(OUTPUT, exist_ok=True)
        self.desktop.save_png(os.path.join(OUTPUT, "dark-scale2.png"), crop=(x, y, w, h))
        self.assertEqual([shot.pixel(fx, fy + d) == shadow for d in (-1, 0, 1, 2)],
                         [False, True, True, False])

        # Inside: only the face and the bar colour (monochrome text), both present, and
        # some text column unlike its neighbour within one logical column (not doubled).
        (l, t), (r, b) = dev(INNER[0], INNER[1]), dev(INNER[2], INNER[3])
        seen, split = set(), 0
        for py in range(t, b):
            for px in range(l, r):
                seen.add(shot.pixel(px, py))
                if (px - l) % SCALE and shot.pixel(px, py) != shot.pixel(px - 1, py):
                    split += 1
        self.assertEqual(seen, {face, bar}, "colours %s" % sorted("%06X" % c for c in seen))
        self.assertGreater(split, 0, "the text is pixel-doubled")
        self.assertGreaterEqual(contrast(face, bar), 3.0)

    def test_absurd_scale_factors_are_clamped(self):
        for factor, width in (("0", CLIENT_W), ("17", CLIENT_W * 8)):
            program = Program(self.desktop, PROBE, self.config, env={"QT_SCALE_FACTOR": factor})
            self.programs.append(program)
            try:
                wid = self.desktop.window_named("^Kelvane$", timeout=15)
                wait_for("the window to be mapped", lambda: self.desktop.mapped(wid))
            except Timeout:
                self.fail("no window at factor %s; the probe said:\n%s" % (factor, program.output()))
            self.assertEqual(self.desktop.geometry(wid)[2], width, "factor " + factor)
            program.stop()
            self.programs.remove(program)
            wait_for("the window to go", lambda: not self.desktop.windows("^Kelvane$"), timeout=10)


if __name__ == "__main__":
    unittest.main()
