"""The client on an X11 desktop as players have one: openbox, and a tint2 panel along the
bottom that reserves its height and offers an XEmbed tray but no StatusNotifier host. The login
window where it asks to be, the hand-over to a game window that fills the work area (not the
screen), restored and filled by its title bar, and F9 to the panel's tray and back by the icon's
left click and by its right click's menu."""

import os
import re
import signal
import unittest

from desktop import REPO, x11
from desktop.client import Client, engine_processes
from desktop.display import Display
from desktop.session_bus import SessionBus
from desktop.site import OperatorSite
from desktop.wait import wait_until
from desktop.window_manager import WindowManagerDesktop

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
SCREEN = (1920, 1080)
LOGIN_WINDOW = (360, 125, 1135, 737)
GAME = "http://s7.game.vesharaweb.test/play?client=pc&windowsize=max"
ENGINE_GAME = "http://s7.game.vesharaweb.test/play?client=pc&fullscreen=1&engine=%s"


def geometry(window):
    return (window["x"], window["y"], window["width"], window["height"])


class WindowManagerDesktopTest(unittest.TestCase):
    def setUp(self):
        self.display = self.enter(Display(*SCREEN))
        self.desktop = self.enter(WindowManagerDesktop(self.display))
        self.bus = self.enter(SessionBus())
        self.site = self.enter(OperatorSite(auto_ms=3000, handover=GAME))
        self.client = self.enter(Client(CLIENT, self.site, self.display, env={
            "DBUS_SESSION_BUS_ADDRESS": self.bus.address, "NO_AT_BRIDGE": "1"}))

    def enter(self, context):
        entered = context.__enter__()
        self.addCleanup(context.__exit__, None, None, None)
        return entered

    def windows(self):
        """The client's mapped windows, less its icon in the panel's tray."""
        icons = self.desktop.tray_icons(self.client.pid)
        return [w for w in x11.windows(self.display, self.client.pid) if w["id"] not in icons]

    def window(self):
        """The client's only mapped window, if it has one."""
        mapped = self.windows()
        return mapped[0] if len(mapped) == 1 else None

    def wait_for(self, predicate, message, timeout=30):
        return wait_until(predicate, timeout, message=message + "\n" + self.client.describe())

    def game_at(self, wanted):
        return self.wait_for(lambda: (lambda w: w if w and geometry(w) == wanted else None)(
            self.window()), "the game window at %r" % (wanted,), timeout=10)

    def test_placement_work_area_and_the_xembed_tray(self):
        login = self.wait_for(self.window, "the login window")
        self.assertEqual(geometry(login), LOGIN_WINDOW)

        work_area = self.desktop.work_area()
        self.assertLess(work_area[3], SCREEN[1])
        self.wait_for(lambda: self.site.reports("game"), "the game page")
        game = self.game_at(work_area)

        # A double click on the title bar restores the window, another fills the work area.
        title_bar = (game["x"] + 300, game["y"] + 14)
        x11.xdotool(self.display, "mousemove", *title_bar)
        x11.xdotool(self.display, "click", "--repeat", 2, "--delay", 80, 1)
        restored = self.wait_for(lambda: (lambda w: w if w and geometry(w) != work_area else None)(
            self.window()), "the game window restored", timeout=10)
        # Centred on the work area.
        self.assertEqual(restored["x"] * 2 + restored["width"], work_area[2])
        self.assertEqual(restored["y"] * 2 + restored["height"], work_area[3])
        x11.xdotool(self.display, "mousemove", restored["x"] + 300, restored["y"] + 14)
        x11.xdotool(self.display, "click", "--repeat", 2, "--delay", 80, 1)
        game = self.game_at(work_area)

        x11.xdotool(self.display, "mousemove", game["x"] + 400, game["y"] + 400, "click", 1)
        for by in ("click", "menu"):
            with self.subTest(back_by=by):
                self.hide_and_bring_back(by)
                self.game_at(work_area)

        self.assertIsNone(self.client.returncode, self.client.describe())
        self.assertEqual(self.criticals(), [])

    def test_a_games_fullscreen_covers_the_screen_until_escape_the_game_or_f9_ends_it(self):
        self.client.close()
        self.site.__exit__(None, None, None)
        for engine in ("phaser", "pixi"):
            with self.subTest(engine=engine):
                self.site = self.enter(OperatorSite(auto_ms=1000, handover=ENGINE_GAME % engine))
                self.client = self.enter(Client(CLIENT, self.site, self.display, env={
                    "DBUS_SESSION_BUS_ADDRESS": self.bus.address, "NO_AT_BRIDGE": "1"}))
                self.fullscreen_in_and_out()
                self.client.close()
                self.site.__exit__(None, None, None)

    def fullscreen_in_and_out(self):
        """A click in the game asks for the whole screen: the window covers it, over the panel,
        and the game's canvas with it, without the title bar; Esc, the game's own exit and F9
        end it, each time with the window back at its size and place."""
        self.wait_for(lambda: self.site.reports("engine"), "the game's first frame")
        restored = self.wait_for(self.window, "the game window")
        page = (restored["width"] + 6, restored["height"] - 30 + 6)

        def game_at(size, full):
            self.wait_for(lambda: any(
                (r["innerWidth"], r["innerHeight"]) == size and r["full"] == full
                for r in self.site.reports("fullscreen")[-2:]), "the page %r, full %r" % (size, full))
            self.wait_for(lambda: (lambda r: (r["canvasWidth"], r["canvasHeight"]) == size)(
                self.site.reports("engine")[-1]), "the canvas at %r" % (size,))

        def enter():
            x11.xdotool(self.display, "mousemove", restored["x"] + 400, restored["y"] + 400,
                        "click", 1)
            self.game_at((0, 0) + SCREEN)
            game_at(SCREEN, True)

        for leave in ("Escape", "q"):
            enter()
            x11.xdotool(self.display, "key", leave)
            self.game_at(geometry(restored))
            game_at(page, False)

        enter()
        self.hide_and_bring_back()
        self.game_at(geometry(restored))
        game_at(page, False)

        # A page that dies in fullscreen takes its fullscreen with it; the game comes back.
        enter()
        starts = len(self.first_frames())
        for pid in engine_processes(self.client.pid, "WebKitWebProcess"):
            os.kill(pid, signal.SIGKILL)
        self.game_at(geometry(restored))
        self.wait_for(lambda: len(self.first_frames()) == starts + 1, "the game again")
        again = self.first_frames()[-1]
        self.assertEqual((again["canvasWidth"], again["canvasHeight"]), page)
        self.assertEqual(again["renderer"], "webgl")
        self.assertIsNone(self.client.returncode, self.client.describe())
        self.assertEqual(self.criticals(), [])

    def hide_and_bring_back(self, by="click"):
        """F9 hides the window to the panel's tray; the icon's left click brings it back, or
        by="menu" the 打开 of the menu that its right click opens at the pointer."""
        x11.xdotool(self.display, "key", "F9")
        self.wait_for(lambda: not self.windows(), "the game window hidden")
        icons = self.wait_for(lambda: self.desktop.tray_icons(self.client.pid),
                              "the icon in the panel's tray")
        if by == "click":
            x11.xdotool(self.display, "mousemove", "--window", icons[0], 11, 11, "click", 1)
            return
        x11.xdotool(self.display, "mousemove", "--window", icons[0], 11, 11, "click", 3)
        menu = self.wait_for(self.window, "the icon's menu")
        x, y = (int(field.split(":")[1]) for field in
                x11.xdotool(self.display, "getmouselocation").split()[:2])
        # At the pointer, turned to stay on the screen (the panel is at its bottom right).
        gap = max(menu["x"] - x, x - menu["x"] - menu["width"],
                  menu["y"] - y, y - menu["y"] - menu["height"])
        self.assertLessEqual(gap, 20, (menu, x, y))
        self.assertLessEqual(menu["x"] + menu["width"], SCREEN[0])
        self.assertLessEqual(menu["y"] + menu["height"], SCREEN[1])
        x11.xdotool(self.display, "key", "--delay", 150, "Down", "Down", "Return")

    def first_frames(self):
        return [r for r in self.site.reports("engine") if r.get("event") == "first"]

    def criticals(self):
        """GLib's programming errors on stderr, less one of GTK's own: its XEmbed tray icon
        reports a Gdk-CRITICAL (gdk_window_thaw_toplevel_updates) when a tray embeds it."""
        return [line for line in self.client.stderr_text().splitlines()
                if re.search(r"-(CRITICAL|WARNING) \*\*", line)
                and "gdk_window_thaw_toplevel_updates" not in line]


if __name__ == "__main__":
    unittest.main()
