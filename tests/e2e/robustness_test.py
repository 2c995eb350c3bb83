"""Kelvane starts, shows its window and keeps working on a poor desktop: no tray host,
no window manager, a corrupt or unwritable settings store."""

import glob
import os
import unittest

from desktop import Desktop, Program, ProgramTestCase, Timeout, wait_for
from window_test import EXE, CLIENT_H, stored_position

GARBAGE = b"\x00\xffnot a registry file [[[\n\"Left\"=dword:zz\n"


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Poor(ProgramTestCase):
    wm = "openbox"
    tray = None

    @classmethod
    def setUpClass(cls):
        if not EXE or not os.path.exists(EXE):
            raise unittest.SkipTest("KELVANE_EXE does not name the built program")
        cls.desktop = Desktop(wm=cls.wm, tray=cls.tray).start()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()


    def launch(self, config=None):
        program = Program(self.desktop, EXE, config or self.config)
        self.programs.append(program)
        try:
            wid = self.desktop.window_named("^Kelvane$", timeout=15)
            wait_for("the window to be mapped", lambda: self.desktop.mapped(wid))
        except Timeout:
            self.fail("no window; the program said:\n" + program.output())
        return program, wid

    def exit(self, program, wid):
        x, y, _, h = self.desktop.geometry(wid)
        self.desktop.click(x + 18, y + (h - CLIENT_H) // 2)
        self.assertEqual(program.wait_exit(10), 0, program.output())


class WithoutTrayHost(Poor):
    def test_window_shows_and_exit_stores_position(self):
        program, wid = self.launch()
        self.assertEqual(self.desktop.frame_position(wid), (10, 10))
        self.exit(program, wid)
        self.assertEqual(stored_position(self.config), {"Left": "10", "Top": "10"})

    def test_corrupt_store_is_kept_and_defaults_apply(self):
        folder = os.path.join(self.config, "kelvane")
        os.makedirs(folder)
        with open(os.path.join(folder, "HKEY_CURRENT_USER.reg"), "wb") as f:
            f.write(GARBAGE)
        program, wid = self.launch()
        self.assertEqual(self.desktop.frame_position(wid), (10, 10))
        self.exit(program, wid)
        kept = [p for p in glob.glob(os.path.join(folder, "*")) if read(p) == GARBAGE]
        self.assertTrue(kept, "the unreadable file was overwritten")

    def test_unwritable_settings_folder(self):
        # Not even root can create anything below /proc: the store cannot be written.
        program, wid = self.launch(config="/proc/self/kelvane-unwritable")
        self.assertEqual(self.desktop.frame_position(wid), (10, 10))
        self.exit(program, wid)


class WithoutWindowManager(Poor):
    wm = None

    def test_window_shows_unframed_where_it_was_put(self):
        program, wid = self.launch()
        x, y, w, h = self.desktop.geometry(wid)
        self.assertEqual((x, y), (10, 10))
        self.exit(program, wid)
        self.assertEqual(stored_position(self.config), {"Left": "10", "Top": "10"})


if __name__ == "__main__":
    unittest.main()
