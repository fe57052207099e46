"""The client on X11 desktops whose work area is smaller than its windows were designed for:
openbox with a tint2 panel along the bottom, on a 1920 x 1080 screen at twice the pixel
density (GDK_SCALE=2, 960 x 540 for GTK) and on a 1024 x 600 one. The login window keeps its
size and look with its page and buttons on the screen; the game window stays inside the work
area, its title bar on the screen, after the hand-over and when filled and restored."""

import os
import re
import unittest

from desktop import REPO, x11
from desktop.client import Client
from desktop.display import Display
from desktop.session_bus import SessionBus
from desktop.site import OperatorSite
from desktop.wait import wait_until
from desktop.window_manager import WindowManagerDesktop

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
GAME = "http://s7.game.vesharaweb.test/play?client=pc"
# (width, height) of the screen and GDK's scale.
SCREENS = [((1920, 1080), 2), ((1024, 600), 1)]
LOGIN_SIZE = (1135, 737)
# In the login window's own pixels: what the player must reach.
LOGIN_PARTS = {"page": (222, 146, 765, 395), "close button": (995, 145, 13, 13),
               "minimise button": (970, 135, 15, 2)}
TITLE_BAR_HEIGHT = 30


def geometry(window):
    return (window["x"], window["y"], window["width"], window["height"])


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


class SmallScreenTest(unittest.TestCase):
    def test_the_windows_fit_the_work_area(self):
        for screen, scale in SCREENS:
            with self.subTest(screen=screen, scale=scale):
                self.desktop_of(screen, scale)

    def desktop_of(self, screen, scale):
        with Display(*screen) as display, WindowManagerDesktop(display) as desktop, \
                SessionBus() as bus, OperatorSite(auto_ms=3000, handover=GAME) as site, \
                Client(CLIENT, site, display, env={
                    "GDK_SCALE": str(scale), "GTK_IM_MODULE": "gtk-im-context-simple",
                    "DBUS_SESSION_BUS_ADDRESS": bus.address, "NO_AT_BRIDGE": "1"}) as client:
            self.display, self.desktop, self.client = display, desktop, client
            work_area = desktop.work_area()
            self.assertLess(work_area[3], LOGIN_SIZE[1] * scale)

            login = self.wait_for(self.window, "the login window")
            with self.subTest(window="login"):
                self.assertEqual((login["width"], login["height"]),
                                 (LOGIN_SIZE[0] * scale, LOGIN_SIZE[1] * scale))
                for name, (x, y, w, h) in LOGIN_PARTS.items():
                    part = (login["x"] + x * scale, login["y"] + y * scale, w * scale, h * scale)
                    self.assertTrue(inside(part, work_area),
                                    "the login window's %s at %r, the work area %r"
                                    % (name, part, work_area))

            self.wait_for(lambda: site.reports("game"), "the game page")

            def centred(w):
                """Centred in the work area, but for the pixel the halving drops."""
                return all(abs(w[p] * 2 + w[extent] - work_area[i] * 2 - work_area[i + 2]) <= scale
                           for i, (p, extent) in enumerate((("x", "width"), ("y", "height"))))

            game = self.game_where(work_area, centred, "after the hand-over")
            self.double_click_title_bar(game, scale)
            game = self.game_where(work_area, lambda w: geometry(w) == work_area, "filled")
            self.double_click_title_bar(game, scale)
            self.game_where(work_area, lambda w: centred(w) and geometry(w) != work_area,
                            "restored")

            self.assertIsNone(client.returncode, client.describe())
            self.assertEqual(self.criticals(), [])

    def window(self):
        """The client's only mapped window, if it has one."""
        icons = self.desktop.tray_icons(self.client.pid)
        mapped = [w for w in x11.windows(self.display, self.client.pid) if w["id"] not in icons]
        return mapped[0] if len(mapped) == 1 else None

    def wait_for(self, predicate, message, timeout=30):
        return wait_until(predicate, timeout, message=message + "\n" + self.client.describe())

    def game_where(self, work_area, wanted, when):
        """The game window once it lies in the work area, its title bar on the screen, as
        wanted."""
        seen = []

        def placed():
            seen.append(self.window())
            return seen[-1] if seen[-1] and inside(geometry(seen[-1]), work_area) \
                and wanted(seen[-1]) else None
        try:
            return wait_until(placed, 10)
        except AssertionError:
            pass
        self.fail("the game window %s: %r, the work area %r\n%s"
                  % (when, seen[-1], work_area, self.client.describe()))

    def double_click_title_bar(self, game, scale):
        x11.xdotool(self.display, "mousemove", game["x"] + game["width"] // 3,
                    game["y"] + TITLE_BAR_HEIGHT * scale // 2)
        x11.xdotool(self.display, "click", "--repeat", 2, "--delay", 80, 1)

    def criticals(self):
        """GLib's programming errors on stderr, less the one of GTK's XEmbed tray icon."""
        return [line for line in self.client.stderr_text().splitlines()
                if re.search(r"-(CRITICAL|WARNING) \*\*", line)
                and "gdk_window_thaw_toplevel_updates" not in line]


if __name__ == "__main__":
    unittest.main()
