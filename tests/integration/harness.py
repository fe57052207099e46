"""Helpers for integration tests and the demo: an X display, the local
operator site, the client process, X window inspection, and a private session
bus through which the client's tray icon is reached.

Every wait is bounded. Processes started here get SIGTERM if the thread that
started them dies (setpriv --pdeathsig), so a killed test run leaves no Xvfb
or site behind; start them from the main thread (or one that outlives them).
"""

import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SITE_SCRIPT = REPO / "tools" / "operator_site.py"


def wait_until(predicate, timeout, interval=0.1, message=None):
    """Poll predicate until it returns something truthy and return that.

    Exceptions from the predicate count as "not yet" (windows vanish, servers
    are still starting) but the last one is shown if time runs out.
    """
    deadline = time.monotonic() + timeout
    last, error = None, None
    while True:
        try:
            last, error = predicate(), None
            if last:
                return last
        except Exception as e:  # noqa: BLE001 - reported below
            error = e
        if time.monotonic() >= deadline:
            what = message or getattr(predicate, "__name__", repr(predicate))
            detail = "last error: %r" % (error,) if error else "last value: %r" % (last,)
            raise AssertionError("timed out after %.1fs waiting for %s; %s" % (timeout, what, detail))
        time.sleep(interval)


def _orphan_guard():
    # pdeathsig follows the forking thread, which is why the module docstring
    # asks for long-lived threads.
    return ["setpriv", "--pdeathsig", "TERM"] if shutil.which("setpriv") else []


def _stop(proc, grace=5.0):
    """SIGTERM, then SIGKILL after grace seconds. Returns the exit code."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(grace)
    return proc.returncode


def _display_name(display):
    return display.name if hasattr(display, "name") else str(display)


class Display:
    """The X display to run on: $DISPLAY, or a private Xvfb when there is none
    (or FORCE_XVFB is set)."""

    def __init__(self, width=1920, height=1080, depth=24, timeout=15.0):
        self.size = "%dx%dx%d" % (width, height, depth)
        self.timeout = timeout
        self.name = None
        self.proc = None
        self._log = None

    def __enter__(self):
        if os.environ.get("DISPLAY") and not os.environ.get("FORCE_XVFB"):
            self.name = os.environ["DISPLAY"]
            return self
        self._log = tempfile.TemporaryFile()
        # Another Xvfb may take the same number between probe and start; ours
        # then exits at once and the next free number is tried, a few times.
        for _, number in zip(range(5), self._free_numbers()):
            if self._start(number):
                return self
        log = self._read_log()
        self._log.close()
        raise RuntimeError("could not start Xvfb; last output:\n" + log)

    def __exit__(self, *exc):
        if self.proc:
            _stop(self.proc)
            self.proc = None
        if self._log:
            self._log.close()
            self._log = None

    @staticmethod
    def _free_numbers(first=90, last=200):
        for n in range(first, last):
            if not (os.path.exists("/tmp/.X%d-lock" % n) or
                    os.path.exists("/tmp/.X11-unix/X%d" % n)):
                yield n

    # -noreset: an X server resets when its last client leaves, and a client that connects
    # meanwhile cannot open the display; tests start clients one after another.
    def _start(self, number):
        name = ":%d" % number
        self.proc = subprocess.Popen(
            _orphan_guard() + ["Xvfb", name, "-screen", "0", self.size, "-nolisten", "tcp",
                               "-noreset"],
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline and self.proc.poll() is None:
            probe = subprocess.run(["xdpyinfo", "-display", name], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, timeout=10)
            # A server that is not ours may answer on that number; ours then
            # exits (lock or socket taken), which poll() notices.
            if probe.returncode == 0 and self.proc.poll() is None:
                self.name = name
                return True
            time.sleep(0.1)
        _stop(self.proc)
        self.proc = None
        return False

    def _read_log(self):
        self._log.seek(0)
        return self._log.read()[-4000:].decode("utf-8", "replace")


class OperatorSite:
    """tools/operator_site.py on a free loopback port, with its log in a
    temp dir. Point the client at .proxy."""

    def __init__(self, auto_ms=None, handover=None, timeout=10.0, login_delay_ms=None,
                 before_unload=False, login_answer=None, game_answer=None, port=None,
                 game_delay_ms=None):
        """port: listen there (as given by free_port()), so a client can be pointed at the
        site before it is up; default a free one."""
        self.auto_ms = auto_ms
        self.handover = handover
        self.login_delay_ms = login_delay_ms
        self.game_delay_ms = game_delay_ms
        self.before_unload = before_unload
        self.answers = {"login": login_answer, "game": game_answer}
        self.timeout = timeout
        self.port = port
        self.proc = None
        self.tmp = None
        self.log_path = None
        self._opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))

    @property
    def proxy(self):
        return "http://127.0.0.1:%d" % self.port

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="operator-site-")
        self.log_path = os.path.join(self.tmp, "site.jsonl")
        cmd = [sys.executable, str(SITE_SCRIPT), "--port", str(self.port or 0),
               "--log", self.log_path, "--watch-parent"]
        if self.auto_ms is not None:
            cmd += ["--auto-ms", str(int(self.auto_ms))]
        if self.handover is not None:
            cmd += ["--handover", self.handover]
        if self.login_delay_ms is not None:
            cmd += ["--login-delay-ms", str(int(self.login_delay_ms))]
        if self.game_delay_ms is not None:
            cmd += ["--game-delay-ms", str(int(self.game_delay_ms))]
        if self.before_unload:
            cmd += ["--before-unload"]
        for kind, answer in self.answers.items():
            if answer is not None:
                cmd += ["--%s-answer" % kind, answer]
        self._stderr = open(os.path.join(self.tmp, "stderr.txt"), "wb")
        self.proc = subprocess.Popen(_orphan_guard() + cmd, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=self._stderr)
        first_line = []
        self._reader = threading.Thread(target=self._read_stdout, args=(first_line,), daemon=True)
        self._reader.start()

        def started():
            if first_line:
                return first_line[0]
            if self.proc.poll() is not None:
                return "(exited with %d)" % self.proc.returncode
            return None
        try:
            line = wait_until(started, self.timeout, 0.05, "the site's PORT line")
            if not line.startswith("PORT "):
                raise RuntimeError("operator site did not start: %s\n%s" % (line, self.stderr_text()))
            self.port = int(line.split()[1])
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _read_stdout(self, first_line):
        # Keep draining so the pipe can never fill up and block the site.
        for raw in self.proc.stdout:
            if not first_line:
                first_line.append(raw.decode("utf-8", "replace").strip())

    def __exit__(self, *exc):
        if self.proc:
            _stop(self.proc)
            self._reader.join(5)  # sees EOF now; closing under it would raise there
            self.proc.stdout.close()
            self._stderr.close()
            self.proc = None
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def stop(self):
        """Stop the server (SIGTERM); returns its exit code. Temp files stay
        until the context exits."""
        return _stop(self.proc)

    def stderr_text(self):
        try:
            with open(os.path.join(self.tmp, "stderr.txt"), encoding="utf-8", errors="replace") as f:
                return f.read()[-4000:]
        except (OSError, TypeError):
            return ""

    def _get(self, path):
        with self._opener.open(self.proxy + path, timeout=5) as resp:
            return resp.status, resp.read()

    def log(self):
        """Every logged request and report so far, oldest first."""
        return json.loads(self._get("/log")[1])

    def reports(self, page=None):
        """The data of each report (parsed JSON), optionally only those whose
        "page" is page ("login", "game", "frame")."""
        out = [e["data"] for e in self.log() if e.get("kind") == "report" and "data" in e]
        if page is not None:
            out = [d for d in out if isinstance(d, dict) and d.get("page") == page]
        return out

    def requests(self, kind=None):
        """Request entries {t, method, host, path, ua, kind}, optionally of one kind."""
        return [e for e in self.log() if "method" in e and (kind is None or e["kind"] == kind)]

    def reset(self):
        self._get("/reset")

    def answer(self, **answers):
        """From now on answer pages of each kind given ("login", "game") so (see the site)."""
        self._get("/answer?" + urllib.parse.urlencode(answers))


def free_port():
    """A loopback port that nothing listens on just now."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Client:
    """The client executable run against a site on a display, with HOME and
    the XDG dirs in a fresh temp dir so the real user's files are untouched."""

    def __init__(self, executable, site, display, args=(), env=None, home=None, grace=10.0):
        """home: reuse this directory as HOME (kept afterwards), e.g. to
        start the client twice on the same profile; default a fresh one."""
        self.executable = str(executable)
        self.given_home = home
        self.site = site
        self.display = _display_name(display)
        self.args = [str(a) for a in args]
        self.extra_env = dict(env or {})
        self.grace = grace
        self.proc = None
        self.tmp = None
        self._closed = False

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        self.tmp = tempfile.mkdtemp(prefix="client-")
        self.home = str(self.given_home or os.path.join(self.tmp, "home"))
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                     "ALL_PROXY", "NO_PROXY"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display,
            "GDK_BACKEND": "x11",
            "WEBKIT_DISABLE_COMPOSITING_MODE": "1",
            "http_proxy": self.site.proxy,
            "HTTP_PROXY": self.site.proxy,
            "no_proxy": "",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.tmp, "runtime"),
            "LANG": "C.UTF-8",
        })
        env.update(self.extra_env)
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(env[key], exist_ok=True)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.env = env
        self.stdout_path = os.path.join(self.tmp, "stdout.txt")
        self.stderr_path = os.path.join(self.tmp, "stderr.txt")
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            # Own session: the web/network helper processes can be reaped as
            # a group if the client leaves them behind.
            self.proc = subprocess.Popen(
                _orphan_guard() + [self.executable] + self.args, env=env,
                stdin=subprocess.DEVNULL, stdout=out, stderr=err, start_new_session=True)
        return self

    @property
    def pid(self):
        return self.proc.pid

    @property
    def returncode(self):
        return self.proc.poll()

    def wait(self, timeout):
        """Exit code, or None if still running after timeout seconds."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def terminate(self, grace=None):
        """SIGTERM, then SIGKILL after grace seconds; returns the exit code."""
        return _stop(self.proc, self.grace if grace is None else grace)

    def stdout_text(self):
        return self._read(self.stdout_path)

    def stderr_text(self):
        return self._read(self.stderr_path)

    def wait_for_windows(self, timeout):
        """The client's mapped windows once there are any; the failure tells how it fared."""
        try:
            return wait_until(lambda: windows(self.display, self.pid), timeout,
                              message="a window of the client")
        except AssertionError as e:
            raise AssertionError("%s\n%s" % (e, self.describe())) from None

    def describe(self):
        """Exit state and output tails, for assertion messages."""
        return "client %s exit=%r\n--- stdout ---\n%s\n--- stderr ---\n%s" % (
            self.executable, self.returncode, self.stdout_text()[-3000:],
            self.stderr_text()[-3000:])

    @staticmethod
    def _read(path):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def close(self):
        if self.proc and not self._closed:
            self._closed = True
            self.terminate()
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)  # helpers left behind
            except (ProcessLookupError, PermissionError):
                pass
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None


def engine_processes(pid, program):
    """Pids of the descendants of process pid that run program (e.g. "WebKitWebProcess")."""
    parents, programs = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as f:
                # The command name in parentheses may hold spaces: the fields follow the last ")".
                parents[int(entry)] = int(f.read().rsplit(b")", 1)[1].split()[1])
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                programs[int(entry)] = os.path.basename(f.read().split(b"\0")[0]).decode()
        except (OSError, IndexError, ValueError):
            continue  # gone meanwhile

    def descends(p):
        while p in parents and p != pid:
            p = parents[p]
        return p == pid
    return [p for p, name in programs.items() if name == program and p != pid and descends(p)]


def _x(display, *args, timeout=10):
    env = dict(os.environ, DISPLAY=_display_name(display))
    return subprocess.run(list(args), env=env, capture_output=True, timeout=timeout)


def xdotool(display, *args):
    """xdotool's output for args on display; raises when it fails."""
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True, timeout=10,
                          env=dict(os.environ, DISPLAY=_display_name(display))).stdout


def window(display, pid, title):
    """The mapped top-level window of process pid with this title, or None."""
    return next((w for w in windows(display, pid) if w["title"] == title), None)


def windows(display, pid=None):
    """Mapped top-level windows as dicts {id, title, x, y, width, height},
    optionally only those of process pid (by _NET_WM_PID).

    Only windows with WM_CLASS count: that leaves out the root window, GTK's
    1x1 helper windows and window-manager frames, which '.*' also matches.
    Windows that vanish between the search and the queries are skipped.
    """
    # --all: xdotool ORs the conditions by default, so --pid would not filter.
    cmd = ["xdotool", "search", "--all", "--onlyvisible"]
    if pid is not None:
        cmd += ["--pid", str(pid)]
    found = _x(display, *cmd, "--name", ".*")
    result = []
    for wid in found.stdout.decode().split():
        cls = _x(display, "xprop", "-id", wid, "WM_CLASS")
        if cls.returncode or b"=" not in cls.stdout:
            continue
        name = _x(display, "xdotool", "getwindowname", wid)
        geom = _x(display, "xdotool", "getwindowgeometry", "--shell", wid)
        if name.returncode or geom.returncode:
            continue
        shell = dict(line.split("=", 1) for line in geom.stdout.decode().splitlines() if "=" in line)
        try:
            result.append({
                "id": int(wid),
                "title": name.stdout.decode("utf-8", "replace").rstrip("\n"),
                "x": int(shell["X"]), "y": int(shell["Y"]),
                "width": int(shell["WIDTH"]), "height": int(shell["HEIGHT"]),
            })
        except (KeyError, ValueError):
            continue
    return result


def window_class(display, window_id):
    """The class part of the window's WM_CLASS (its instance name comes first)."""
    out = _x(display, "xprop", "-id", str(window_id), "WM_CLASS").stdout.decode()
    names = re.findall(r'"([^"]*)"', out)
    return names[1] if len(names) == 2 else None


def icon_sizes(display, window_id):
    """The (width, height) of each picture in the window's _NET_WM_ICON."""
    out = _x(display, "xprop", "-id", str(window_id), "_NET_WM_ICON").stdout.decode()
    return {(int(w), int(h)) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", out)}


def screenshot(display, window_id, path):
    """Save the window (or the whole screen when window_id is None) to path."""
    target = "root" if window_id is None else str(window_id)
    # import reopens the display from $DISPLAY when given a window id, so
    # -display alone is not enough.
    done = _x(display, "import", "-silent", "-display", _display_name(display),
              "-window", target, str(path), timeout=30)
    if done.returncode:
        raise RuntimeError("import failed: " + done.stderr.decode("utf-8", "replace"))
    return str(path)


class SessionBus:
    """A private D-Bus session bus (dbus-daemon), for the client's tray icon: its status
    notifier item is reached through .address with gdbus, as a panel would. With panel, a
    StatusNotifierWatcher with a host runs on it, as on a desktop that shows tray icons; with
    slow_panel, that host answers the first registration late."""

    def __init__(self, timeout=10.0, panel=False, slow_panel=False):
        self.timeout = timeout
        self.panel = panel or slow_panel
        self.slow_panel = slow_panel
        self.proc = None
        self.watcher = None
        self.address = None

    def __enter__(self):
        self.proc = subprocess.Popen(
            _orphan_guard() + ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.address = self.proc.stdout.readline().decode().strip()
        if not self.address:
            self.__exit__()
            raise RuntimeError("dbus-daemon did not start")
        if self.panel:
            self._start_watcher()
        return self

    def _start_watcher(self):
        # PyGObject comes with the system's Python, which may not be the one running us.
        self.watcher = subprocess.Popen(
            _orphan_guard() + ["/usr/bin/python3",
                               os.path.join(os.path.dirname(__file__),
                                            "status_notifier_watcher.py")]
            + (["--slow-first"] if self.slow_panel else []),
            env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if self.watcher.stdout.readline().decode().strip() != "ready":
            self.__exit__()
            raise RuntimeError("the status notifier watcher did not start")

    def __exit__(self, *exc):
        if self.watcher:
            _stop(self.watcher)
            self.watcher.stdout.close()
            self.watcher = None
        if self.proc:
            _stop(self.proc)
            self.proc.stdout.close()
            self.proc = None

    def gdbus(self, *args):
        """gdbus's answer (GVariant text) on this bus; raises when the call fails."""
        done = subprocess.run(["gdbus", *args], capture_output=True, text=True,
                              timeout=self.timeout,
                              env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address))
        if done.returncode:
            raise RuntimeError("gdbus %s: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout.strip()

    def call(self, dest, path, method, *args):
        return self.gdbus("call", "--session", "--dest", dest, "--object-path", path,
                          "--method", method, "--", *map(str, args))

    def registered_items(self, name):
        """Object paths that connection name has registered with the panel's watcher."""
        answer = self.call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                           "org.freedesktop.DBus.Properties.Get",
                           "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems")
        return [item[len(name):] for item in re.findall(r"'([^']*)'", answer)
                if item.startswith(name + "/")]

    def name_of(self, pid):
        """The unique bus name of the connection that process pid opened, or None."""
        bus = ("org.freedesktop.DBus", "/org/freedesktop/DBus")
        names = re.findall(r"'(:[0-9.]+)'", self.call(*bus, "org.freedesktop.DBus.ListNames"))
        for name in names:
            try:
                owner = self.call(*bus, "org.freedesktop.DBus.GetConnectionUnixProcessID", name)
            except RuntimeError:
                continue  # gone meanwhile
            if re.search(r"\b%d\b" % pid, owner):
                return name
        return None


class TrayItem:
    """The status notifier item that Ayatana AppIndicator exports for indicator id."""

    def __init__(self, bus, name, indicator_id):
        self.bus = bus
        self.name = name
        self.path = "/org/ayatana/NotificationItem/" + indicator_id

    def status(self):
        answer = self.bus.call(self.name, self.path, "org.freedesktop.DBus.Properties.Get",
                               "org.kde.StatusNotifierItem", "Status")
        return re.search(r"'(\w+)'", answer).group(1)

    def secondary_activate(self):
        self.bus.call(self.name, self.path, "org.kde.StatusNotifierItem.SecondaryActivate", 0, 0)

    def menu(self):
        """[(id, label)] of the menu's labelled rows, in order."""
        layout = self.bus.call(self.name, self.path + "/Menu", "com.canonical.dbusmenu.GetLayout",
                               0, -1, "@as []")
        return [(int(i), label) for i, label in
                re.findall(r"<\((\d+), \{[^}]*'label': <'([^']*)'>", layout)]

    def choose(self, label):
        """Clicks the menu row with this label, as a panel does."""
        row = dict((text, i) for i, text in self.menu())[label]
        self.bus.call(self.name, self.path + "/Menu", "com.canonical.dbusmenu.Event",
                      row, "clicked", "<int32 0>", "uint32 0")


def close_window(display, window_id):
    """Asks a window to close (WM_DELETE_WINDOW), as its frame's close box would."""
    import ctypes
    import ctypes.util

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.c_void_p]
    xlib.XFlush.argtypes = xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(_display_name(display).encode())
    if not dpy:
        raise RuntimeError("cannot open display " + _display_name(display))
    try:
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window_id
        event.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(dpy, window_id, 0, 0, ctypes.byref(event))
        xlib.XFlush(dpy)
    finally:
        xlib.XCloseDisplay(dpy)


def cursor_name(display):
    """The name of the cursor the pointer shows now ("e-resize"), as the cursor theme named it
    (XFixes); "" for a cursor without a name, such as the root window's."""
    import ctypes
    import ctypes.util

    class CursorImage(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                    ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                    ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p),
                    ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(_display_name(display).encode())
    if not dpy:
        raise RuntimeError("cannot open display " + _display_name(display))
    try:
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not xfixes.XFixesQueryExtension(dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the display has no XFixes")
        image = xfixes.XFixesGetCursorImage(dpy)
        if not image:
            raise RuntimeError("XFixesGetCursorImage failed")
        try:
            return (image.contents.name or b"").decode()
        finally:
            xlib.XFree(image)
    finally:
        xlib.XCloseDisplay(dpy)
