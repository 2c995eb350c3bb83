"""A resource provider installed into the program's library folder while the program
runs is picked up within two poll ticks; one in a folder that others can write is
refused with one line on standard error, and taken once the folder's mode is mended."""

import os
import shutil
import stat
import tempfile
import time
import unittest

import window_test
from desktop import Desktop, ProgramTestCase, wait_for

PROVIDER = os.environ.get("KELVANE_TEST_PROVIDER", "")
TICK = 0.5


class ProviderArrives(ProgramTestCase):
    desktop = None
    client_origin = window_test.KelvaneOnADesktop.client_origin
    launch = window_test.KelvaneOnADesktop.launch

    @classmethod
    def setUpClass(cls):
        if not window_test.EXE or not os.path.exists(window_test.EXE) or not os.path.exists(PROVIDER):
            raise unittest.SkipTest("KELVANE_EXE or KELVANE_TEST_PROVIDER does not name a built file")
        window_test.KelvaneOnADesktop.setUpClass.__func__(cls)

    @classmethod
    def tearDownClass(cls):
        if cls.desktop:
            cls.desktop.stop()

    def gdi_bar(self, origin):
        """Whether the GDI gauge (the third) shows a bar: the test provider reports 52%.
        One look at the screen."""
        cx, cy = origin
        return self.desktop.screenshot().pixel(cx + 66, cy + 58) == self.colors["clHighlight"]

    def test_provider_installed_while_running(self):
        prefix = tempfile.mkdtemp(prefix="kelvane-prefix-")
        self.addCleanup(shutil.rmtree, prefix, True)
        os.chmod(prefix, 0o755)
        os.makedirs(os.path.join(prefix, "bin"), mode=0o755)
        exe = os.path.join(prefix, "bin", "kelvane")
        shutil.copy2(window_test.EXE, exe)
        # <prefix>/lib/kelvane does not exist when the program starts.
        program, wid = self.launch(exe)
        origin = self.client_origin(wid)
        time.sleep(3 * TICK)
        self.assertFalse(self.gdi_bar(origin))

        libdir = os.path.join(prefix, "lib", "kelvane")
        os.makedirs(libdir, mode=0o775)
        os.chmod(libdir, 0o775)  # group-writable: not to be trusted
        shutil.copy(PROVIDER, os.path.join(libdir, "librsrc32.so"))
        os.chmod(os.path.join(libdir, "librsrc32.so"), 0o644)
        time.sleep(4 * TICK)
        self.assertFalse(self.gdi_bar(origin))
        refused = [line for line in program.output().splitlines() if "not loading" in line]
        self.assertEqual(len(refused), 1, program.output())
        self.assertIn("writable by its group", refused[0])

        os.chmod(libdir, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
        start = time.monotonic()
        # A look at the screen can take longer than a tick on a busy machine: what
        # counts is that no look begun after two ticks (and a little for the paint to
        # reach the screen) still finds the gauge empty.
        last_miss = None
        while True:
            looked = time.monotonic()
            if self.gdi_bar(origin):
                break
            last_miss = looked - start
            self.assertLess(last_miss, 10, "the provider was never picked up")
        if last_miss is not None:
            self.assertLess(last_miss, 2 * TICK + 0.3)


if __name__ == "__main__":
    unittest.main()
