"""What a game page gets from the engine, on the real client: only the player's own input as
its user activation, however the windows adjust the login and game pages; navigator.storage;
and permissions, refused at once but the microphone, which the game window asks the player
about, with navigator.permissions.query telling each as a request would get it.

The game's host is under localhost, a secure context as an https server's page is: WebKit
offers the storage API and the microphone to such pages only."""

import os
import time
import unittest

from desktop import REPO, ClassContexts, x11
from desktop.client import Client
from desktop.display import Display
from desktop.sound import SoundServer
from desktop.site import OperatorSite
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
GAME = "http://s12.localhost/play?client=pc&pagedata=1&permissions=1"
QUESTION = "麦克风权限"
DISPLAY = None


def setUpModule():
    global DISPLAY
    DISPLAY = Display(1920, 1080).__enter__()
    unittest.addModuleCleanup(DISPLAY.__exit__, None, None, None)


class PageRun(ClassContexts, unittest.TestCase):
    """One client per class, past the hand-over to the game page, with a microphone."""

    @classmethod
    def setUpClass(cls):
        cls.sound = cls.enter(SoundServer())
        cls.site = cls.enter(OperatorSite(auto_ms=800, handover=GAME))
        env = {"GTK_IM_MODULE": "gtk-im-context-simple", "NO_AT_BRIDGE": "1",
               "PULSE_SERVER": cls.sound.server}
        cls.client = cls.enter(Client(CLIENT, cls.site, DISPLAY, env=env))
        wait_until(lambda: cls.site.reports("pagedata"), 30,
                   message="the game page's report\n" + cls.client.describe())
        cls.game = wait_until(lambda: x11.window(DISPLAY, cls.client.pid, "VesharaWEB"), 10,
                              message="the game window")

    def assert_running(self):
        self.assertIsNone(self.client.returncode, self.client.describe())
        self.assertNotRegex(self.client.stderr_text(), r"-(CRITICAL|WARNING) \*\*")


class AdjustedPageTest(PageRun):
    """No input ever reaches this client."""

    def test_the_pages_see_no_gesture_of_the_player_and_are_adjusted(self):
        wait_until(lambda: len(self.site.reports("pagedata")) >= 3, 10, message="three reports")
        self.assertEqual([r["active"] for r in self.site.reports("pagedata")][:3],
                         [False] * 3)
        login = self.site.reports("login")[0]
        self.assertEqual((login["bg"], login["active"]), ("rgb(14, 9, 5)", False))
        game = wait_until(lambda: self.site.reports("game"), 10, message="the game's state")[0]
        self.assertEqual((game["overflowRoot"], game["bodyBorder"]), ("hidden", "0px"))
        self.assert_running()

    def test_navigator_storage_tells_the_quota_and_keeps_nothing_persistent(self):
        storage = self.site.reports("pagedata")[-1]["storage"]
        self.assertIsNotNone(storage, "navigator.storage")
        self.assertGreater(storage["quota"], 0)
        self.assertIs(storage["persisted"], False)


class PermissionRun(PageRun):
    """Keys typed into the page ask for permissions (see the site)."""

    def setUp(self):
        # Keys typed before the page has the focus go nowhere: probe until one arrives.
        wait_until(lambda: self.type("x") or any(
            r["key"] == "x" for r in self.site.reports("input")), 10, interval=0.5,
            message="the page taking keys")

    def type(self, key, window=None):
        window = window or self.game
        x11.xdotool(DISPLAY, "mousemove", window["x"] + window["width"] // 2,
                    window["y"] + window["height"] // 2)
        x11.xdotool(DISPLAY, "key", key)

    def ask(self, key, answer=None):
        """Types key; answers the microphone question with answer ("Return" for Yes, "alt+n"
        for No), which must come, or sees that none comes. The page's report of the outcome."""
        before = len(self.site.reports("permission"))
        self.type(key)
        if answer:
            question = wait_until(lambda: x11.window(DISPLAY, self.client.pid, QUESTION), 10,
                                  message="the microphone question")
            self.type(answer, question)
        reports = wait_until(lambda: self.site.reports("permission")[before:], 10,
                             message="the outcome of %r" % key)
        self.assertIsNone(x11.window(DISPLAY, self.client.pid, QUESTION))
        return reports[0]


class PermissionsTest(PermissionRun):
    def test_notifications_and_the_position_are_refused_at_once_and_queries_say_so(self):
        for key, name, outcome in (("n", "notifications", "denied"),
                                   ("g", "geolocation", "code 1")):
            with self.subTest(name):
                report = self.ask(key)
                self.assertEqual(report["outcome"], outcome)
                self.assertEqual(report["states"][name], "denied")
        self.assert_running()

    def test_the_microphone_refused_by_the_player_stays_refused_for_the_run(self):
        first = self.ask("m", answer="alt+n")
        self.assertEqual((first["outcome"], first["states"]["microphone"]),
                         ("NotAllowedError", "denied"))
        again = self.ask("m")
        self.assertEqual((again["outcome"], again["states"]["microphone"]),
                         ("NotAllowedError", "denied"))
        self.assert_running()


class MicrophoneAllowedTest(PermissionRun):
    def test_the_microphone_allowed_by_the_player_is_had_again_without_a_question(self):
        for answer in ("Return", None):
            report = self.ask("m", answer=answer)
            self.assertEqual((report["outcome"], report["states"]["microphone"]),
                             ("granted", "granted"))
        self.assert_running()


if __name__ == "__main__":
    unittest.main()
