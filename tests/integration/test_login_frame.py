"""The login window's own frame on a real display: shaped by its picture, dragged by it, sized
by its corner grip, closed and minimised by its skinned buttons."""

import os
import subprocess
import unittest

from desktop import REPO, x11
from desktop.client import Client
from desktop.display import Display
from desktop.site import OperatorSite
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
LEFT, TOP, WIDTH, HEIGHT = 360, 125, 1135, 737
DISPLAY = None


def setUpModule():
    global DISPLAY
    DISPLAY = Display().__enter__()
    unittest.addModuleCleanup(DISPLAY.__exit__, None, None, None)


def window_under(x, y):
    shell = x11.xdotool(DISPLAY, "mousemove", x, y, "getmouselocation", "--shell")
    return int(dict(line.split("=") for line in shell.split())["WINDOW"])


class LoginFrameTest(unittest.TestCase):
    def setUp(self):
        self.site = OperatorSite().__enter__()
        self.addCleanup(self.site.__exit__, None, None, None)
        self.client = Client(CLIENT, self.site, DISPLAY).__enter__()
        self.addCleanup(self.client.__exit__, None, None, None)
        self.window = self.client.wait_for_windows(30)[0]
        wait_until(lambda: self.site.reports("login"), 20, message="the login page")

    def geometry(self):
        """None while the window cannot be read (it may be between two sizes)."""
        shown = x11.windows(DISPLAY, self.client.pid)
        if not shown:
            return None
        w = shown[0]
        return w["x"], w["y"], w["width"], w["height"]

    def wait_for_geometry(self, target, what):
        try:
            wait_until(lambda: self.geometry() == target, 5, message=what)
        except AssertionError as e:
            raise AssertionError("%s; the window is at %r" % (e, self.geometry())) from None

    def drag(self, x, y, dx, dy):
        x11.xdotool(DISPLAY, "mousemove", x, y, "mousedown", 1)
        for step in range(1, 6):
            x11.xdotool(DISPLAY, "mousemove", x + dx * step // 5, y + dy * step // 5)
        x11.xdotool(DISPLAY, "mouseup", 1)

    def test_key_coloured_pixels_let_the_pointer_through(self):
        root = window_under(5, 5)
        below = subprocess.Popen(["xmessage", "-geometry", "1920x1080+0+0", "below"],
                                 env=dict(os.environ, DISPLAY=DISPLAY.name))
        self.addCleanup(below.kill)
        other = wait_until(lambda: (lambda w: w if w != root else None)(window_under(5, 5)), 5,
                             message="the window below")
        x11.xdotool(DISPLAY, "windowraise", self.window["id"])
        # Outside the picture's outline, then on the picture.
        self.assertEqual(window_under(LEFT + 10, TOP + 10), other)
        for x, y in ((LEFT + 600, TOP + 300), (LEFT + 150, TOP + 400)):
            self.assertNotEqual(window_under(x, y), other, (x, y))

    def test_dragging_the_picture_moves_the_window(self):
        self.drag(LEFT + 150, TOP + 400, 100, 60)
        self.wait_for_geometry((LEFT + 100, TOP + 60, WIDTH, HEIGHT), "the moved window")

    def test_the_bottom_right_corner_sizes_the_window(self):
        self.drag(LEFT + WIDTH - 1, TOP + HEIGHT - 1, 40, 30)
        self.wait_for_geometry((LEFT, TOP, WIDTH + 40, HEIGHT + 30), "the larger window")

    def test_close_button_ends_the_process_with_code_zero(self):
        x11.xdotool(DISPLAY, "mousemove", LEFT + 995 + 6, TOP + 145 + 6, "click", 1)
        self.assertEqual(self.client.wait(10), 0, self.client.describe())


if __name__ == "__main__":
    unittest.main()
