"""The client on a Wayland session (sway, headless, with Xwayland), as GTK runs it whenever
WAYLAND_DISPLAY is set: the login window's surround shows the desktop and the compositor draws
no frame around it, the game window has one title bar (ours), F9 hides it to the tray and the
tray's menu brings it back, with no GTK criticals; and through Xwayland the login window's
surround shows the desktop too. Skipped (77) without sway, grim or wtype."""

import os
import subprocess
import time
import unittest

from desktop import REPO, main_unless_missing
from desktop.session_bus import TrayItem
from desktop.session_client import session_file, start_client, stop_client
from desktop.site import OperatorSite
from desktop.user_session import UserBus
from desktop.wait import wait_until
from desktop.wayland import SwayDesktop

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
GAME = "http://s7.game.vesharaweb.test/play?client=pc&fullscreen=1&engine=phaser"
SCREEN = (1920, 1080)
LOGIN_SIZE = (1135, 737)
BACKGROUND = (0x20, 0x40, 0x60)
TOOLS = ("sway", "grim", "wtype", "Xwayland", "dbus-run-session")

def pixel(path, x, y):
    rgb = subprocess.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "rgb:-"],
                         capture_output=True, check=True, timeout=30).stdout
    return tuple(rgb[:3])


class WaylandTest(unittest.TestCase):
    def setUp(self):
        self.desktop = self.enter(SwayDesktop())
        self.site = self.enter(OperatorSite(auto_ms=4000, handover=GAME))

    def enter(self, context):
        entered = context.__enter__()
        self.addCleanup(context.__exit__, None, None, None)
        return entered

    def start_client(self, name, env):
        proc, stderr = start_client(self.desktop, CLIENT, name,
                                    dict(env, http_proxy=self.site.proxy))
        self.addCleanup(stderr.close)
        self.addCleanup(stop_client, proc)
        return proc, stderr

    def window(self, size=None, border=None):
        """The client's only window, if it has one (of that size and border, if given)."""
        found = self.desktop.windows()
        if len(found) != 1:
            return None
        rect = found[0]["rect"]
        if size not in (None, (rect["width"], rect["height"])):
            return None
        return found[0] if border in (None, found[0]["border"]) else None

    def assert_surround_is_the_desktop(self, login):
        shot = self.desktop.screenshot("login.png")
        rect = login["rect"]
        # The artwork's outline is rounded: the window's corner is surround.
        self.assertEqual(pixel(shot, rect["x"] + 3, rect["y"] + 3), BACKGROUND)
        self.assertNotEqual(pixel(shot, rect["x"] + 400, rect["y"] + 200), BACKGROUND)

    def assert_fullscreen_in_and_out(self, game):
        """The game's fullscreen (its key f) covers the output, the game's canvas with it, and
        Esc ends it."""
        rect = game["rect"]
        self.desktop.msg('[app_id="vesharaweb"] focus')
        self.desktop.keys("f")
        wait_until(lambda: (lambda w: w and w.get("fullscreen_mode") == 1)(self.window()), 10,
                   message="the game window covering the output")
        wait_until(lambda: any((r["innerWidth"], r["innerHeight"]) == SCREEN and r["full"]
                               for r in self.site.reports("fullscreen")), 10,
                   message="the game's page over the whole output")
        wait_until(lambda: (lambda r: (r["canvasWidth"], r["canvasHeight"]) == SCREEN)(
            self.site.reports("engine")[-1]), 10, message="the game's canvas over the output")
        self.desktop.keys("Escape")
        wait_until(lambda: (lambda w: w and w.get("fullscreen_mode") == 0 and
                            w["rect"]["width"] == rect["width"])(self.window()), 10,
                   message="the game window back at its size")

    def test_native_wayland_and_xwayland(self):
        proc, stderr = self.start_client("native", {})
        # "csd": the window draws its own frame, and the compositor none.
        login = wait_until(lambda: self.window(LOGIN_SIZE, "csd"), 30,
                           message="the login window, framed by itself")
        self.assert_surround_is_the_desktop(login)

        wait_until(lambda: self.site.reports("engine"), 30, message="the game's first frame")
        game = wait_until(lambda: (lambda w: w if w and w["rect"]["width"] != LOGIN_SIZE[0]
                                   else None)(self.window(border="csd")), 10, message="the game window, with our title bar alone")
        self.assert_fullscreen_in_and_out(game)

        bus = UserBus(self.desktop, session_file(self.desktop, "native", "bus"))
        # The panel has the tray item before the player reaches for F9.
        item = wait_until(bus.registered_items, 10, message="the tray item")[0]
        # Keys go to the window with the focus, which a player gives it by a click. The
        # compositor may drop the first key of a new virtual keyboard: F9 is pressed again
        # while the window still shows (a hidden window takes no keys).
        self.desktop.msg('[app_id="vesharaweb"] focus')

        def hidden_by_f9():
            if self.desktop.windows():
                self.desktop.keys("F9")
                time.sleep(1)
            return not self.desktop.windows()
        wait_until(hidden_by_f9, 10, message="the game window hidden by F9")
        tray = TrayItem(bus, item.split("/", 1)[0], "vesharaweb")
        self.assertEqual(tray.status(), "Active")
        tray.choose("打开")
        wait_until(self.window, 10, message="the game window back")
        self.assertIsNone(proc.poll())
        stderr.seek(0)
        self.assertNotRegex(stderr.read().decode("utf-8", "replace"), r"-(CRITICAL|WARNING) \*\*")
        stop_client(proc)
        wait_until(lambda: not self.desktop.windows(), 10, message="the client gone")

        self.start_client("xwayland", {"GDK_BACKEND": "x11", "DISPLAY": self.desktop.x_display})
        login = wait_until(lambda: self.window(LOGIN_SIZE), 30, message="the login window (X11)")
        self.assert_surround_is_the_desktop(login)


if __name__ == "__main__":
    main_unless_missing(TOOLS)
