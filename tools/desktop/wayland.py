"""A Wayland desktop: sway with its headless backend and Xwayland, on which the client runs as
on a player's Wayland session. sway refuses to run as root; then it and everything that talks
to it run as the unprivileged user nobody, in a folder of that user's."""

import json
import os
import subprocess

from desktop.processes import stop
from desktop.user_session import UserSession
from desktop.wait import wait_until

# Floating, as on GNOME or KDE: sway's tiling layout frames and sizes every window itself.
SWAY_CONFIG = """xwayland enable
output HEADLESS-1 resolution %dx%d
output * background #204060 solid_color
for_window [app_id="vesharaweb"] floating enable
for_window [class="VesharaWEB"] floating enable
"""
X_SOCKETS = "/tmp/.X11-unix"


def x_sockets():
    """Each X server socket's name and when it was made. A display whose server died without
    tidying up is taken again by the next server, with a socket of its own under the old name
    (whose inode number the file system may well give out again)."""
    sockets = {}
    if os.path.isdir(X_SOCKETS):
        for name in os.listdir(X_SOCKETS):
            try:
                made = os.stat(os.path.join(X_SOCKETS, name))
            except FileNotFoundError:
                continue
            sockets[name] = (made.st_ino, made.st_ctime_ns)
    return sockets


class SwayDesktop(UserSession):
    def __init__(self, width=1920, height=1080, timeout=20.0):
        super().__init__("sway-")
        self.size = (width, height)
        self.timeout = timeout
        self.proc = None

    def __enter__(self):
        self.make_folders()
        config = self.path("sway.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(SWAY_CONFIG % self.size)
        sockets = x_sockets()
        self.log = open(self.path("sway.log"), "wb")
        self.proc = self.popen(["sway", "-c", config], env={
            "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"},
            stdout=self.log, stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: self.proc.poll() is None and self.socket() and self.msg("-t",
                       "get_version"), self.timeout, message="sway")
            self.wayland_display = next(n for n in sorted(os.listdir(self.runtime))
                                        if n.startswith("wayland-") and "." not in n)
            # Xwayland's display: the socket sway made for it.
            self.x_display = ":" + wait_until(lambda: next(
                (n[1:] for n, made in x_sockets().items() if sockets.get(n) != made), None),
                self.timeout, message="Xwayland's socket")
        except AssertionError:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if self.proc:
            stop(self.proc)
            self.proc = None
        if self.tmp:
            self.log.close()
            self.remove_folders()

    def socket(self):
        names = [n for n in os.listdir(self.runtime) if n.startswith("sway-ipc.")]
        return os.path.join(self.runtime, names[0]) if names else None

    def msg(self, *args):
        """swaymsg's JSON answer, or None when it fails."""
        code, out = self.run(["swaymsg", "--raw", *args], env={"SWAYSOCK": self.socket() or ""})
        return json.loads(out) if code == 0 else None

    def windows(self):
        """The application windows sway manages: name, app_id or X class, rect, border."""
        found = []

        def walk(node):
            if node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.msg("-t", "get_tree") or {})
        return found

    def screenshot(self, name):
        """The whole output as a PNG file (grim), in the user's runtime folder; its path."""
        path = os.path.join(self.runtime, name)
        code, _ = self.run(["grim", path])
        if code:
            raise RuntimeError("grim failed")
        return path

    def keys(self, *names):
        """Key presses through a virtual keyboard of the compositor's (wtype). Each one comes
        with a keymap of its own: the keys wait until the client can have read it."""
        command = ["wtype", "-s", "300"]
        for name in names:
            command += ["-k", name]
        self.run(command)
