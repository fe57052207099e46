"""Faults injected into the real client and the local site, each with the state the client must
end in: the engine's web process killed under the login page, under the game page and while the
game page loads; its network process killed; the site down from the start, cut off half-way,
answering garbage or error statuses; login pages that ask before they are left, that hand over
from 100 frames at once or 200 times in a row; a page alert of 10 MiB. And a game page that keeps
dying: reloaded twice, then the stopped page, from which F5 brings the game back."""

import os
import signal
import time
import unittest

from desktop import REPO, x11
from desktop.client import Client, engine_processes
from desktop.display import Display
from desktop.site import OperatorSite, free_port
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
DISPLAY = None
GAME = "http://s7.game.vesharaweb.test/play?client=pc"
LOGIN_WINDOW = (360, 125, 1135, 737)
# Where the login page lies on the screen: the window's place plus its browser panel's.
LOGIN_PAGE = (360 + 222, 125 + 146, 765, 395)
# The client tries the login page again by itself this often (seconds).
RETRY_SECONDS = 30
# The site's pages report this long after their load event (seconds).
REPORT_DELAY = {"login": 0.6, "game": 0.8}


def setUpModule():
    global DISPLAY
    DISPLAY = Display().__enter__()
    unittest.addModuleCleanup(DISPLAY.__exit__, None, None, None)


def geometry(window):
    return (window["x"], window["y"], window["width"], window["height"])


def game_page_area(window):
    """The game page on the screen: the window below its 30-pixel title bar."""
    return (window["x"], window["y"] + 30, window["width"], window["height"] - 30)


def shows_local_page(area):
    """The client's own page fills area: the dark background, and light text (the message and
    the link) in a band from a quarter to half of the height, which the loading line (at the
    top), the engine's error page (light) and the operator's pages (a light box) do not give."""
    width, height = area[2:]
    pixels = x11.gray_pixels(DISPLAY, area)

    def light(first_row, last_row):
        rows = pixels[first_row * width:last_row * width]
        return sum(1 for value in rows if value > 150) / max(len(rows), 1)

    dark = pixels[-1] < 20 and pixels[0] < 20
    return dark and light(0, height // 5) == 0 and 0 < light(height // 4, height // 2) < 0.05


class Run:
    """One client against one site, as a table row sets them up."""

    def __init__(self, test, site):
        self.test = test
        self.site = site
        self.client = Client(CLIENT, site, DISPLAY, env={"NO_AT_BRIDGE": "1"})

    def windows(self):
        return x11.windows(DISPLAY, self.client.pid)

    def one_window(self, wanted=None):
        """The client's only mapped window, once there is exactly one (at wanted, if given)."""
        def single():
            mapped = self.windows()
            if len(mapped) == 1 and wanted in (None, geometry(mapped[0])):
                return mapped[0]
            return None
        return wait_until(single, 30, message="one window at %r; have %r" % (
            wanted, self.windows()))

    def count(self, kind):
        return len(self.site.requests(kind))

    def wait_for(self, predicate, message, timeout=30):
        return wait_until(predicate, timeout, message=message + "\n" + self.client.describe())

    def reports(self, page, at_least):
        return self.wait_for(lambda: (lambda r: r if len(r) >= at_least else None)(
            self.site.reports(page)), "%d %s report(s)" % (at_least, page))

    def kill(self, program):
        """SIGKILL for each of the client's engine processes that run program."""
        pids = engine_processes(self.client.pid, program)
        self.test.assertTrue(pids, "no %s to kill" % program)
        for pid in pids:
            os.kill(pid, signal.SIGKILL)
        return time.time()

    def local_page(self, area):
        self.wait_for(lambda: shows_local_page(area), "the client's own page at %r" % (area,))

    def keys(self, at, *keys):
        """Clicks at a screen point and types keys there (keys go where the pointer is)."""
        x11.xdotool(DISPLAY, "mousemove", at[0], at[1], "click", 1)
        if keys:
            x11.xdotool(DISPLAY, "key", "--delay", 80, *keys)

    def reported_since(self, page, since):
        """The times of the reports of this page that arrived after since (a time.time())."""
        return [e["t"] for e in self.site.log()
                if "data" in e and e["data"].get("page") == page and e["t"] > since]

    def comes_back(self, kind, asked, since, killed=False):
        """The page of this kind ("login", "game") asked for once more, to asked requests in
        all, and loaded again after since."""
        self.wait_for(lambda: self.count(kind) == asked, "the %s page asked for again" % kind)
        loaded = self.wait_for(lambda: self.reported_since(kind, since),
                               "the %s page loaded again" % kind)[0] - REPORT_DELAY[kind]
        if killed:
            # For the record, not as a test.
            requested = [e["t"] for e in self.site.requests(kind)][-1]
            print("\n%s: %s page asked for %.2f s and loaded %.2f s after the kill" % (
                self.test.id(), kind, requested - since, loaded - since))
        time.sleep(1)
        self.test.assertEqual(self.count(kind), asked)

    def game_comes_back(self, games, since, killed=False):
        """The game address asked for once more and its page loaded again after since."""
        self.comes_back("game", games + 1, since, killed)

    def assert_running(self):
        self.test.assertIsNone(self.client.returncode, self.client.describe())
        self.test.assertNotRegex(self.client.stderr_text(), r"-(CRITICAL|WARNING) \*\*")


# Each row: the site's settings, and what is done to the running client with what must follow.

def killed_on_the_login_page(run):
    run.one_window(LOGIN_WINDOW)
    run.reports("login", 1)
    run.comes_back("login", 2, run.kill("WebKitWebProcess"), killed=True)
    run.one_window(LOGIN_WINDOW)


def killed_on_the_game_page(run):
    run.reports("game", 1)
    window = run.one_window()
    run.game_comes_back(run.count("game"), run.kill("WebKitWebProcess"), killed=True)
    run.one_window(geometry(window))
    run.test.assertEqual(run.count("login"), 1)


def killed_while_the_game_page_loads(run):
    run.wait_for(lambda: run.count("game") == 1, "the game page asked for")
    run.game_comes_back(1, run.kill("WebKitWebProcess"), killed=True)
    run.one_window()


def f5_while_the_game_page_loads(run):
    run.wait_for(lambda: run.count("game") == 1, "the game page asked for")
    window = run.one_window()
    pressed = time.time()
    run.keys((window["x"] + 400, window["y"] + 400), "F5")
    run.game_comes_back(1, pressed)


def network_process_killed(run):
    run.reports("game", 1)
    window = run.one_window()
    # Counted before F5: its request may reach the site before the keys have returned.
    games = run.count("game")
    killed = run.kill("WebKitNetworkProcess")
    run.keys((window["x"] + 400, window["y"] + 400), "F5")
    run.game_comes_back(games, killed, killed=True)


def login_page_cannot_be_had(run):
    run.wait_for(lambda: run.count("login") == 1, "the login page asked for")
    run.local_page(LOGIN_PAGE)
    run.site.answer(login="ok")
    # Its link, reached with the keyboard.
    run.keys((LOGIN_PAGE[0] + 20, LOGIN_PAGE[1] + LOGIN_PAGE[3] - 20), "Tab", "Return")
    run.reports("login", 1)
    run.test.assertEqual(run.count("login"), 2)


def operator_error_page(run):
    run.reports("error", 1)
    run.one_window(LOGIN_WINDOW)
    run.test.assertFalse(shows_local_page(LOGIN_PAGE))


def game_page_cut_off(run):
    run.wait_for(lambda: run.count("game") == 1, "the game page asked for")
    window = run.one_window()
    run.local_page(game_page_area(window))
    run.site.answer(game="ok")
    pressed = time.time()
    run.keys((window["x"] + 400, window["y"] + 400), "F5")
    run.game_comes_back(1, pressed)


def before_unload_page_hands_over(run):
    run.reports("login", 1)
    # The page asks only once the player has touched it: its button hands over.
    run.keys((LOGIN_PAGE[0] + 382, LOGIN_PAGE[1] + 227))
    run.reports("game", 1)
    run.one_window((0, 0, 1920, 1080))


def last_hand_over_wins(run):
    report = run.reports("game", 1)[-1]
    run.one_window((0, 0, 1920, 1080))
    time.sleep(2)  # any hand-over still under way arrives
    asked = [r["path"] for r in run.site.requests("game")]
    numbers = [int(path.rsplit("&n=", 1)[1]) for path in asked]
    # Requests of navigations that a later one cancelled may still reach the site after it:
    # what counts is the page that loaded.
    run.test.assertEqual(int(report["url"].rsplit("&n=", 1)[1]), max(numbers), (report, asked))
    run.test.assertEqual(run.site.reports("game")[-1]["url"], report["url"])
    run.one_window((0, 0, 1920, 1080))


def huge_alert(run):
    dialog = run.wait_for(lambda: next((w for w in run.windows() if w["width"] < 800), None),
                          "the alert's dialog")
    run.keys((dialog["x"] + 20, dialog["y"] + 20), "Return")
    run.reports("alerted", 1)
    run.one_window()


ROWS = [
    ("web process killed on the login page", {}, killed_on_the_login_page),
    ("web process killed on the game page", {"auto_ms": 800, "handover": GAME},
     killed_on_the_game_page),
    ("web process killed while the game page loads",
     {"auto_ms": 800, "handover": GAME, "game_delay_ms": 3000}, killed_while_the_game_page_loads),
    ("F5 while the game page loads", {"auto_ms": 800, "handover": GAME, "game_delay_ms": 3000},
     f5_while_the_game_page_loads),
    ("network process killed", {"auto_ms": 800, "handover": GAME}, network_process_killed),
    ("login page cut off half-way", {"login_answer": "cut"}, login_page_cannot_be_had),
    ("garbage for a login page", {"login_answer": "garbage"}, login_page_cannot_be_had),
    ("404 without a page", {"login_answer": "empty404"}, login_page_cannot_be_had),
    ("500 with a page of its own", {"login_answer": "error500"}, operator_error_page),
    ("game page cut off half-way", {"auto_ms": 800, "handover": GAME, "game_answer": "cut"},
     game_page_cut_off),
    ("login page with a beforeunload handler", {"before_unload": True},
     before_unload_page_hands_over),
    ("100 frames hand over at once", {"auto_ms": 800, "handover": "iframes"},
     last_hand_over_wins),
    ("200 hand-overs 1 ms apart", {"auto_ms": 800, "handover": "burst"}, last_hand_over_wins),
    ("an alert of 10 MiB", {"auto_ms": 800, "handover": GAME + "&alert=10485760"}, huge_alert),
]


class FaultTest(unittest.TestCase):
    def run_row(self, settings, scenario):
        with OperatorSite(**settings) as site:
            run = Run(self, site)
            with run.client:
                scenario(run)
                run.assert_running()

    def test_each_fault_ends_in_its_state(self):
        for name, settings, scenario in ROWS:
            with self.subTest(name):
                self.run_row(settings, scenario)

    def test_a_site_down_from_the_start_is_tried_again_until_it_is_up(self):
        site = OperatorSite(port=free_port())
        run = Run(self, site)
        with run.client:
            run.one_window(LOGIN_WINDOW)
            run.local_page(LOGIN_PAGE)
            with site:
                # The next try comes by itself, at most the retry interval later.
                run.wait_for(lambda: site.reports("login"), "the login page",
                             timeout=RETRY_SECONDS + 15)
            run.assert_running()

    def test_a_game_page_that_keeps_dying_is_reloaded_twice_then_stops_until_f5(self):
        with OperatorSite(auto_ms=800, handover=GAME) as site:
            run = Run(self, site)
            with run.client:
                run.reports("game", 1)
                window = run.one_window()
                run.game_comes_back(1, run.kill("WebKitWebProcess"), killed=True)
                time.sleep(15)
                run.game_comes_back(2, run.kill("WebKitWebProcess"), killed=True)
                # Soon after that reload: the stopped page, and nothing asked for.
                run.kill("WebKitWebProcess")
                run.local_page(game_page_area(window))
                self.assertEqual(run.count("game"), 3)
                pressed = time.time()
                run.keys((window["x"] + 400, window["y"] + 400), "F5")
                run.game_comes_back(3, pressed)
                run.one_window(geometry(window))
                run.assert_running()


if __name__ == "__main__":
    unittest.main()
