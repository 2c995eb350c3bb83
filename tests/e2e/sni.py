"""A private session bus and a test StatusNotifierItem host on it (sni_host.py), for
end-to-end tests of the tray icon on D-Bus. Both are started and stopped here; every
wait is bounded."""

import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

from desktop import Timeout, stop_process

HERE = os.path.dirname(os.path.abspath(__file__))
# The host needs Debian's python3-dbus and python3-gi, which only the system's own
# interpreter has.
SYSTEM_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else "python3"


class PrivateBus:
    """dbus-daemon --session on a socket of its own."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="kelvane-bus-")
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d" % write_fd,
             "--address=unix:dir=" + self.folder],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.address = f.readline().strip()
        if not self.address:
            self.stop()
            raise Timeout("dbus-daemon did not start")

    def stop(self):
        stop_process(self.proc)
        shutil.rmtree(self.folder, ignore_errors=True)


class TrayHost:
    """sni_host.py in one of its modes, with its reports as a queue of events."""

    def __init__(self, bus, mode="normal"):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address)
        self.proc = subprocess.Popen([SYSTEM_PYTHON, os.path.join(HERE, "sni_host.py"), mode], env=env,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, bufsize=1)
        self.events = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()
        self.expect("ready")

    def _read(self):
        for line in self.proc.stdout:
            try:
                self.events.put(json.loads(line))
            except ValueError:
                pass

    def expect(self, ev, timeout=10.0, where=lambda e: True):
        """The next event of that kind that satisfies where; fails after timeout."""
        end = time.monotonic() + timeout
        while True:
            try:
                e = self.events.get(timeout=max(0.0, end - time.monotonic()))
            except queue.Empty:
                raise Timeout("no %s event; seen %r" % (ev, self.seen[-10:])) from None
            self.seen.append(e)
            if e.get("ev") == ev and where(e):
                return e

    def docked(self, timeout=10.0):
        """Waits until an item has registered and read the watcher's answer; returns
        the registration event."""
        registered = self.expect("registered", timeout)
        self.expect("read", timeout)
        time.sleep(0.3)  # the item takes the answer in
        return registered

    def command(self, line, timeout=10.0):
        """Sends a command; returns its reply event (ok, error)."""
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        return self.expect("reply", timeout, lambda e: e["cmd"] == line.split()[0])

    def menu(self):
        reply = self.command("menu")
        if not reply["ok"]:
            raise AssertionError("menu failed: " + reply.get("error", ""))
        return [e for e in self.seen if e.get("ev") == "menu"][-1]["items"]

    def stop(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
        stop_process(self.proc)
        self.proc.stdout.close()
