"""Shows the client against the local operator site: the login page, the hand-over, the game.

With a display the client runs there until it is closed; the login page hands over by itself
after a few seconds (or press its button). Without one it runs under Xvfb, saves screenshots of
both windows, the game window's menu and the cache cleaner into demo-shots/ and stops."""

import argparse
import os
import time
from pathlib import Path

from desktop import REPO, x11
from desktop.client import Client
from desktop.display import Display
from desktop.site import OperatorSite
from desktop.wait import wait_until

CLIENT = REPO / "build" / "vesharaweb"
MENU_BUTTON = 23  # left of the window menu's button in the 119-pixel button panel
# The player's own input method, or GTK's default where none is named.
PLAYERS_INPUT = {"GTK_IM_MODULE": os.environ.get("GTK_IM_MODULE")}




def headless(out):
    out.mkdir(exist_ok=True)
    with Display() as display, OperatorSite(auto_ms=4000) as site, \
            Client(CLIENT, site, display, env=PLAYERS_INPUT) as client:
        wait_until(lambda: site.reports("login"), 30, message="the login page")
        time.sleep(0.5)
        login = x11.windows(display, client.pid)[0]
        x11.screenshot(display, login["id"], out / "1-login-window.png")
        wait_until(lambda: site.reports("game"), 30, message="the game page")
        game = x11.windows(display, client.pid)[0]
        x11.screenshot(display, game["id"], out / "2-game-window.png")

        x11.xdotool(display, "mousemove", game["x"] + game["width"] - 119 + MENU_BUTTON + 11,
                game["y"] + 14, "click", 1)
        wait_until(lambda: x11.window(display, client.pid, "vesharaweb"), 10, message="the menu")
        time.sleep(0.3)
        x11.screenshot(display, None, out / "3-window-menu.png")
        x11.xdotool(display, "key", "--delay", 80, "Down", "Down", "Down", "Return")  # 清理缓存
        dialog = wait_until(lambda: x11.window(display, client.pid, "清理缓存"), 10,
                              message="the cache cleaner")
        x11.xdotool(display, "mousemove", dialog["x"] + 31, dialog["y"] + 40, "click", 1)
        x11.xdotool(display, "mousemove", dialog["x"] + 166, dialog["y"] + 141, "click", 1)
        time.sleep(1)
        x11.screenshot(display, dialog["id"], out / "4-cache-cleaner.png")
    print("Screenshots of the windows are in %s" % out)


def interactive():
    with OperatorSite(auto_ms=6000) as site, Client(CLIENT, site, os.environ["DISPLAY"],
                                                    env=PLAYERS_INPUT) as c:
        print("The client is running; press Ctrl+C here to end the demo.")
        while c.wait(1.0) is None:
            pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, default=REPO / "demo-shots",
                        help="folder for the screenshots when there is no display")
    args = parser.parse_args()
    if os.environ.get("DISPLAY"):
        interactive()
    else:
        headless(args.out.resolve())


if __name__ == "__main__":
    main()
