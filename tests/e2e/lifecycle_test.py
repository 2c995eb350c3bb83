"""The program's life as a desktop sees it: the command line without a display, one
running copy per display (over a session bus, over the lock file without one, and with a
bus that does not answer), ending by signals with the position stored, and ending
without a crash when the X server dies or a provider library calls exit()."""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import unittest

from desktop import Desktop, Program, ProgramTestCase, Timeout, stop_process, wait_for
from window_test import EXE, stored_position

EXITING_PROVIDER = os.path.join(os.path.dirname(EXE), "test-providers", "exiting") if EXE else ""


def kelvane_pids():
    """Ids of running processes of the built program."""
    pids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.readlink("/proc/%s/exe" % entry) == os.path.realpath(EXE):
                    pids.append(int(entry))
            except OSError:
                pass
    return pids


class CommandLineWithoutDisplay(unittest.TestCase):
    def run_bare(self, *args, **env):
        base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        base.update(env)
        return subprocess.run([EXE] + list(args), env=base, capture_output=True, text=True,
                              timeout=10)

    def setUp(self):
        if not EXE or not os.path.exists(EXE):
            self.skipTest("KELVANE_EXE does not name the built program")

    def test_help_and_version_answer_on_stdout_without_touching_a_display(self):
        for args, expected in ((["--help"], "--autostart on|off"), (["-h"], "--version"),
                               (["--version"], "kelvane "), (["-V"], "kelvane "),
                               (["--autostart", "on", "--version"], "kelvane ")):
            with self.subTest(args=args):
                done = self.run_bare(*args, QT_QPA_PLATFORM="xcb")
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn(expected, done.stdout)
                self.assertEqual(done.stderr, "")

    def test_wrong_options_give_usage_on_stderr_and_status_2(self):
        for args in (["--bogus"], ["--help", "--help"], ["--autostart"], ["--autostart", "maybe"],
                     ["stray"]):
            with self.subTest(args=args):
                done = self.run_bare(*args)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, "")
                self.assertIn("Usage: kelvane", done.stderr)

    def test_no_display_is_one_clear_line_and_a_plain_failure(self):
        done = self.run_bare()
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr.count("\n"), 1, done.stderr)
        self.assertIn("no display", done.stderr)

    def test_autostart_on_and_off_write_and_remove_the_entry(self):
        with tempfile.TemporaryDirectory() as config:
            entry = os.path.join(config, "autostart", "io.github.morvath.Kelvane.desktop")
            done = self.run_bare("--autostart", "on", XDG_CONFIG_HOME=config)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(entry) as f:
                self.assertIn("Exec=" + os.path.realpath(EXE), f.read())
            done = self.run_bare("--autostart=off", XDG_CONFIG_HOME=config)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertFalse(os.path.exists(entry))
            # A configuration folder that cannot be made: a clear error, status 1.
            blocker = os.path.join(config, "file")
            open(blocker, "w").close()
            done = self.run_bare("--autostart", "on", XDG_CONFIG_HOME=blocker)
            self.assertEqual(done.returncode, 1)
            self.assertIn("cannot create the folder", done.stderr)


class Session(ProgramTestCase):
    """A desktop with a window manager and tray host; each test gets its own runtime
    folder, and bus_mode decides what session bus the program finds there."""
    bus_mode = "none"

    @classmethod
    def setUpClass(cls):
        if not EXE or not os.path.exists(EXE):
            raise unittest.SkipTest("KELVANE_EXE does not name the built program")
        cls.desktop = Desktop().start()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()

    def setUp(self):
        super().setUp()
        self.runtime = tempfile.mkdtemp(prefix="kelvane-runtime-")
        os.chmod(self.runtime, 0o700)
        self.extra = []
        self.env = {"XDG_RUNTIME_DIR": self.runtime, "DBUS_SESSION_BUS_ADDRESS": ""}
        if self.bus_mode == "bus":
            read_fd, write_fd = os.pipe()
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork",
                                    "--print-address=%d" % write_fd], pass_fds=(write_fd,),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_fd)
            self.extra.append(bus)
            with os.fdopen(read_fd) as f:
                self.env["DBUS_SESSION_BUS_ADDRESS"] = f.readline().strip()
        elif self.bus_mode == "silent bus":
            # Takes connections and never answers, like a stopped daemon.
            path = os.path.join(self.runtime, "silent-bus")
            self.silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.silent.bind(path)
            self.silent.listen(16)
            self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + path

    def tearDown(self):
        super().tearDown()
        for proc in self.extra:
            stop_process(proc)
        if self.bus_mode == "silent bus":
            self.silent.close()
        subprocess.run(["rm", "-rf", self.runtime])

    def start(self, **env):
        program = Program(self.desktop, EXE, self.config, env=dict(self.env, **env))
        self.programs.append(program)
        return program

    def launch(self, **env):
        program = self.start(**env)
        try:
            wid = self.desktop.window_named("^Kelvane$", timeout=15)
            wait_for("the window to be mapped", lambda: self.desktop.mapped(wid))
        except Timeout:
            self.fail("no window; the program said:\n" + program.output())
        return program, wid

    def move(self, wid, fx, fy):
        self.desktop.xdotool("windowmove", "--sync", wid, fx, fy)
        wait_for("the move", lambda: self.desktop.frame_position(wid) == (fx, fy), timeout=5)

    def store_files(self):
        folder = os.path.join(self.config, "kelvane")
        if not os.path.isdir(folder):
            return {}
        return {name: os.stat(os.path.join(folder, name)).st_mtime_ns
                for name in os.listdir(folder)}

    # ---- the session bus ----

    def test_no_bus_of_its_own_is_started(self):
        def bus_processes():
            out = subprocess.run(["pgrep", "-x", "dbus-daemon|dbus-launch"], capture_output=True,
                                 text=True).stdout
            return set(out.split())
        # A display of its own: a bus started for a display is found, not started again,
        # by later programs on it.
        desktop = Desktop().start()
        try:
            before = bus_processes()
            program = Program(desktop, EXE, self.config, env=self.env)
            self.programs.append(program)
            desktop.window_named("^Kelvane$", timeout=15)
            wait_for("the docked tray icon", lambda: desktop.windows("^Kelvane tray icon$"))
            time.sleep(1)  # the tray's bus calls run after the window is up
            program.proc.send_signal(signal.SIGTERM)
            self.assertEqual(program.wait_exit(10), 0, program.output())
            # With no bus that answers, none is started: it would outlive the program.
            started = bus_processes() - before
            for pid in started:
                os.kill(int(pid), signal.SIGTERM)
            self.assertEqual(started, set())
        finally:
            desktop.stop()

    # ---- one copy ----

    def test_a_second_start_brings_back_the_window_from_the_tray_and_ends(self):
        first, wid = self.launch()
        wait_for("the docked tray icon", lambda: self.desktop.windows("^Kelvane tray icon$"))
        self.desktop.xdotool("windowminimize", wid)
        wait_for("the window to go to the tray", lambda: not self.desktop.mapped(wid), timeout=5)
        before = self.store_files()
        started = time.monotonic()
        second = self.start()
        self.assertEqual(second.wait_exit(10), 0, second.output())
        self.assertLess(time.monotonic() - started, 5, "the second start took too long")
        wait_for("the window to come back", lambda: self.desktop.mapped(wid), timeout=5)
        self.assertTrue(first.alive())
        self.assertEqual(len(self.desktop.windows("^Kelvane$")), 1)
        self.assertEqual(self.store_files(), before, "the second start wrote to the store")

    def test_two_starts_at_the_same_instant_leave_one(self):
        pair = [self.start(), self.start()]
        ended = wait_for("one of the two to end",
                         lambda: [p for p in pair if not p.alive()], timeout=15)
        self.assertEqual(len(ended), 1, "both ended")
        self.assertEqual(ended[0].proc.returncode, 0, ended[0].output())
        time.sleep(1)
        self.assertEqual(sum(p.alive() for p in pair), 1)
        wait_for("the window", lambda: self.desktop.windows("^Kelvane$"))
        self.assertEqual(len(self.desktop.windows("^Kelvane$")), 1)

    def test_each_display_of_one_user_has_its_own_copy(self):
        first, _ = self.launch()
        with Desktop(tray=None) as other:
            second = Program(other, EXE, self.config, env=self.env)
            self.programs.append(second)
            try:
                other.window_named("^Kelvane$", timeout=15)
            except Timeout:
                self.fail("no window on the second display:\n" + second.output())
            self.assertTrue(first.alive() and second.alive())
            stop_process(second.proc)

    def test_a_copy_killed_outright_does_not_block_the_next(self):
        first, _ = self.launch()
        first.proc.kill()
        first.proc.wait(5)
        started = time.monotonic()
        second, wid = self.launch()
        self.assertLess(time.monotonic() - started, 10)
        self.assertTrue(second.alive())

    # ---- ending ----

    def test_term_int_and_hup_store_the_moved_position_and_exit_0(self):
        for number, sig in enumerate((signal.SIGTERM, signal.SIGINT, signal.SIGHUP)):
            with self.subTest(signal=sig.name):
                program, wid = self.launch()
                position = (150 + 40 * number, 120 + 10 * number)
                self.move(wid, *position)
                program.proc.send_signal(sig)
                self.assertEqual(program.wait_exit(10), 0, program.output())
                self.assertEqual(stored_position(self.config),
                                 {"Left": str(position[0]), "Top": str(position[1])})


class SessionWithBus(Session):
    bus_mode = "bus"


class SessionWithSilentBus(Session):
    bus_mode = "silent bus"


class Faults(ProgramTestCase):
    """Each test has a display of its own, as one of them kills it."""

    def setUp(self):
        super().setUp()
        if not EXE or not os.path.exists(EXE):
            self.skipTest("KELVANE_EXE does not name the built program")
        self.desktop = Desktop().start()
        self.runtime = tempfile.mkdtemp(prefix="kelvane-runtime-")

    def tearDown(self):
        super().tearDown()
        self.desktop.stop()
        subprocess.run(["rm", "-rf", self.runtime])

    def launch_and_move(self, position, exe=EXE, **env):
        env = dict({"XDG_RUNTIME_DIR": self.runtime, "DBUS_SESSION_BUS_ADDRESS": ""}, **env)
        program = Program(self.desktop, exe, self.config, env=env)
        self.programs.append(program)
        wid = self.desktop.window_named("^Kelvane$", timeout=15)
        wait_for("the window to be mapped", lambda: self.desktop.mapped(wid))
        self.desktop.xdotool("windowmove", "--sync", wid, *position)
        wait_for("the move", lambda: self.desktop.frame_position(wid) == position, timeout=5)
        time.sleep(0.3)  # the program has seen the move
        return program

    def test_the_x_server_dying_ends_the_program_cleanly_with_the_position_stored(self):
        program = self.launch_and_move((230, 170))
        xvfb = self.desktop.procs[0]
        xvfb.terminate()
        xvfb.wait(10)
        status = program.wait_exit(15)
        self.assertGreaterEqual(status, 0, "ended by a signal:\n" + program.output())
        self.assertNotIn("Sanitizer", program.output())
        self.assertEqual(stored_position(self.config), {"Left": "230", "Top": "170"})

    def test_a_provider_calling_exit_ends_the_program_without_a_crash(self):
        if not os.path.exists(os.path.join(EXITING_PROVIDER, "librsrc32.so")):
            self.skipTest("the exiting test provider is not built")
        flag = os.path.join(self.runtime, "exit-now")
        # A copy of the program with the exiting provider beside it, where it is looked
        # for first (the build folder holds the real provider beside build/kelvane).
        prefix = tempfile.mkdtemp(prefix="kelvane-exiting-")
        self.addCleanup(shutil.rmtree, prefix, True)
        exe = os.path.join(prefix, "kelvane")
        shutil.copy2(EXE, exe)
        shutil.copy2(os.path.join(EXITING_PROVIDER, "librsrc32.so"), prefix)
        program = self.launch_and_move((260, 140), exe=exe, KELVANE_TEST_EXIT_FLAG=flag)
        open(flag, "w").close()
        status = program.wait_exit(10)
        self.assertEqual(status, 7, "not the provider's exit status:\n" + program.output())
        self.assertNotIn("Sanitizer", program.output())
        self.assertEqual(stored_position(self.config), {"Left": "260", "Top": "140"})


if __name__ == "__main__":
    unittest.main()
