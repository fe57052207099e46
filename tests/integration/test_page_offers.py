"""What the login page offers beside the login, on a real display: windows of their own, which
open in the player's web browser (here a stand-in registered in the test's home that records
what it is given), and a file to download, saved where the player says in the save dialog,
driven with the keyboard."""

import os
import shutil
import tempfile
import time
import unittest

import operator_site
from desktop import REPO, x11
from desktop.client import Client
from desktop.display import Display
from desktop.site import OperatorSite
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
DISPLAY = None
# The login page's top left corner on the screen: the window's place, its browser panel's, and
# the control's overhang.
PAGE_LEFT, PAGE_TOP = 360 + 222 - 3, 125 + 146 - 3

SAVE_DIALOG = "保存文件"


def setUpModule():
    global DISPLAY
    DISPLAY = Display().__enter__()
    unittest.addModuleCleanup(DISPLAY.__exit__, None, None, None)


def click_offer(name):
    """Clicks the item of the login page's offers named name."""
    row = operator_site.OFFERS.index(name)
    x11.xdotool(DISPLAY, "mousemove", PAGE_LEFT + 60, PAGE_TOP + 16 + operator_site.OFFER_ROW * row)
    x11.xdotool(DISPLAY, "click", "1")


def make_home():
    """A home whose default web browser is a script that appends each address it is given to
    browser.log, and whose Downloads folder is set in user-dirs.dirs."""
    home = tempfile.mkdtemp(prefix="offers-")
    config = os.path.join(home, ".config")
    applications = os.path.join(home, ".local/share/applications")
    os.makedirs(config)
    os.makedirs(applications)
    os.makedirs(os.path.join(home, "Downloads"))
    recorder = os.path.join(home, "record-browser")
    with open(recorder, "w", encoding="utf-8") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % os.path.join(home, "browser.log"))
    os.chmod(recorder, 0o755)
    with open(os.path.join(applications, "test-browser.desktop"), "w", encoding="utf-8") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Test browser\nExec=%s %%u\n"
                "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n" % recorder)
    with open(os.path.join(config, "mimeapps.list"), "w", encoding="utf-8") as f:
        f.write("[Default Applications]\nx-scheme-handler/http=test-browser.desktop\n"
                "x-scheme-handler/https=test-browser.desktop\n")
    with open(os.path.join(config, "user-dirs.dirs"), "w", encoding="utf-8") as f:
        f.write('XDG_DOWNLOAD_DIR="$HOME/Downloads"\n')
    return home


class OffersTest(unittest.TestCase):
    def setUp(self):
        self.home = make_home()
        self.addCleanup(shutil.rmtree, self.home, True)
        self.site = OperatorSite(offers=True).__enter__()
        self.addCleanup(self.site.__exit__, None, None, None)
        self.client = Client(CLIENT, self.site, DISPLAY, home=self.home).__enter__()
        self.addCleanup(self.client.__exit__, None, None, None)
        self.client.wait_for_windows(30)
        wait_until(lambda: self.site.reports("login"), 20, message="the login page")

    def browser_log(self):
        try:
            with open(os.path.join(self.home, "browser.log"), encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def describe(self):
        return "browser log %r\n%s" % (self.browser_log(), self.client.describe())


class NewWindowTest(OffersTest):
    def test_each_kind_of_new_window_opens_in_the_web_browser_and_the_page_stays(self):
        # Each item that opens a window, with what the browser gets; the items that open nothing
        # come before one that does, so that the browser has had their addresses by then.
        steps = [
            ("link", "http://pay.vesharaweb.test/recharge?from=link"),
            ("form", "http://bbs.vesharaweb.test/search?q=forum"),
            ("open_three", "http://service.vesharaweb.test/help?n=0"),
            ("custom_scheme", None), ("data_address", None), ("file_address", None),
            ("named_target", "http://reg.vesharaweb.test/register"),
        ]
        expected = []
        for offer, address in steps:
            click_offer(offer)
            if address is None:
                continue
            expected.append(address)
            wait_until(lambda: len(self.browser_log()) >= len(expected), 15,
                       message="the web browser given %s\n%s" % (address, self.describe()))
        time.sleep(1)  # the other two windows of the three would have come by now
        # Neither those nor the timer's pop-up, which no click asked for.
        self.assertEqual(self.browser_log(), expected)
        # The page stays: no second login page, no game window, nothing asked of the other hosts.
        self.assertEqual(len(self.site.requests("login")), 1)
        self.assertEqual(len(x11.windows(DISPLAY, self.client.pid)), 1)
        self.assertEqual([r["host"] for r in self.site.requests("other")], [])

    def test_a_new_window_for_the_game_hands_over(self):
        click_offer("game")
        game = wait_until(lambda: self.site.requests("game"), 20,
                          message="the game page\n" + self.describe())
        self.assertIn("client=pc&windowsize=max&from=new-window", game[0]["path"])
        wait_until(lambda: self.site.reports("game"), 20, message="the game page's report")
        self.assertEqual(len(x11.windows(DISPLAY, self.client.pid)), 1)
        self.assertEqual(self.browser_log(), [])


class DownloadTest(OffersTest):
    def downloads(self):
        return sorted(os.listdir(os.path.join(self.home, "Downloads")))

    def saved(self, name="game-patch.bin"):
        """The version of the file saved as name, as the site numbered it; None while there is
        none."""
        try:
            with open(os.path.join(self.home, "Downloads", name), "rb") as f:
                content = f.read()
        except FileNotFoundError:
            return None
        for version in range(5):
            if content == operator_site.download_body("game-patch.bin", str(version)):
                return version
        return "unknown content of %d bytes" % len(content)

    def dialogs(self):
        """The client's windows besides the login window."""
        return [w for w in x11.windows(DISPLAY, self.client.pid) if w["title"] != "VesharaWEB"]

    def answer(self, count, *keys):
        """Once count dialogs show, gives the newest the keyboard's focus and presses keys."""
        shown = wait_until(lambda: len(self.dialogs()) == count and self.dialogs(), 20,
                           message="%d dialogs\n%s" % (count, self.client.describe()))
        x11.xdotool(DISPLAY, "windowfocus", "--sync", max(w["id"] for w in shown))
        x11.xdotool(DISPLAY, "key", "--delay", "100", *keys)

    def download(self, offer, *answers):
        """Clicks offer, answers the dialogs as they come ((dialogs showing, keys) each) and
        waits until they are gone."""
        click_offer(offer)
        for count, keys in answers:
            self.answer(count, *keys)
        wait_until(lambda: not self.dialogs(), 20, message="the dialogs closed")

    def test_the_player_chooses_where_and_whether_an_existing_file_is_replaced(self):
        click_offer("download")
        dialog = wait_until(lambda: x11.window(DISPLAY, self.client.pid, SAVE_DIALOG), 20,
                            message="the save dialog\n" + self.client.describe())
        # The page runs on while the dialog is open.
        ticks = len(self.site.reports("tick"))
        wait_until(lambda: len(self.site.reports("tick")) >= ticks + 2, 10,
                   message="the page's ticks while the dialog is open")
        # The dialog starts in the Downloads folder with the site's name for the file.
        x11.xdotool(DISPLAY, "windowfocus", "--sync", dialog["id"])
        x11.xdotool(DISPLAY, "key", "Return")
        wait_until(lambda: self.saved() == 1, 20, message="version 1 saved")

        # The same name again: the question answered No, then the dialog cancelled.
        self.download("download", (1, ["Return"]), (2, ["Escape"]), (1, ["Escape"]))
        self.assertEqual(self.saved(), 1)

        # Answered Yes: the new version takes the place of the old once it is whole.
        self.download("download", (1, ["Return"]), (2, ["Return"]))
        wait_until(lambda: self.saved() == 3, 20, message="version 3 saved")

        # Cancelled at once.
        self.download("download", (1, ["Escape"]))
        self.assertEqual(self.saved(), 3)

        # A download cut off half-way after the player said Replace: the earlier file stays,
        # and the part written goes, as does anything the cancelled one might have left.
        self.download("download_cut", (1, ["Return"]), (2, ["Return"]))
        wait_until(lambda: self.downloads() == ["game-patch.bin"], 20,
                   message="no partial file\n%r" % self.downloads())
        self.assertEqual(self.saved(), 3)

    def test_a_name_as_long_as_the_file_system_allows_saves(self):
        # 250 bytes: what is written meanwhile must not need a longer name than the one chosen.
        name = "game-patch-" + "0" * 235 + ".bin"
        click_offer("download")
        self.answer(1, "ctrl+a")
        x11.xdotool(DISPLAY, "type", "--delay", "5", name)
        x11.xdotool(DISPLAY, "key", "Return")
        wait_until(lambda: self.saved(name) == 1, 20,
                   message="saved under the long name\n%r" % self.downloads())
        wait_until(lambda: self.downloads() == [name], 20,
                   message="no partial file\n%r" % self.downloads())


if __name__ == "__main__":
    unittest.main()
