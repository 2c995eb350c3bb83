"""The program and the tray harness running natively under a Wayland compositor
(weston's headless backend), read back through the Wayland protocol log
(WAYLAND_DEBUG=client): no protocol error through maximise, About, minimise and
restore; minimise hides to the tray only where a StatusNotifierItem host shows the
icon; the About box is the main window's transient child; the stored position is
neither applied nor overwritten."""

import os
import queue
import re
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

from desktop import ProgramTestCase, Timeout, have, stop_process, wait_for
from sni import PrivateBus, TrayHost
from window_test import stored_position

EXE = os.environ.get("KELVANE_EXE", "")
HARNESS = os.path.join(os.path.dirname(EXE), "kelvane_tray_harness") if EXE else ""
PROTOCOL_ERROR = re.compile(r"wl_display@1\.error|Protocol error|experienced a fatal error")


class Weston:
    """A headless compositor on a socket of its own."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="kelvane-wl-")
        os.chmod(self.runtime, 0o700)
        self.socket = "wayland-kelvane"
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.proc = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=" + self.socket,
                                      "--idle-time=0", "--no-config"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the compositor", lambda: os.path.exists(os.path.join(self.runtime, self.socket)) or
                 self.proc.poll() is not None, timeout=15)
        if self.proc.poll() is not None:
            raise Timeout("weston did not start")

    def env(self, **extra):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket,
                   QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        env.update(extra)
        return env

    def stop(self):
        stop_process(self.proc)
        shutil.rmtree(self.runtime, ignore_errors=True)


class Client:
    """A program on the compositor: standard input for commands, standard output as
    report lines, the protocol log in a file."""

    def __init__(self, weston, exe, **env):
        self.log = tempfile.NamedTemporaryFile(prefix="kelvane-wl-", suffix=".log", delete=False)
        self.proc = subprocess.Popen([exe], env=weston.env(**env), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.log, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=lambda: [self.lines.put(l.rstrip("\n")) for l in self.proc.stdout],
                         daemon=True).start()

    def protocol(self):
        with open(self.log.name, errors="replace") as f:
            return f.read()

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def expect(self, prefix, timeout=10.0):
        end = time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, end - time.monotonic()))
            except queue.Empty:
                raise Timeout("no line starting %r" % prefix) from None
            if line.startswith(prefix):
                return line

    def wait_log(self, what, pattern, timeout=10.0):
        return wait_for(what, lambda: re.search(pattern, self.protocol(), re.M), timeout=timeout)

    def count(self, pattern):
        return len(re.findall(pattern, self.protocol(), re.M))

    def stop(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
        stop_process(self.proc)
        self.proc.stdout.close()
        self.log.close()
        os.unlink(self.log.name)


def toplevel_titled(title):
    return r'xdg_toplevel@\d+\.set_title\("%s"\)' % re.escape(title)


@unittest.skipUnless(have("weston"), "weston is not installed")
class WaylandTest(ProgramTestCase):
    @classmethod
    def setUpClass(cls):
        if not EXE or not os.path.exists(HARNESS):
            raise unittest.SkipTest("KELVANE_EXE does not name the built program")
        cls.weston = Weston()

    @classmethod
    def tearDownClass(cls):
        cls.weston.stop()

    def setUp(self):
        super().setUp()
        self.clients = []
        self.stops = []

    def tearDown(self):
        for c in self.clients:
            c.stop()
        for s in reversed(self.stops):
            s.stop()
        super().tearDown()

    def client(self, exe, **env):
        c = Client(self.weston, exe, **env)
        self.clients.append(c)
        return c

    def bus_and_host(self):
        bus = PrivateBus()
        self.stops.append(bus)
        host = TrayHost(bus)
        self.stops.append(host)
        return bus, host

    def assert_no_protocol_error(self, c):
        self.assertIsNone(PROTOCOL_ERROR.search(c.protocol()), "protocol error")

    def test_harness_survives_maximise_about_minimise_and_restore_without_a_tray(self):
        c = self.client(HARNESS)
        c.expect("started")
        c.wait_log("the window", toplevel_titled("Tray harness"))
        # The title bar's maximise button: the window takes the size it is given and
        # goes back at once.
        c.send("maximize")
        c.wait_log("the way back", r"unset_maximized\(\)")
        c.send("about")
        c.expect("about-open ")
        c.wait_log("the box over the main window", r"xdg_toplevel@\d+\.set_parent\(xdg_toplevel@\d+\)")
        c.send("close-about")
        c.expect("about-closed")
        # No tray host: minimised, the window stays (the compositor keeps it).
        toplevels = c.count(r"get_toplevel\(")
        c.send("minimize")
        c.wait_log("the minimise request", r"set_minimized\(\)")
        time.sleep(0.5)
        self.assertEqual(c.count(r"xdg_toplevel@\d+\.destroy\(\)"), 1)  # the About box's only
        c.send("show")
        time.sleep(0.3)
        self.assertEqual(c.count(r"get_toplevel\("), toplevels)
        c.send("quit")
        self.assertEqual(c.proc.wait(10), 0)
        self.assert_no_protocol_error(c)

    def test_harness_minimises_to_the_tray_where_a_host_shows_the_item(self):
        bus, host = self.bus_and_host()
        c = self.client(HARNESS, DBUS_SESSION_BUS_ADDRESS=bus.address)
        c.expect("started")
        host.docked()
        toplevels = c.wait_log("the window", toplevel_titled("Tray harness")) and c.count(r"get_toplevel\(")
        c.send("minimize")
        c.wait_log("the window to go to the tray", r"xdg_toplevel@\d+\.destroy\(\)")
        self.assertTrue(host.command("activate 0 0")["ok"])
        c.expect("dblclick")
        wait_for("the window back", lambda: c.count(r"get_toplevel\(") > toplevels)
        c.send("quit")
        self.assertEqual(c.proc.wait(10), 0)
        self.assert_no_protocol_error(c)

    def test_program_runs_exits_from_the_tray_menu_and_keeps_the_stored_position(self):
        bus, host = self.bus_and_host()
        for run in range(2):
            with self.subTest(run=run):
                c = self.client(EXE, DBUS_SESSION_BUS_ADDRESS=bus.address, XDG_CONFIG_HOME=self.config)
                host.docked()
                c.wait_log("the window", toplevel_titled("Kelvane"))
                labels = [i["label"] for i in host.menu() if i["type"] != "separator"]
                self.assertEqual(labels, ["Show Kelvane", "Start at login", "About", "Exit"])
                if run == 0:
                    # About from the tray: the box stands over the main window; Exit
                    # ends the program from under it.
                    self.assertTrue(host.command("click About")["ok"])
                    c.wait_log("the About box", toplevel_titled("About Kelvane"))
                    c.wait_log("the box over the main window", r"set_parent\(xdg_toplevel@\d+\)")
                self.assertTrue(host.command("click Exit")["ok"])
                self.assertEqual(c.proc.wait(10), 0)
                self.assert_no_protocol_error(c)
                if run == 0:
                    # First run: the defaults were stored. Put a position there that
                    # no Wayland window would report.
                    self.assertEqual(stored_position(self.config), {"Left": "10", "Top": "10"})
                    self.set_stored_position(123, 456)
                else:
                    self.assertEqual(stored_position(self.config), {"Left": "123", "Top": "456"})

    def set_stored_position(self, left, top):
        folder = os.path.join(self.config, "kelvane")
        for name in os.listdir(folder):
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            changed = re.sub(r'"Left"="-?\d+"', '"Left"="%d"' % left, text)
            changed = re.sub(r'"Top"="-?\d+"', '"Top"="%d"' % top, changed)
            if changed != text:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(changed)


if __name__ == "__main__":
    unittest.main(verbosity=2)
