"""The real program's tray icon as a StatusNotifierItem: a private session bus with a
test watcher and host (sni_host.py) beside a virtual X11 desktop. The item registers,
its tip follows the memory figure, Activate brings the window back, its menu runs, a
restarted watcher gets the item again, and watchers that fail it leave the program on
the XEmbed tray."""

import os
import re
import unittest

from desktop import Desktop, Program, ProgramTestCase, have, wait_for
from sni import PrivateBus, TrayHost
from window_test import stored_position

EXE = os.environ.get("KELVANE_EXE", "")
TIP = re.compile(r"^Memory: (\d+)%; Resources: \d+%; GDI: \d+%$")
MENU = ["Show Kelvane", "Start at login", "About", "Exit"]


def memory_percent():
    """The free share of memory and swap as the program computes it."""
    fields = {}
    with open("/proc/meminfo") as f:
        for line in f:
            name, value = line.split(":", 1)
            fields[name] = int(value.split()[0])
    total = fields["MemTotal"] + fields.get("SwapTotal", 0)
    free = fields.get("MemAvailable", fields["MemFree"]) + fields.get("SwapFree", 0)
    return free * 100 // total, total


class StatusNotifierItemTest(ProgramTestCase):
    desktop = None

    @classmethod
    def setUpClass(cls):
        if not EXE or not os.path.exists(EXE):
            raise unittest.SkipTest("KELVANE_EXE does not name the built program")
        if not have("dbus-daemon"):
            raise unittest.SkipTest("no dbus-daemon")
        cls.desktop = Desktop(tray=None).start()

    @classmethod
    def tearDownClass(cls):
        if cls.desktop:
            cls.desktop.stop()

    def setUp(self):
        super().setUp()
        self.bus = PrivateBus()
        self.hosts = []

    def tearDown(self):
        super().tearDown()
        for h in self.hosts:
            h.stop()
        self.bus.stop()

    def host(self, mode="normal"):
        h = TrayHost(self.bus, mode)
        self.hosts.append(h)
        return h

    def launch(self):
        program = Program(self.desktop, EXE, self.config, env={"DBUS_SESSION_BUS_ADDRESS": self.bus.address})
        self.programs.append(program)
        wid = self.desktop.window_named("^Kelvane$", timeout=15)
        wait_for("the window to be mapped", lambda: self.desktop.mapped(wid))
        return program, wid

    def test_item_registers_and_its_tip_follows_the_memory_figure(self):
        host = self.host()
        program, wid = self.launch()
        host.docked()
        first = host.expect("tooltip", where=lambda e: TIP.match(e["title"]))
        before = int(TIP.match(first["title"]).group(1))
        # Take about 3 % of memory and swap: the figure must drop by at least 2 and
        # the tip follow without any pointer movement.
        _, total_kb = memory_percent()
        ballast = bytearray(min(total_kb * 1024 * 3 // 100, 2 << 30))
        try:
            # The tip's figure is the one of the moment (give or take the half second
            # between a sample and this reading).
            host.expect("tooltip", timeout=10,
                        where=lambda e: TIP.match(e["title"]) and
                        int(TIP.match(e["title"]).group(1)) <= before - 2 and
                        abs(int(TIP.match(e["title"]).group(1)) - memory_percent()[0]) <= 1)
        finally:
            del ballast
        self.assertTrue(program.alive())

    def test_activate_brings_the_hidden_window_back_whatever_the_coordinates(self):
        host = self.host()
        program, wid = self.launch()
        host.docked()
        for x, y in ((10, 10), (-2147483648, 2147483647), (0, 0)):
            with self.subTest(x=x, y=y):
                self.desktop.xdotool("windowminimize", wid)
                wait_for("the window to go to the tray", lambda: not self.desktop.mapped(wid), timeout=5)
                self.assertTrue(host.command("activate %d %d" % (x, y))["ok"])
                wait_for("the window back", lambda: self.desktop.mapped(wid), timeout=5)
        # Activate on a shown window leaves it shown.
        self.assertTrue(host.command("activate 1 1")["ok"])
        self.assertTrue(self.desktop.mapped(wid))
        # A host that shows no menu of its own asks for it at a point far off screen: it
        # opens on the screen, and closes with Escape.
        before = set(self.desktop.windows(classname="kelvane"))
        self.assertTrue(host.command("contextmenu -99999 99999")["ok"])
        menu = wait_for("the menu", lambda: [w for w in self.desktop.windows(classname="kelvane")
                                             if w not in before], timeout=5)[0]
        x, y, w, h = self.desktop.geometry(menu)
        self.assertTrue(0 <= x and x + w <= 1024 and 0 <= y and y + h <= 768, (x, y, w, h))
        self.desktop.xdotool("key", "Escape")
        wait_for("the menu to close", lambda: not self.desktop.mapped(menu), timeout=5)
        self.assertTrue(program.alive())

    def test_menu_lists_its_items_switches_autostart_and_exit_stores_the_position(self):
        host = self.host()
        program, wid = self.launch()
        host.docked()
        items = host.menu()
        self.assertEqual([i["label"] for i in items if i["type"] != "separator"], MENU)
        start = next(i for i in items if i["label"] == "Start at login")
        self.assertEqual((start["toggle"], start["state"]), ("checkmark", 0))
        entry = os.path.join(self.config, "autostart")
        # The checkable item is the autostart switch, and shows its state each time.
        for expected in (1, 0):
            self.assertTrue(host.command("click Start at login")["ok"])
            wait_for("the autostart entry to follow",
                     lambda: bool(os.listdir(entry) if os.path.isdir(entry) else []) == bool(expected))
            self.assertEqual(next(i for i in host.menu() if i["label"] == "Start at login")["state"], expected)
        # An event for an id that never was, or is gone, does nothing.
        for stale in (999999, -5):
            host.command("event %d" % stale)
        self.assertTrue(program.alive())
        self.desktop.xdotool("windowminimize", wid)
        wait_for("the window to go to the tray", lambda: not self.desktop.mapped(wid), timeout=5)
        self.assertTrue(host.command("click Show Kelvane")["ok"])
        wait_for("the window back", lambda: self.desktop.mapped(wid), timeout=5)
        self.assertTrue(host.command("click Exit")["ok"])
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(stored_position(self.config), {"Left": "10", "Top": "10"})

    def test_a_watcher_that_goes_and_comes_back_gets_the_item_again(self):
        host = self.host()
        program, wid = self.launch()
        service = host.docked()["service"]
        host.stop()
        self.hosts.remove(host)
        # No watcher now: minimising keeps the window in the taskbar.
        self.desktop.xdotool("windowminimize", wid)
        wait_for("the window minimised", lambda: "Iconic" in self.desktop.prop(wid, "WM_STATE"), timeout=5)
        again = self.host()
        self.assertEqual(again.expect("registered")["service"], service)
        again.expect("tooltip", where=lambda e: TIP.match(e["title"]))
        self.assertTrue(program.alive())


class FailingWatcherTest(ProgramTestCase):
    """Watchers that answer late, or take the item and list it nowhere, or have no host:
    the icon goes to the XEmbed tray and the program stays responsive."""

    @classmethod
    def setUpClass(cls):
        if not EXE or not os.path.exists(EXE) or not have("dbus-daemon"):
            raise unittest.SkipTest("needs the built program and dbus-daemon")
        cls.desktop = Desktop().start()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()

    def test_fall_back_to_the_xembed_tray(self):
        for mode in ("slow", "forgetful", "hostless"):
            with self.subTest(mode=mode):
                bus = PrivateBus()
                host = TrayHost(bus, mode)
                try:
                    program = Program(self.desktop, EXE, self.config, env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
                    self.programs.append(program)
                    wid = self.desktop.window_named("^Kelvane$", timeout=15)
                    icon = wait_for("the XEmbed icon", lambda: [
                        w for w in self.desktop.windows("^Kelvane tray icon$") if self.desktop.mapped(w)],
                        timeout=10)[0]
                    self.desktop.xdotool("windowminimize", wid)
                    wait_for("the window to go to the tray", lambda: not self.desktop.mapped(wid), timeout=5)
                    x, y, w, h = self.desktop.geometry(icon)
                    self.desktop.click(x + w // 2, y + h // 2, repeat=2)
                    wait_for("the window back", lambda: self.desktop.mapped(wid), timeout=5)
                    program.stop()
                    self.programs.remove(program)
                finally:
                    host.stop()
                    bus.stop()


if __name__ == "__main__":
    unittest.main(verbosity=2)
