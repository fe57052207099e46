"""The bare WebKitGTK program the benchmark measures the client against: one reload for each F5,
as the client makes, so that their reload figures count the same loads. Its page sees the key
too, and WebKit hands the window a key the page left unhandled a second time."""

import os
import time
import unittest

from desktop import REPO, x11
from desktop.client import Client
from desktop.display import Display
from desktop.site import OperatorSite
from desktop.wait import wait_until

BARE = os.environ.get("BARE_WEBVIEW") or str(REPO / "build" / "bare_webview")
# chat=1: the page reports each beforeunload.
GAME = "http://s7.game.vesharaweb.test/play?client=pc&chat=1"
PRESSES = 3
# Long enough for a second reload of a press to show.
SETTLE = 2.0


class BareWebViewTest(unittest.TestCase):
    def test_each_f5_reloads_the_page_once(self):
        with Display(1280, 1024) as display, OperatorSite() as site, \
                Client(BARE, site, display, args=[GAME, "800x600"],
                       env={"NO_AT_BRIDGE": "1"}) as bare:
            wait_until(lambda: site.reports("game"), 30, message="the page\n" + bare.describe())
            window = wait_until(lambda: (x11.windows(display, bare.pid) or [None])[0], 10,
                                message="the window")
            x11.xdotool(display, "mousemove", window["x"] + window["width"] // 2,
                        window["y"] + window["height"] // 2)
            for press in range(1, PRESSES + 1):
                loads = len(site.reports("game"))
                x11.xdotool(display, "key", "F5")
                wait_until(lambda: len(site.reports("game")) > loads, 20,
                           message="the page after F5 %d" % press)
            time.sleep(SETTLE)
            self.assertEqual(len(site.reports("unload")), PRESSES)


if __name__ == "__main__":
    unittest.main()
