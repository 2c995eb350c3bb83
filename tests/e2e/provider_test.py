"""The resource provider in the real program: on an X server that takes at most 64
clients, the GDI gauge follows the clients that come and go, the tray tip and the gauge
tips agree, and without the provider the tips read 0 % from the first tick.

The test counts the server's clients itself over a plain X connection (the X-Resource
extension's QueryClients), so the figure it expects comes from the server, not from
the program under test."""

import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import Desktop, Program, ProgramTestCase, Timeout, wait_for

EXE = os.environ.get("KELVANE_EXE", "")
CLIENT_H = 82
MAX_CLIENTS = 64
TRAY_TIP = re.compile(r"^Memory: ([0-9]+)%; Resources: ([0-9]+)%; GDI: ([0-9]+)%$")


class XConnection:
    """A bare X11 client: the connection setup and, on demand, a client count."""

    def __init__(self, display):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(5)
        self.sock.connect("/tmp/.X11-unix/X" + display.lstrip(":").split(".")[0])
        # Little-endian, protocol 11.0, no authorisation.
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self.read(8)
        if head[0] != 1:
            raise RuntimeError("the X server refused the connection")
        data = self.read(struct.unpack_from("<H", head, 6)[0] * 4)
        self.resource_id_mask = struct.unpack_from("<I", data, 8)[0]
        self.res_opcode = None

    def read(self, n):
        out = b""
        while len(out) < n:
            chunk = self.sock.recv(n - len(out))
            if not chunk:
                raise RuntimeError("the X server closed the connection")
            out += chunk
        return out

    def reply(self):
        """The next reply, skipping events; errors fail."""
        while True:
            head = self.read(32)
            if head[0] == 0:
                raise RuntimeError("X error %d" % head[1])
            if head[0] == 1:
                return head + self.read(struct.unpack_from("<I", head, 4)[0] * 4)

    def client_count(self):
        if self.res_opcode is None:
            name = b"X-Resource"
            pad = (4 - len(name) % 4) % 4
            self.sock.sendall(struct.pack("<BxHHxx", 98, 2 + (len(name) + pad) // 4, len(name))
                              + name + b"\0" * pad)
            r = self.reply()
            if not r[8]:
                raise RuntimeError("no X-Resource extension")
            self.res_opcode = r[9]
        self.sock.sendall(struct.pack("<BBH", self.res_opcode, 1, 1))  # QueryClients
        return struct.unpack_from("<I", self.reply(), 8)[0]

    def close(self):
        self.sock.close()


def gdi_figure(clients):
    return 100 * (MAX_CLIENTS - clients) // MAX_CLIENTS


class ProviderOnADesktop(ProgramTestCase):
    desktop = None

    @classmethod
    def setUpClass(cls):
        if not EXE or not os.path.exists(EXE):
            raise unittest.SkipTest("KELVANE_EXE does not name the built program")
        cls.desktop = Desktop(server_args=["-maxclients", str(MAX_CLIENTS)]).start()

    @classmethod
    def tearDownClass(cls):
        if cls.desktop:
            cls.desktop.stop()

    # ---- helpers ----

    def launch(self, exe=EXE):
        program = Program(self.desktop, exe, self.config)
        self.programs.append(program)
        try:
            wid = self.desktop.window_named("^Kelvane$", timeout=15)
            wait_for("the window to be mapped", lambda: self.desktop.mapped(wid))
        except Timeout:
            self.fail("no window; the program said:\n" + program.output())
        return program, wid

    def visible_names(self, pattern):
        names = []
        for w in self.desktop.windows(pattern):
            name = self.desktop.run(["xdotool", "getwindowname", str(w)], check=False).stdout.strip()
            if re.match(pattern, name):
                names.append(name)
        return names

    def tip_at(self, x, y, pattern, away):
        """Rests the pointer on (x, y) and returns the text of the tip that shows there;
        the pointer first goes to `away`, where no tip shows, so the tip is a new one.
        A tip the toolkit did not raise (a rest it missed) is asked for again."""
        for attempt in range(3):
            self.desktop.xdotool("mousemove", *away)
            wait_for("the old tip to go", lambda: not self.visible_names(pattern), timeout=5)
            self.desktop.xdotool("mousemove", x - 2, y - 2)
            self.desktop.xdotool("mousemove", x, y)
            try:
                return wait_for("a tip", lambda: self.visible_names(pattern), timeout=4)[0]
            except Timeout:
                if attempt == 2:
                    raise

    def gauge_tip(self, wid, name):
        """The tip of the System (Resources) or GDI gauge, as (name, figure)."""
        x, y, _, h = self.desktop.geometry(wid)
        top = y + h - CLIENT_H
        row = {"System": 38, "GDI": 62}[name]
        text = self.tip_at(x + 200, top + row, r"^%s: [0-9]+%%$" % name, away=(x + 5, top + 2))
        return int(re.match(r"^\w+: (\d+)%$", text).group(1))

    def tray_tip(self):
        """The tray tip's figures (memory, resources, GDI)."""
        icon = wait_for("the docked tray icon", lambda: [
            w for w in self.desktop.windows("^Kelvane tray icon$") if self.desktop.mapped(w)],
            timeout=10)[0]
        x, y, w, h = self.desktop.geometry(icon)
        text = self.tip_at(x + w // 2, y + h // 2, TRAY_TIP.pattern, away=(300, 300))
        return tuple(int(v) for v in TRAY_TIP.match(text).groups())

    def steady_count(self, counter):
        """The server's client count, once two readings in a row agree (short-lived
        clients, such as the tools reading the screen, come and go)."""
        last = None
        for _ in range(50):
            n = counter.client_count()
            if n == last:
                return n
            last = n
            time.sleep(0.1)
        return last

    def wait_gdi_near(self, counter, what):
        """Waits until the tray tip's GDI figure is within 1 of what the server's client
        count gives; returns (figure, expected)."""
        seen = []

        def near():
            expected = gdi_figure(self.steady_count(counter))
            figure = self.tray_tip()[2]
            seen.append((figure, expected))
            return abs(figure - expected) <= 1 and (figure, expected)

        try:
            return wait_for(what, near, timeout=30, interval=0.3)
        except Timeout:
            self.fail("%s: (shown, expected) %r" % (what, seen))

    # ---- tests ----

    def test_gdi_follows_the_servers_clients_and_all_tips_agree(self):
        self.assertTrue(os.path.exists(os.path.join(os.path.dirname(EXE), "librsrc32.so")),
                        "the provider is built beside the program")
        program, wid = self.launch()
        counter = XConnection(self.desktop.display)
        extra = []
        try:
            self.assertEqual(counter.resource_id_mask, 0x007FFFFF, "-maxclients 64 took effect")
            before, _ = self.wait_gdi_near(counter, "the GDI figure")
            extra = [XConnection(self.desktop.display) for _ in range(16)]
            during, _ = self.wait_gdi_near(counter, "the GDI figure with 16 more clients")
            # 16 of 64 clients are 25 points.
            self.assertLessEqual(abs(before - during - 25), 2, (before, during))
            self.assert_tips_agree(wid)
            for c in extra:
                c.close()
            extra = []
            after, _ = self.wait_gdi_near(counter, "the GDI figure after the 16 left")
            self.assertLessEqual(abs(after - before), 2, (before, after))
        finally:
            for c in extra:
                c.close()
            counter.close()
        self.assertTrue(program.alive())

    def assert_tips_agree(self, wid):
        """The gauges' own tips show the figures of the tray tip (read on both sides of
        them, since a figure may move between readings)."""
        readings = []
        for _ in range(5):
            _, resources, gdi = self.tray_tip()
            system_tip = self.gauge_tip(wid, "System")
            gdi_tip = self.gauge_tip(wid, "GDI")
            _, resources2, gdi2 = self.tray_tip()
            readings.append(((resources, gdi), (system_tip, gdi_tip), (resources2, gdi2)))
            # Each gauge tip shows what the tray tip showed just before or just after
            # it: the readings are X clients too, so the figure may move between them.
            if system_tip in (resources, resources2) and gdi_tip in (gdi, gdi2):
                self.assertGreater(system_tip, 0)
                self.assertLessEqual(system_tip, max(gdi, gdi_tip, gdi2))  # System is the tightest pool
                return
        self.fail("tray and gauge tips disagree: %r" % readings)

    def test_without_the_provider_the_tips_read_zero_from_the_first_tick(self):
        # The program alone in a folder of its own: no provider beside it nor in
        # ../lib/kelvane, and none on the loader's path.
        folder = tempfile.mkdtemp(prefix="kelvane-noprovider-")
        self.addCleanup(shutil.rmtree, folder, True)
        os.mkdir(os.path.join(folder, "bin"))
        exe = os.path.join(folder, "bin", "kelvane")
        shutil.copy2(EXE, exe)
        program, wid = self.launch(exe)
        # A tip shows after the pointer rests, past the first tick: the design-time
        # texts ("System: 12%", "GDI: 28%") must be gone by then.
        self.assertEqual(self.gauge_tip(wid, "System"), 0)
        self.assertEqual(self.gauge_tip(wid, "GDI"), 0)
        _, resources, gdi = self.tray_tip()
        self.assertEqual((resources, gdi), (0, 0))
        self.assertTrue(program.alive())


# Calls the provider as the program does, in a process of its own whose SIGPIPE ends it
# (as in any program that does not ignore the signal): prints the GDI, System and User
# figures, then again after reading a line (the test stops the server in between).
CALLER = """
import ctypes, signal, sys, time
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
entry = ctypes.CDLL(sys.argv[1]).MyGetFreeSystemResources32
print(*[entry(k) for k in (1, 0, 2)], flush=True)
sys.stdin.readline()
for _ in range(15):  # across the provider's one-second retry
    figures = [entry(k) for k in (1, 0, 2)]
    time.sleep(0.1)
print(*figures, flush=True)
"""


class ProviderFaults(unittest.TestCase):
    """The provider on a server that refuses the X-Resource extension or goes away."""

    def caller(self, desktop):
        lib = os.path.join(os.path.dirname(EXE), "librsrc32.so")
        if not EXE or not os.path.exists(lib):
            self.skipTest("no provider built beside KELVANE_EXE")
        return subprocess.Popen([sys.executable, "-c", CALLER, lib], env=desktop.env(),
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def figures(self, proc):
        line = proc.stdout.readline()
        self.assertTrue(line, "the caller ended: %r" % proc.poll())
        return [int(v) for v in line.split()]

    def test_without_the_extension_gdi_is_left_out(self):
        with Desktop(wm=None, tray=None, server_args=["-extension", "X-Resource"]) as desktop:
            proc = self.caller(desktop)
            gdi, system, user = self.figures(proc)
            proc.communicate("\n", timeout=30)
        self.assertEqual(gdi, 0)
        self.assertGreater(system, 0)
        self.assertLessEqual(system, user)

    def test_a_server_that_goes_away_leaves_gdi_out_and_nothing_breaks(self):
        desktop = Desktop(wm=None, tray=None).start()
        try:
            proc = self.caller(desktop)
            gdi, _, _ = self.figures(proc)
            self.assertGreater(gdi, 90)  # a bare server with two clients of 256
        finally:
            desktop.stop()
        out, _ = proc.communicate("\n", timeout=30)
        self.assertEqual(proc.returncode, 0)
        gdi, system, user = (int(v) for v in out.split())
        self.assertEqual(gdi, 0)
        self.assertGreater(system, 0)
        self.assertLessEqual(system, user)


if __name__ == "__main__":
    unittest.main()
