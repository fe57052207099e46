"""The client on KDE Plasma's KWin 5.27 (headless, as the user nobody), natively and through
Xwayland, one KWin for each: both windows frameless, the desktop in the login window's
surround, the hand-over to a game window whose caption KWin shows alone, fill and restore by
the title bar (restored centred in the work area at 80 %), F9 to the tray and back by the
icon's left click with the window's place and size as the player left them, F9 without a tray
host (the window minimised, and back from the task bar likewise), the exit question and the
cache cleaner as dialogs over the game window, and no GTK criticals. A StatusNotifier watcher
on the client's bus stands in for plasmashell's. Skipped (77) without kwin_wayland."""

import os
import signal
import unittest

from desktop import REPO, main_unless_missing
from desktop.kwin import BACKGROUND, KWinDesktop, rgb
from desktop.session_bus import TrayItem
from desktop.session_client import session_file, start_client, stop_client
from desktop.site import OperatorSite
from desktop.user_session import UserBus
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
# A game on a real engine, which sizes itself from the window at its start.
GAME = "http://s7.game.vesharaweb.test/play?client=pc&engine=pixi"
SCREEN = (1920, 1080)
LOGIN_SIZE = (1135, 737)
# KWin has no panel here: the work area is the screen.
RESTORED = (192, 108, 1536, 864)
FILLED = (0, 0) + SCREEN
# Where a player moved and sized the restored window.
PLAYERS = (272, 158, 1586, 800)
CAPTION = "VesharaWEB"
TOOLS = ("kwin_wayland", "kbuildsycoca5", "Xwayland", "wayland-scanner", "cc",
         "dbus-run-session", "dbus-daemon")

def geometry(window):
    return (window["x"], window["y"], window["width"], window["height"])


class KWinTest(unittest.TestCase):
    def test_native_wayland(self):
        self.run_on_kwin({})

    def test_xwayland(self):
        self.run_on_kwin(None)

    def run_on_kwin(self, env):
        self.desktop = self.enter(KWinDesktop(*SCREEN))
        self.site = self.enter(OperatorSite(auto_ms=3000, handover=GAME))
        if env is None:
            env = {"GDK_BACKEND": "x11", "DISPLAY": self.desktop.x_display}
        self.proc, self.stderr = self.start_client("client", env)

        login = self.wait_for(lambda: self.only_window(size=LOGIN_SIZE), "the login window")
        # KWin frames neither window: the frame is the size the window asks for.
        self.assert_surround_is_the_desktop(login)

        game = self.wait_for(lambda: self.only_window(caption=CAPTION, size=RESTORED[2:]),
                             "the game window alone, its caption alone", timeout=30)
        self.wait_for(lambda: [r for r in self.site.reports("engine") if r.get("event") == "first"],
                      "the engine's first frame")

        self.fill_and_restore(game)
        self.hide_and_bring_back()
        self.dialogs_over_the_game_window()

        self.assertIsNone(self.proc.poll())
        self.assertEqual([r["error"] for r in self.site.reports("engine") if "error" in r], [])
        self.stderr.seek(0)
        self.assertNotRegex(self.stderr.read().decode("utf-8", "replace"),
                            r"-(CRITICAL|WARNING) \*\*")

    def enter(self, context):
        entered = context.__enter__()
        self.addCleanup(context.__exit__, None, None, None)
        return entered

    def start_client(self, name, env):
        proc, stderr = start_client(self.desktop, CLIENT, name, dict(
            env, http_proxy=self.site.proxy, DBUS_SESSION_BUS_ADDRESS=""))
        self.addCleanup(stderr.close)
        self.addCleanup(stop_client, proc)
        return proc, stderr

    def wait_for(self, predicate, message, timeout=20):
        try:
            return wait_until(predicate, timeout, message=message)
        except AssertionError as e:
            self.stderr.seek(0)
            raise AssertionError("%s\nwindows: %r\nsite: %s\nclient: %s" % (
                e, self.desktop.windows(), self.site.log()[-2000:],
                self.stderr.read().decode("utf-8", "replace")[-3000:])) from None

    def only_window(self, caption=None, size=None, place=None):
        """The client's only window, if it has one (with that caption, size, place)."""
        found = self.desktop.windows()
        if len(found) != 1:
            return None
        window = found[0]
        if caption is not None and window["caption"] != caption:
            return None
        if size is not None and (window["width"], window["height"]) != tuple(size):
            return None
        if place is not None and (window["x"], window["y"]) != tuple(place):
            return None
        return window

    def game_at(self, wanted, message):
        return self.wait_for(lambda: self.only_window(CAPTION, wanted[2:], wanted[:2]), message,
                             timeout=10)

    def assert_surround_is_the_desktop(self, login):
        # Once the window has painted (it may map a frame before its first one)...
        inside = (login["x"] + 400, login["y"] + 200)
        self.wait_for(lambda: self.desktop.pixel_at(*inside) != rgb(BACKGROUND),
                      "the login window's first frame", timeout=10)
        # ...the artwork's outline is rounded: the window's corner is surround.
        self.assertEqual(self.desktop.pixel_at(login["x"] + 3, login["y"] + 3), rgb(BACKGROUND))

    def double_click_title_bar(self, window):
        self.desktop.click(window["x"] + 400, window["y"] + 14, count=2)

    def fill_and_restore(self, game):
        """A double click on the title bar fills the work area, another restores the window
        to 80 % of it, centred in it."""
        self.double_click_title_bar(game)
        filled = self.game_at(FILLED, "the game window filling the work area")
        self.double_click_title_bar(filled)
        # What follows does not need it there: it goes on when this fails.
        with self.subTest("restored centred in the work area"):
            self.game_at(RESTORED, "the game window restored, centred in the work area")

    def hide_and_bring_back(self):
        """F9 hides the window, moved and sized by the player, to the tray, and the icon's left
        click brings it back as the player left it; without a tray host F9 minimises it, and
        the task bar brings it back likewise. On Wayland a program cannot place its window:
        there the window comes back at its size."""
        self.desktop.with_window(CAPTION, "w.frameGeometry = {x: %d, y: %d, width: %d, "
                                          "height: %d}" % PLAYERS)
        moved = self.wait_for(lambda: self.only_window(CAPTION, PLAYERS[2:]),
                              "the game window where the player put it")
        self.wait_for(lambda: self.only_window(CAPTION)["active"], "the game window active")
        kept = PLAYERS if moved["x11"] else None

        bus = UserBus(self.desktop, session_file(self.desktop, "client", "bus"))
        item = self.wait_for(bus.registered_items, "the tray item")[0]
        self.desktop.keys("F9")
        self.wait_for(lambda: not self.desktop.windows(), "the game window hidden by F9")
        tray = TrayItem(bus, item.split("/", 1)[0], "vesharaweb")
        self.assertEqual(tray.status(), "Active")
        tray.activate()  # Plasma's left click on an item that is no menu
        self.assert_back_as_left(kept, "from the tray")

        # The panel goes: F9 minimises the window, and the task bar brings it back.
        os.kill(int(session_file(self.desktop, "client", "watcher")), signal.SIGTERM)
        self.wait_for(lambda: not self.answers(bus), "the tray host gone")
        self.desktop.keys("F9")
        self.wait_for(lambda: self.only_window(CAPTION)["minimized"], "the game window minimised")
        self.desktop.with_window(CAPTION, "w.minimized = false; workspace.activeClient = w")
        self.assert_back_as_left(kept, "from the task bar")

    @staticmethod
    def answers(bus):
        try:
            return bool(bus.registered_items())
        except RuntimeError:
            return False

    def assert_back_as_left(self, kept, how):
        if kept:
            self.game_at(kept, "the game window back %s where and as the player left it" % how)
        else:
            self.wait_for(lambda: self.only_window(CAPTION, PLAYERS[2:]),
                          "the game window back %s at the player's size" % how)
        self.wait_for(lambda: self.only_window(CAPTION)["active"], "the game window active")

    def dialogs_over_the_game_window(self):
        """The exit question and the cache cleaner open as dialogs of the game window, framed
        by the desktop and over the game window; No leaves the game running."""
        game = self.only_window(CAPTION)
        right = game["x"] + game["width"] - 119
        # The exit button, then the menu button and the menu's third row.
        for opens, caption in ((lambda: self.desktop.click(right + 92 + 11, game["y"] + 14),
                                "提示"),
                               (lambda: (self.desktop.click(right + 23 + 11, game["y"] + 14),
                                         self.desktop.keys("Down", "Down", "Down", "Return")),
                                "清理缓存")):
            opens()
            dialog = self.wait_for(lambda: next(
                (w for w in self.desktop.windows() if w["caption"] == caption), None),
                "the dialog %s" % caption)
            self.assertEqual(dialog["transientFor"], CAPTION, dialog)
            self.assertTrue(dialog["active"], dialog)
            self.assertTrue(game["x"] <= dialog["x"] and dialog["x"] + dialog["width"] <=
                            game["x"] + game["width"] and game["y"] <= dialog["y"], dialog)
            if caption == "提示":
                self.desktop.keys("Escape")
            else:
                self.desktop.with_window(caption, "w.closeWindow()")
            self.wait_for(lambda: self.only_window(CAPTION, (game["width"], game["height"])),
                          "the dialog %s closed, the game window as it was" % caption)


if __name__ == "__main__":
    main_unless_missing(TOOLS)
