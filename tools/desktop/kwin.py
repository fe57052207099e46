"""A KDE Plasma desktop without a screen: KWin 5.27 (kwin_wayland with its virtual backend and
Xwayland) as the user nobody, a desktop window of one colour for a background, and what a test
needs of it: the windows KWin manages (a KWin script), screenshots (ScreenShot2) and pointer
and keys (KWin's fake input protocol, through a small client built here with wayland-scanner).
There is no panel: a StatusNotifier watcher on the client's bus stands in for plasmashell's."""

import json
import os
import shutil
import subprocess
import uuid

from desktop.processes import stop
from desktop.wait import wait_until
from desktop.user_session import UserSession

HERE = os.path.dirname(os.path.abspath(__file__))
PROTOCOL = "/usr/share/plasma-wayland-protocols/fake-input.xml"
BACKGROUND = "#204060"
SOCKET = "kwin-test"
SCREENSHOT_INTERFACE = "org.kde.KWin.ScreenShot2"

# What a test asks of a window, for each window KWin manages but the desktop.
WINDOWS_SCRIPT = """var found = workspace.clientList().filter(function (w) {
    return !w.desktopWindow;
}).map(function (w) {
    var g = w.frameGeometry;
    return {caption: w.caption, x: g.x, y: g.y, width: g.width, height: g.height,
            minimized: w.minimized, modal: w.modal,
            transient: w.transient, skipTaskbar: w.skipTaskbar, active: w.active,
            transientFor: w.transientFor ? w.transientFor.caption : null,
            x11: !!w.windowId && w.windowId > 0, pid: w.pid};
});
print(ANSWER + JSON.stringify(found));
"""

WINDOW_ACTION = """workspace.clientList().forEach(function (w) {
    if (w.caption == %s) { %s; }
});
print(ANSWER + "done");
"""

# The screenshot program must be one KWin knows (see kwin_screenshot.py): KWin takes the first
# entry whose program is the caller's, and the system's interpreter has an entry of its own.
SCREENSHOT_ENTRY = """[Desktop Entry]
Type=Application
Name=Test screenshots
Exec=%s
NoDisplay=true
X-KDE-DBUS-Restricted-Interfaces=%s
"""

# Linux input codes.
BUTTON_LEFT = 0x110
KEYS = {"Escape": 1, "Return": 28, "f": 33, "F9": 67, "Down": 108, "Tab": 15}


class KWinDesktop(UserSession):
    """kwin_wayland headless, as the desktop's user, in a folder of that user's, with its
    session bus. .wayland_display and .x_display reach it."""

    def __init__(self, width=1920, height=1080, timeout=30.0):
        super().__init__("kwin-")
        self.size = (width, height)
        self.timeout = timeout
        self.proc = None
        self.bus_proc = None
        self.background = None
        self.bus_address = None

    def __enter__(self):
        self.make_folders()
        for folder in ("home", "data/applications", "config", "cache"):
            os.makedirs(self.path(folder))
        self.write_screenshot_entry()
        # The packaged binary carries a file capability that a container may not grant.
        shutil.copy("/usr/bin/kwin_wayland", self.path("kwin_wayland"))
        shutil.copy(os.path.realpath("/usr/bin/python3"), self.path("screenshot-python"))
        for name in ("kwin_screenshot.py", "desktop_background.py"):
            shutil.copy(os.path.join(HERE, name), self.path(name))
        self.build_fake_input()
        self.own(self.tmp)
        self.log = open(self.path("kwin.log"), "wb")
        try:
            self.start()
        except (AssertionError, RuntimeError):
            self.__exit__()
            raise
        return self

    def start(self):
        self.bus_proc, self.bus_address = self.start_bus()
        code, out = self.run(["kbuildsycoca5", "--noincremental"])
        if code:
            raise RuntimeError("kbuildsycoca5 failed: %r" % out)
        self.proc = self.popen(
            [self.path("kwin_wayland"), "--virtual", "--width", str(self.size[0]), "--height",
             str(self.size[1]), "--xwayland", "--socket", SOCKET, "--no-lockscreen",
             "--no-global-shortcuts", "--no-kactivities"],
            env={"KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1"},
            stdout=self.log, stderr=subprocess.STDOUT)
        wait_until(lambda: self.proc.poll() is None and os.path.exists(self.path("run/" + SOCKET))
                   and self.scripting_ready(), self.timeout, message="KWin")
        self.wayland_display = SOCKET
        self.x_display = wait_until(self.xwayland_display, self.timeout,
                                    message="KWin's Xwayland")
        self.background = self.popen(
            ["/usr/bin/python3", self.path("desktop_background.py"), str(self.size[0]),
             str(self.size[1]), BACKGROUND], env={"GDK_BACKEND": "x11", "DISPLAY": self.x_display},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.pixel_at(5, 5) == rgb(BACKGROUND), self.timeout,
                   message="the desktop's background")

    def __exit__(self, *exc):
        for name in ("background", "proc", "bus_proc"):
            proc = getattr(self, name)
            if proc:
                stop(proc)
                if proc.stdout:
                    proc.stdout.close()
                setattr(self, name, None)
        if self.tmp:
            self.log.close()
            self.remove_folders()

    def environment(self, extra=None):
        env = super().environment({
            "HOME": self.path("home"), "XDG_DATA_HOME": self.path("data"),
            "XDG_CONFIG_HOME": self.path("config"), "XDG_CACHE_HOME": self.path("cache"),
            "XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
            "XDG_SESSION_TYPE": "wayland", "DBUS_SESSION_BUS_ADDRESS": self.bus_address or ""})
        env.update(extra or {})
        return env

    def write_screenshot_entry(self):
        with open(self.path("data/applications/test-screenshots.desktop"), "w",
                  encoding="utf-8") as f:
            f.write(SCREENSHOT_ENTRY % (self.path("screenshot-python"), SCREENSHOT_INTERFACE))

    def build_fake_input(self):
        header = self.path("fake-input-client-protocol.h")
        code = self.path("fake-input-protocol.c")
        subprocess.run(["wayland-scanner", "client-header", PROTOCOL, header], check=True)
        subprocess.run(["wayland-scanner", "private-code", PROTOCOL, code], check=True)
        subprocess.run(["cc", "-O2", "-I", self.tmp, "-o", self.path("fake_input"),
                        os.path.join(HERE, "kwin_fake_input.c"), code, "-lwayland-client"],
                       check=True)

    def xwayland_display(self):
        """The display of the Xwayland KWin started, from its command line."""
        for pid in os.listdir("/proc"):
            try:
                with open("/proc/%s/stat" % pid, encoding="utf-8") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    args = f.read().decode().split("\0")
            except (OSError, ValueError, IndexError):
                continue
            if parent == self.proc.pid and os.path.basename(args[0]) == "Xwayland":
                return next((a for a in args[1:] if a.startswith(":")), None)
        return None

    def qdbus(self, path, method, *args):
        code, out = self.run(["gdbus", "call", "--session", "--dest", "org.kde.KWin",
                              "--object-path", path, "--method", method, "--", *map(str, args)])
        if code:
            raise RuntimeError("%s failed" % method)
        return out.decode().strip()

    def scripting_ready(self):
        try:
            self.qdbus("/Scripting", "org.freedesktop.DBus.Peer.Ping")
            return True
        except (RuntimeError, subprocess.TimeoutExpired):
            return False

    def windows(self):
        """The windows KWin manages but the desktop: caption, frame geometry (a frame of
        KWin's included), minimized, modal, transient, transientFor (its caption), skipTaskbar, active, x11."""
        return json.loads(self.script(WINDOWS_SCRIPT))

    def with_window(self, caption, action):
        """Runs a script's action (JavaScript on w) on the window with that caption."""
        self.script(WINDOW_ACTION % (json.dumps(caption), action))

    def script(self, body):
        """Runs a KWin script whose body prints its answer with print(ANSWER + text); that
        text."""
        token = uuid.uuid4().hex
        path = self.path("script-%s.js" % token)
        with open(path, "w", encoding="utf-8") as f:
            f.write("var ANSWER = %s;\n%s" % (json.dumps(token + " "), body))
        self.own(path)
        try:
            self.qdbus("/Scripting", "org.kde.kwin.Scripting.loadScript", path, token)
            self.qdbus("/Scripting", "org.kde.kwin.Scripting.start")
            return wait_until(lambda: self.printed(token), 10, interval=0.05,
                              message="KWin's script")
        finally:
            self.qdbus("/Scripting", "org.kde.kwin.Scripting.unloadScript", token)
            os.remove(path)

    def printed(self, token):
        with open(self.path("kwin.log"), "rb") as f:
            for line in f.read().decode("utf-8", "replace").splitlines():
                if token + " " in line:
                    return line.split(token + " ", 1)[1]
        return None

    def screenshot(self, x, y, width, height):
        """A Screenshot of that area of the screen."""
        out = self.path("shot-%s.raw" % uuid.uuid4().hex)
        proc = self.popen([self.path("screenshot-python"), self.path("kwin_screenshot.py"), str(x), str(y),
                           str(width), str(height), out],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        printed, error = proc.communicate(timeout=30)
        if proc.returncode:
            raise RuntimeError("ScreenShot2 failed: %s" % error.decode(errors="replace")[-300:])
        w, h, stride = map(int, printed.split())
        with open(out, "rb") as f:
            shot = Screenshot(x, y, w, h, stride, f.read())
        os.remove(out)
        return shot

    def pixel_at(self, x, y):
        return self.screenshot(x, y, 1, 1).pixel(x, y)

    def input(self, *steps):
        """Pointer and key steps for the fake input client (see kwin_fake_input.c)."""
        code, _ = self.run([self.path("fake_input"), *steps])
        if code:
            raise RuntimeError("fake input failed")

    def click(self, x, y, count=1):
        steps = ["move:%d,%d" % (x, y), "wait:100"]
        for _ in range(count):
            steps += ["button:%d,1" % BUTTON_LEFT, "button:%d,0" % BUTTON_LEFT, "wait:80"]
        self.input(*steps)

    def keys(self, *names):
        steps = []
        for name in names:
            steps += ["key:%d,1" % KEYS[name], "key:%d,0" % KEYS[name], "wait:150"]
        self.input(*steps)

    def drag(self, start, end, button_held_ms=150):
        """A left-button drag from start to end (screen points), in small steps."""
        steps = ["move:%d,%d" % start, "wait:100", "button:%d,1" % BUTTON_LEFT,
                 "wait:%d" % button_held_ms]
        for i in range(1, 11):
            steps += ["move:%d,%d" % (start[0] + (end[0] - start[0]) * i // 10,
                                      start[1] + (end[1] - start[1]) * i // 10), "wait:30"]
        steps += ["wait:100", "button:%d,0" % BUTTON_LEFT, "wait:100"]
        self.input(*steps)


class Screenshot:
    def __init__(self, x, y, width, height, stride, data):
        self.origin = (x, y)
        self.size = (width, height)
        self.stride = stride
        self.data = data

    def pixel(self, x, y):
        """The colour at a screen point, as (r, g, b)."""
        offset = (y - self.origin[1]) * self.stride + (x - self.origin[0]) * 4
        b, g, r = self.data[offset:offset + 3]
        return (r, g, b)


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
