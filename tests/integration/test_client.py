"""The client on a real display against the local operator site, observed from outside: which
windows are mapped, what the site was asked for, and what the pages report about themselves."""

import os
import unittest

from desktop import REPO, x11
from desktop.client import Client
from desktop.display import Display
from desktop.site import OperatorSite
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
SCREEN = (1920, 1080)
DISPLAY = None


def setUpModule():
    global DISPLAY
    DISPLAY = Display(*SCREEN).__enter__()
    unittest.addModuleCleanup(DISPLAY.__exit__, None, None, None)


class ClientRun(unittest.TestCase):
    """One client run against a site that hands over the given address."""

    handover = None

    def setUp(self):
        self.site = OperatorSite(auto_ms=1500, handover=self.handover).__enter__()
        self.addCleanup(self.site.__exit__, None, None, None)
        self.client = Client(CLIENT, self.site, DISPLAY).__enter__()
        self.addCleanup(self.client.__exit__, None, None, None)

    def mapped(self):
        return x11.windows(DISPLAY, self.client.pid)

    def wait_for_game_report(self):
        return wait_until(lambda: self.site.reports("game"), 30,
                            message="the game page's report\n" + self.client.describe())[-1]

    def assert_sized_from_the_first_script(self, report):
        """The page's first script saw the size it has once loaded: engines size themselves
        from it when they start, while the game window's browser is still hidden."""
        first = wait_until(lambda: self.site.reports("start"), 10, message="the first script")
        self.assertEqual([(r["innerWidth"], r["innerHeight"]) for r in first],
                         [(report["innerWidth"], report["innerHeight"])])

    def assert_one_window(self, geometry):
        windows = wait_until(
            lambda: (lambda w: w if len(w) == 1 and self.geometry(w[0]) == geometry else None)(
                self.mapped()),
            30, message="one window at %r, have %r" % (geometry, self.mapped()))
        self.assertEqual(windows[0]["title"], "VesharaWEB")

    @staticmethod
    def geometry(window):
        return (window["x"], window["y"], window["width"], window["height"])


class WholeRoadTest(ClientRun):
    def test_login_page_hands_over_to_a_game_window_filling_the_screen(self):
        # Only the login window is up at first, where its layout puts it.
        self.assert_one_window((360, 125, 1135, 737))
        login = wait_until(lambda: self.site.reports("login"), 20,
                             message="the login page's report")[-1]
        self.assertEqual(login["bg"], "rgb(14, 9, 5)")

        report = self.wait_for_game_report()
        self.assert_one_window((0, 0) + SCREEN)
        # Loaded once, and by the game window: its browser overhangs the area below the
        # 30-pixel title bar by 3 pixels on every side.
        games = self.site.requests("game")
        self.assertEqual([r["path"] for r in games], ["/play?client=pc&windowsize=max"])
        self.assertEqual((report["innerWidth"], report["innerHeight"]),
                         (SCREEN[0] + 6, SCREEN[1] - 30 + 6))
        self.assert_sized_from_the_first_script(report)
        self.assertEqual(report["title"], "VesharaWEB 第12服")
        self.assertEqual(report["overflowRoot"], "hidden")
        self.assertEqual(report["bodyBorder"], "0px")
        self.assertEqual(len(self.site.requests("login")), 1)
        self.assertIsNone(self.client.returncode)


class RestoredQuirksGameTest(ClientRun):
    handover = "http://s7.game.vesharaweb.test/play?client=pc&notitle=1&quirks=1&frames=1"

    def test_game_window_takes_four_fifths_of_the_work_area_centred(self):
        report = self.wait_for_game_report()
        width, height = SCREEN[0] * 4 // 5, SCREEN[1] * 4 // 5
        self.assert_one_window(((SCREEN[0] - width) // 2, (SCREEN[1] - height) // 2, width, height))
        self.assertEqual((report["innerWidth"], report["innerHeight"]),
                         (width + 6, height - 30 + 6))
        self.assert_sized_from_the_first_script(report)
        # A page without a doctype has its body's scroll bars removed.
        self.assertEqual(report["compatMode"], "BackCompat")
        self.assertEqual(report["overflowBody"], "hidden")
        self.assertEqual(report["bodyBorder"], "0px")
        wait_until(lambda: len(self.site.reports("frame")) == 2, 10, message="both frames")
        self.assertEqual(len(self.site.requests("game")), 1)


class SlowGamePageTest(ClientRun):
    handover = "http://s7.game.vesharaweb.test/play?client=pc&slowms=4000"

    def test_the_page_stays_out_of_sight_until_it_has_loaded(self):
        wait_until(lambda: self.site.reports("start"), 30, message="the first script\n" +
                   self.client.describe())
        window = wait_until(lambda: x11.window(DISPLAY, self.client.pid, "VesharaWEB"), 10,
                            message="the game window")
        page = (window["x"], window["y"] + 30, window["width"], window["height"] - 30)
        # What lies under the browser: the panel's black.
        self.assertEqual(set(x11.gray_pixels(DISPLAY, page)), {0})
        self.assertEqual(self.site.reports("game"), [], "loaded too soon to tell")
        self.wait_for_game_report()
        self.assertGreater(len(set(x11.gray_pixels(DISPLAY, page))), 1, "the page shows")


class FullScreenWithoutWindowManagerTest(ClientRun):
    handover = "http://s7.game.vesharaweb.test/play?client=pc&fullscreen=1"

    def test_a_pages_fullscreen_request_fails_where_no_window_can_cover_the_screen(self):
        self.wait_for_game_report()
        window = x11.window(DISPLAY, self.client.pid, "VesharaWEB")
        x11.xdotool(DISPLAY, "mousemove", window["x"] + 400, window["y"] + 400, "click", 1)
        outcomes = wait_until(lambda: (lambda r: r if len(r) >= 2 else None)(
            self.site.reports("fullscreen")), 10, message="the request's outcome")
        self.assertEqual(sorted(r["event"] for r in outcomes), ["error", "rejected"])
        self.assertFalse(any(r["full"] for r in outcomes))
        self.assert_one_window(self.geometry(window))


class GameTitleBarTest(ClientRun):
    handover = "http://s7.game.vesharaweb.test/play?client=pc"

    def test_the_title_strip_moves_the_window_and_a_double_click_fills_the_screen(self):
        self.wait_for_game_report()
        width, height = SCREEN[0] * 4 // 5, SCREEN[1] * 4 // 5
        left, top = (SCREEN[0] - width) // 2, (SCREEN[1] - height) // 2
        self.assert_one_window((left, top, width, height))
        x11.xdotool(DISPLAY, "mousemove", left + 600, top + 12, "mousedown", 1)
        for step in range(1, 6):
            x11.xdotool(DISPLAY, "mousemove", left + 600 - 20 * step, top + 12 + 10 * step)
        x11.xdotool(DISPLAY, "mouseup", 1)
        self.assert_one_window((left - 100, top + 50, width, height))
        x11.xdotool(DISPLAY, "mousemove", left + 500, top + 62,
                  "click", "--repeat", 2, "--delay", 80, 1)
        self.assert_one_window((0, 0) + SCREEN)


class SubFrameHandOverTest(ClientRun):
    handover = "iframe"

    def test_a_frame_navigating_to_the_game_hands_over_too(self):
        self.wait_for_game_report()
        self.assert_one_window((0, 0) + SCREEN)
        self.assertEqual(len(self.site.requests("game")), 1)


if __name__ == "__main__":
    unittest.main()
