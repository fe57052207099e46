"""Shows the client against the local operator site: the login page, the hand-over, the game.

With a display the client runs there until it is closed; the login page hands over by itself
after a few seconds (or press its button). Without one it runs under Xvfb, saves screenshots of
both windows into demo-shots/ and stops."""

import argparse
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "integration"))
import harness as h  # noqa: E402

CLIENT = h.REPO / "build" / "vesharaweb"


def headless(out):
    out.mkdir(exist_ok=True)
    with h.Display() as display, h.OperatorSite(auto_ms=4000) as site, \
            h.Client(CLIENT, site, display) as client:
        h.wait_until(lambda: site.reports("login"), 30, message="the login page")
        time.sleep(0.5)
        login = h.windows(display, client.pid)[0]
        h.screenshot(display, login["id"], out / "1-login-window.png")
        h.wait_until(lambda: site.reports("game"), 30, message="the game page")
        game = h.windows(display, client.pid)[0]
        h.screenshot(display, game["id"], out / "2-game-window.png")
    print("Screenshots of both windows are in %s" % out)


def interactive():
    with h.OperatorSite(auto_ms=6000) as site, h.Client(CLIENT, site, os.environ["DISPLAY"]) as c:
        print("The client is running; press Ctrl+C here to end the demo.")
        while c.wait(1.0) is None:
            pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, default=h.REPO / "demo-shots",
                        help="folder for the screenshots when there is no display")
    args = parser.parse_args()
    if os.environ.get("DISPLAY"):
        interactive()
    else:
        headless(args.out.resolve())


if __name__ == "__main__":
    main()
