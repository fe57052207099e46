"""The client on GNOME Shell (mutter, headless, a 1920 x 1080 virtual monitor under a 32-pixel
top bar), natively on Wayland and through Xwayland, one shell for each: the login window's
surround shows what lies below it and lets its clicks through, neither window has a frame of
the compositor's, the hand-over leaves one window with our title bar alone, filling and
restoring give the work area and 80 % of it centred in it, F9 hides the window to the
AppIndicator extension's tray and a double click on its icon brings it back, as does its
menu's 打开 (without the extension F9 minimises and the window comes back as it was), the exit
question and the cache cleaner are dialogs of the game window, and GTK reports no criticals or
warnings. Skipped (77) without gnome-shell or the AppIndicator extension."""

import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest

from desktop import REPO, main_unless_missing
from desktop.gnome import APPINDICATOR, GnomeDesktop
from desktop.session_bus import TrayItem
from desktop.site import OperatorSite
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
CLICK_TARGET = REPO / "tools" / "desktop" / "click_target.py"
# A game on a real engine, which sizes itself from the window at its start.
GAME = "http://s7.game.vesharaweb.test/play?client=pc&engine=phaser"
LOGIN_SIZE = (1135, 737)
WORK_AREA = (0, 32, 1920, 1048)
# Mode 0: 80 % of the work area, centred in it.
RESTORED = (192, 32 + (1048 - 838) // 2, 1536, 838)
BELOW = (0x60, 0x20, 0x40)
TOOLS = ("gnome-shell", "Xwayland", "dbus-daemon", "gsettings", "gdbus", "convert")
EXTENSIONS = "/usr/share/gnome-shell/extensions"
# The title bar's buttons, from the window's right edge: the menu, fill or restore, exit.
MENU_BUTTON, FILL_BUTTON, EXIT_BUTTON = 119 - 23 - 11, 119 - 69 - 11, 119 - 92 - 11


def pixel(path, x, y):
    rgba = subprocess.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8",
                           "rgba:-"], capture_output=True, check=True, timeout=30).stdout
    return tuple(rgba[:4])


def line_of(pipe, timeout):
    """The next line the pipe gives within timeout seconds, or b"" if none comes."""
    if not select.select([pipe], [], [], timeout)[0]:
        return b""
    return pipe.readline()


def placed(window):
    """The window once mutter has placed it: before its first configure mutter reports it at
    0,0, under the top bar, whose corner opens the overview."""
    return window if window and window["y"] >= WORK_AREA[1] else None


def rect(window):
    return (window["x"], window["y"], window["width"], window["height"])


class GnomeTest(unittest.TestCase):
    def enter(self, context):
        entered = context.__enter__()
        self.addCleanup(context.__exit__, None, None, None)
        return entered

    def start(self, x11):
        self.desktop = self.enter(GnomeDesktop())
        env = {"GDK_BACKEND": "x11", "DISPLAY": self.desktop.x_display} if x11 else {}
        self.site = self.enter(OperatorSite(auto_ms=6000, handover=GAME))
        self.desktop.use_proxy(self.site.proxy)
        # Where the desktop's user can read them, wherever the build lies.
        for name, source in (("vesharaweb", CLIENT), ("click_target.py", CLICK_TARGET)):
            shutil.copy(source, self.desktop.path(name))
        below = self.desktop.popen(["/usr/bin/python3", self.desktop.path("click_target.py"),
                                    "#%02x%02x%02x" % BELOW], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(below.stdout.close)
        self.addCleanup(below.kill)
        self.assertEqual(line_of(below.stdout, 30).strip(), b"ready")
        self.stderr = tempfile.TemporaryFile()
        self.addCleanup(self.stderr.close)
        self.client = self.desktop.popen([self.desktop.path("vesharaweb")],
                                         env=dict(env, NO_AT_BRIDGE="1"),
                                         stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.addCleanup(self.client.kill)
        return below

    def click(self, x, y, count=1):
        """Clicks apart from the last ones by more than the double-click time, once the
        window has laid itself out after what they did."""
        time.sleep(1)
        self.desktop.click(x, y, count)

    def windows(self):
        return [w for w in self.desktop.windows() if w["pid"] == self.client.pid]

    def window(self, size=None):
        """The client's only window, if it has one (of that size, if given)."""
        found = self.windows()
        if len(found) != 1 or size not in (None, (found[0]["width"], found[0]["height"])):
            return None
        return found[0]

    def wait_for_rect(self, expected, message):
        try:
            return wait_until(lambda: (lambda w: w if w and rect(w) == expected else None)(
                self.window()), 10, message=message)
        except AssertionError:
            self.fail("%s: %r, not %r" % (message, self.window() and rect(self.window()),
                                          expected))

    def check_login_window(self, below, x11):
        login = wait_until(lambda: placed(self.window(LOGIN_SIZE)), 30,
                           message="the login window")
        self.assertFalse(login["decorated"], "the compositor frames the login window")
        time.sleep(1)  # its first frame
        shot = self.desktop.screenshot("login.png")
        # The artwork's outline is rounded: the window's corner is surround.
        corner = (login["x"] + 3, login["y"] + 3)
        with self.subTest("what lies below shows in the login window's surround"):
            self.assertEqual(pixel(shot, *corner), BELOW + (255,))
            self.assertNotEqual(pixel(shot, login["x"] + 400, login["y"] + 200)[:3], BELOW)
        with self.subTest("a click in the surround reaches what lies below"):
            self.desktop.click(*corner)
            self.assertTrue(line_of(below.stdout, 10).startswith(b"press "))
        below.kill()

    def check_fill_and_restore(self, game, x11):
        """Fill and restore by a double click on the title bar, then by its button."""
        placed = rect(game)
        restored = RESTORED if x11 else placed[:2] + RESTORED[2:]
        with self.subTest("the restored window is 80 % of the work area"):
            self.assertEqual(placed[2:], RESTORED[2:])
        self.click(game["x"] + 300, game["y"] + 15, count=2)
        self.wait_for_rect(WORK_AREA, "the work area, filled by a double click")
        self.click(300, WORK_AREA[1] + 15, count=2)
        with self.subTest("restored by a double click"):
            self.wait_for_rect(restored, "the window restored by a double click")
        game = self.window()
        self.click(game["x"] + game["width"] - FILL_BUTTON, game["y"] + 15)
        self.wait_for_rect(WORK_AREA, "the work area, filled by the button")
        self.click(WORK_AREA[2] - FILL_BUTTON, WORK_AREA[1] + 15)
        with self.subTest("restored by the button"):
            self.wait_for_rect(restored, "the window restored by the button")
        return self.window()

    def check_f9(self, game):
        """F9 hides the window to the extension's tray, and a double click on the icon in the top
        bar brings it back, as does the menu's 打开; without a tray host it minimises the window,
        which comes back as it was."""
        before = rect(game)
        item = wait_until(self.desktop.bus.registered_items, 10, message="the tray item")[0]
        self.desktop.activate(game["id"])
        self.desktop.key("F9")
        wait_until(lambda: not self.windows(), 10, message="the game window hidden by F9")
        # The extension's watcher names each item as "name@path".
        name, _, path = item.partition("/")
        tray = TrayItem(self.desktop.bus, name.rstrip("@"), path.rsplit("/", 1)[-1])
        self.assertEqual(tray.status(), "Active")
        # The extension activates an item on a double click on its icon (a single click
        # opens the menu).
        x, y, width, height = wait_until(lambda: self.desktop.tray_icon(item), 10,
                                         message="the icon in the top bar")
        self.click(x + width // 2, y + height // 2, count=2)
        self.assert_back_from_the_tray(before, "by the icon's double click")
        self.desktop.activate(self.window()["id"])
        self.desktop.key("F9")
        wait_until(lambda: not self.windows(), 10, message="the game window hidden by F9 again")
        tray.choose("打开")
        game = self.assert_back_from_the_tray(before, "by the menu's 打开")

        self.desktop.set_extension(APPINDICATOR, False)
        wait_until(lambda: not self.desktop.eval(
            "imports.gi.Gio.DBus.session.call_sync('org.freedesktop.DBus', "
            "'/org/freedesktop/DBus', 'org.freedesktop.DBus', 'NameHasOwner', "
            "new imports.gi.GLib.Variant('(s)', ['org.kde.StatusNotifierWatcher']), null, 0, "
            "-1, null).deep_unpack()[0]"), 10, message="the tray host gone")
        time.sleep(1)  # the client hears of it
        self.desktop.activate(game["id"])
        self.desktop.key("F9")
        wait_until(lambda: (lambda w: w and w["minimized"])(self.window()), 10,
                   message="the game window minimised by F9 without a tray")
        self.desktop.activate(game["id"])
        game = wait_until(lambda: (lambda w: w and not w["minimized"] and w)(self.window()), 10,
                          message="the game window back")
        self.assertEqual(rect(game)[2:], before[2:])
        return game

    def assert_back_from_the_tray(self, before, how):
        # Mapped first, at no size until mutter's first configure.
        game = wait_until(lambda: (lambda w: w and w["width"] and w)(self.window()), 10,
                          message="the game window back from the tray " + how)
        self.assertEqual(rect(game)[2:], before[2:])
        return game

    def dialog(self, game):
        # The window menu that asked for it may still be closing (Meta.WindowType's
        # DROPDOWN_MENU and POPUP_MENU).
        found = wait_until(lambda: [w for w in self.windows()
                                    if w["id"] != game["id"] and w["type"] not in (9, 10)], 10,
                           message="a dialog over the game window")
        self.assertEqual(len(found), 1)
        self.assertEqual(found[0]["owner"], game["title"])
        return found[0]

    def check_dialogs(self, game):
        """The cache cleaner (from the window menu) and the exit question belong to the game
        window and lie over it."""
        self.click(game["x"] + game["width"] - MENU_BUTTON, game["y"] + 15)
        time.sleep(1)
        for key in ("Down", "Down", "Down", "Return"):  # 清理缓存
            self.desktop.key(key)
        cleaner = self.dialog(game)
        self.assertIn(cleaner["type"], (3, 4))  # a dialog, modal or not
        self.desktop.close(cleaner["id"])
        wait_until(lambda: len(self.windows()) == 1, 10, message="the cache cleaner closed")

        self.click(game["x"] + game["width"] - EXIT_BUTTON, game["y"] + 15)
        question = self.dialog(game)
        self.assertTrue(question["modal"], "the exit question is not modal")
        self.desktop.close(question["id"])
        wait_until(lambda: len(self.windows()) == 1, 10, message="the question closed: No")
        self.assertIsNone(self.client.poll())

    def run_client(self, x11):
        below = self.start(x11)
        self.check_login_window(below, x11)
        wait_until(lambda: self.site.requests("game"), 30, message="the game page asked for")
        game = wait_until(lambda: placed(self.window()) if not self.window(LOGIN_SIZE) else None,
                          15, message="the game window alone, the login window gone")
        self.assertFalse(game["decorated"], "the compositor frames the game window")
        wait_until(lambda: [r for r in self.site.reports("engine") if r.get("event") == "first"],
                   20, message="the engine's first frame")
        game = self.check_fill_and_restore(game, x11)
        game = self.check_f9(game)
        self.check_dialogs(game)
        self.assertEqual([r["error"] for r in self.site.reports("engine") if "error" in r], [])
        self.stderr.seek(0)
        self.assertNotRegex(self.stderr.read().decode("utf-8", "replace"),
                            r"-(CRITICAL|WARNING) \*\*")

    def test_native_wayland(self):
        self.run_client(x11=False)

    def test_xwayland(self):
        self.run_client(x11=True)


if __name__ == "__main__":
    if not os.path.isdir(os.path.join(EXTENSIONS, APPINDICATOR)):
        print("skipped: the AppIndicator extension (%s) is not installed" % APPINDICATOR)
        raise SystemExit(77)
    main_unless_missing(TOOLS)
