"""The login window before the hand-over, on a real display: the loading page while the
operator's page is on its way, and the input that its filter keeps from the page."""

import os
import subprocess
import tempfile
import time
import unittest

from desktop import REPO, x11
from desktop.client import Client
from desktop.display import Display
from desktop.site import OperatorSite
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
DISPLAY = None
# Where the login page lies on the screen: the window's place plus its browser panel's.
PAGE_LEFT, PAGE_TOP, PAGE_WIDTH, PAGE_HEIGHT = 360 + 222, 125 + 146, 765, 395


def setUpModule():
    global DISPLAY
    DISPLAY = Display().__enter__()
    unittest.addModuleCleanup(DISPLAY.__exit__, None, None, None)


def screen_pixels(x, y, width, height):
    """RGB bytes of a screen rectangle, row by row."""
    with tempfile.TemporaryDirectory() as tmp:
        shot = x11.screenshot(DISPLAY, None, os.path.join(tmp, "screen.png"))
        return subprocess.run(
            ["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "-depth", "8",
             "rgb:-"], capture_output=True, check=True, timeout=30).stdout


class LoginWindowTest(unittest.TestCase):
    login_delay_ms = None

    def setUp(self):
        self.site = OperatorSite(login_delay_ms=self.login_delay_ms).__enter__()
        self.addCleanup(self.site.__exit__, None, None, None)
        self.client = Client(CLIENT, self.site, DISPLAY).__enter__()
        self.addCleanup(self.client.__exit__, None, None, None)
        wait_until(lambda: x11.windows(DISPLAY, self.client.pid), 30, message="the login window")


class LoadingPageTest(LoginWindowTest):
    login_delay_ms = 6000

    def test_blank_page_shows_the_loading_line_on_the_dark_background(self):
        def painted():
            pixels = screen_pixels(PAGE_LEFT, PAGE_TOP, PAGE_WIDTH, PAGE_HEIGHT)
            dark = pixels[-3:] == bytes((14, 9, 5))
            # The light-grey loading line sits in the first text line of the page.
            top = pixels[: PAGE_WIDTH * 3 * 40]
            text = any(top[i] > 150 for i in range(0, len(top), 3))
            return dark and text
        wait_until(painted, 5, interval=0.3, message="the loading page")
        self.assertEqual(self.site.reports("login"), [])


class InputFilterTest(LoginWindowTest):
    def test_ctrl_n_and_right_clicks_never_reach_the_login_page(self):
        wait_until(lambda: self.site.reports("login"), 20, message="the login page")
        x, y = str(PAGE_LEFT + PAGE_WIDTH // 2), str(PAGE_TOP + PAGE_HEIGHT - 40)
        x11.xdotool(DISPLAY, "mousemove", x, y)
        x11.xdotool(DISPLAY, "click", "1")
        x11.xdotool(DISPLAY, "click", "3")
        # A double and a triple click: each press is a message the filter sees.
        x11.xdotool(DISPLAY, "click", "--repeat", "3", "--delay", "60", "3")
        x11.xdotool(DISPLAY, "key", "ctrl+n")
        x11.xdotool(DISPLAY, "key", "ctrl+shift+n")
        x11.xdotool(DISPLAY, "key", "ctrl+alt+n")
        x11.xdotool(DISPLAY, "key", "n")
        wait_until(lambda: any(r["input"] == "keydown" and r["key"] == "n"
                                 for r in self.site.reports("input")), 10,
                     message="the plain n key in the page")
        time.sleep(0.5)
        # The modifier keys themselves pass; only the combination is kept from the page.
        seen = [(r["input"], r["button"] if r["input"] != "keydown" else r["key"].lower(),
                 r["ctrl"]) for r in self.site.reports("input")
                if r.get("key") not in ("Control", "Shift", "Alt")]
        self.assertEqual(seen, [("mousedown", 0, False), ("keydown", "n", False)])


def icon_theme_lookup(home, icon, sizes):
    """The file GTK's icon theme finds for icon at each size, as a desktop in home sees it."""
    script = ("import sys, gi\n"
              "gi.require_version('Gtk', '3.0')\n"
              "from gi.repository import Gtk\n"
              "theme = Gtk.IconTheme.new()\n"
              "for size in sys.argv[2:]:\n"
              "    info = theme.lookup_icon(sys.argv[1], int(size), 0)\n"
              "    print(info.get_filename() if info else '')\n")
    # PyGObject comes with the system's Python, which may not be the one running us.
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_DATA_DIRS="/usr/share")
    found = subprocess.run(["/usr/bin/python3", "-c", script, icon] + [str(s) for s in sizes],
                           env=env, capture_output=True, text=True, check=True, timeout=30)
    return dict(zip(sizes, found.stdout.splitlines()))


class ShortcutsTest(unittest.TestCase):
    """Each start writes a launcher on the desktop and in the applications folder."""

    # On the desktop by the link's name; in the applications folder by the installed menu
    # entry's, which it stands in for.
    NAMES = {"Desktop": "【VesharaWEB】极速登录器.desktop",
             ".local/share/applications": "vesharaweb.desktop"}

    def run_client(self, executable, home):
        with OperatorSite() as site, Client(executable, site, DISPLAY, home=home) as client:
            wait_until(lambda: x11.windows(DISPLAY, client.pid), 40,
                         message="the login window\n" + client.describe())

    def make_home(self):
        home = tempfile.mkdtemp(prefix="shortcuts-")
        self.addCleanup(subprocess.run, ["rm", "-rf", home])
        for folder in ("Desktop", ".local/share/applications"):
            os.makedirs(os.path.join(home, folder))
        return home

    def test_both_launchers_start_this_executable(self):
        home = self.make_home()
        self.run_client(CLIENT, home)
        for folder in ("Desktop", ".local/share/applications"):
            with open(os.path.join(home, folder, self.NAMES[folder]), encoding="utf-8") as entry:
                text = entry.read()
            self.assertIn('Exec="%s"' % os.path.realpath(CLIENT), text)
            self.assertIn("TryExec=%s" % os.path.realpath(CLIENT), text)

    def test_windows_and_launchers_carry_the_application_icon(self):
        home = self.make_home()
        # The icon and class of each window while it is mapped: the login window, then the game
        # window after the hand-over.
        seen = {}

        def both_windows():
            for window in x11.windows(DISPLAY, client.pid):
                seen.setdefault(window["id"], (x11.icon_sizes(DISPLAY, window["id"]),
                                               x11.window_class(DISPLAY, window["id"])))
            return len(seen) == 2

        with OperatorSite(auto_ms=3000) as site, \
                Client(CLIENT, site, DISPLAY, home=home) as client:
            wait_until(both_windows, 60, message="both windows\n" + client.describe())
        for sizes, _ in seen.values():
            self.assertLessEqual({(16, 16), (32, 32), (48, 48)}, sizes)
        classes = {window_class for _, window_class in seen.values()}
        self.assertEqual(len(classes), 1, seen)
        for folder in ("Desktop", ".local/share/applications"):
            with open(os.path.join(home, folder, self.NAMES[folder]), encoding="utf-8") as entry:
                keys = dict(line.split("=", 1) for line in entry.read().splitlines() if "=" in line)
            self.assertEqual({keys["StartupWMClass"]}, classes)
            # Found in the user's theme, where the client put it, at each size asked for.
            for size, found in icon_theme_lookup(home, keys["Icon"], (16, 32, 48)).items():
                theme_folder = ".local/share/icons/hicolor/%dx%d/apps" % (size, size)
                self.assertEqual(found, os.path.join(home, theme_folder, keys["Icon"] + ".png"))

    def test_started_from_the_desktop_it_writes_none(self):
        home = self.make_home()
        copy = os.path.join(home, "Desktop", "vesharaweb")
        subprocess.run(["cp", CLIENT, copy], check=True)
        self.run_client(copy, home)
        self.assertEqual(sorted(os.listdir(os.path.join(home, "Desktop"))), ["vesharaweb"])
        self.assertEqual(os.listdir(os.path.join(home, ".local/share/applications")), [])


if __name__ == "__main__":
    unittest.main()
