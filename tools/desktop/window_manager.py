"""An X11 desktop as players have one on an X display: a window manager (openbox) and a panel
(tint2) along the bottom that reserves its height (the work area is smaller than the screen)
and offers an XEmbed system tray, but no StatusNotifier host."""

import os
import subprocess
import tempfile

from desktop.display import display_name
from desktop.processes import orphan_guard, stop
from desktop.wait import wait_until

PANEL_HEIGHT = 30

TINT2RC = """panel_items = TS
panel_size = 100%% %d
panel_position = bottom center horizontal
panel_layer = top
strut_policy = follow_size
systray_padding = 2 4 2
systray_icon_size = 22
""" % PANEL_HEIGHT


class WindowManagerDesktop:
    """openbox and tint2 on display, until the context ends; without panel, openbox alone (a
    desktop with no tray of any kind)."""

    def __init__(self, display, timeout=15.0, panel=True):
        self.display = display_name(display)
        self.timeout = timeout
        self.panel = panel
        self.procs = []
        self.tmp = None

    def __enter__(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="desktop-")
        config = os.path.join(self.tmp.name, "tint2rc")
        with open(config, "w", encoding="utf-8") as f:
            f.write(TINT2RC)
        env = dict(os.environ, DISPLAY=self.display)
        commands = [["openbox", "--sm-disable"]] + ([["tint2", "-c", config]] if self.panel else [])
        for command in commands:
            self.procs.append(subprocess.Popen(orphan_guard() + command, env=env,
                                               stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        if self.panel:
            wait_until(lambda: self.work_area() and self.work_area()[3] < self.screen()[1],
                       self.timeout, message="the panel's strut in the work area")
        else:
            wait_until(self.work_area, self.timeout, message="the window manager's work area")
        return self

    def __exit__(self, *exc):
        for proc in reversed(self.procs):
            stop(proc)
        self.procs = []
        if self.tmp:
            self.tmp.cleanup()
            self.tmp = None

    def _root_property(self, name):
        done = subprocess.run(["xprop", "-root", name], capture_output=True, text=True,
                              timeout=10, env=dict(os.environ, DISPLAY=self.display))
        if done.returncode or "=" not in done.stdout:
            return None
        return [int(v) for v in done.stdout.split("=", 1)[1].replace(",", " ").split()]

    def work_area(self):
        """_NET_WORKAREA of the first desktop: (x, y, width, height), or None."""
        values = self._root_property("_NET_WORKAREA")
        return tuple(values[:4]) if values and len(values) >= 4 else None

    def screen(self):
        values = self._root_property("_NET_DESKTOP_GEOMETRY")
        return tuple(values[:2]) if values else (0, 0)

    def tray_icons(self, pid):
        """Windows of process pid that the panel's tray has embedded."""
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True,
                              timeout=10, env=dict(os.environ, DISPLAY=self.display)).stdout
        icons = []
        inside_panel = None
        for line in tree.splitlines():
            depth = len(line) - len(line.lstrip())
            if '"tint2"' in line:
                inside_panel = depth
                continue
            if inside_panel is not None and depth <= inside_panel:
                inside_panel = None
            if inside_panel is not None and '("vesharaweb"' in line:
                icons.append(int(line.split()[0], 16))
        return [w for w in icons if window_pid(self.display, w) == pid]


def window_pid(display, window_id):
    done = subprocess.run(["xprop", "-id", str(window_id), "_NET_WM_PID"], capture_output=True,
                          text=True, timeout=10, env=dict(os.environ, DISPLAY=display))
    value = done.stdout.split("=", 1)[1].strip() if "=" in done.stdout else ""
    return int(value) if value.isdigit() else None
