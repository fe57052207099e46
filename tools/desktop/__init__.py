"""What the integration tests, the demo and the benchmark share: an X display (display), the
local operator site (site), the client process (client), X window inspection (x11), a
private session bus through which the client's tray icon is reached (session_bus), a private
sound server that takes the client's sound (sound), the input methods players type Chinese with
(input_method), and two desktops: a window manager with a
panel (window_manager) and a Wayland session (wayland).

Every wait is bounded. Processes started here get SIGTERM if the thread that started them dies
(setpriv --pdeathsig), so a killed run leaves no Xvfb or site behind; start them from the main
thread (or one that outlives them).
"""

import shutil
import sys
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]


def main_unless_missing(tools, missing=()):
    """Runs the calling module's tests, or exits 77 (skipped) when a tool is not installed or
    the caller found something else missing (named in missing)."""
    missing = list(dict.fromkeys([tool for tool in tools if not shutil.which(tool)] +
                                 list(missing)))
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        sys.exit(77)
    unittest.main(module="__main__")


class ClassContexts:
    """For a TestCase whose fixtures live as long as the class."""

    @classmethod
    def enter(cls, context):
        """Enters context, and leaves it in the class's cleanup; what it gave."""
        entered = context.__enter__()
        cls.addClassCleanup(context.__exit__, None, None, None)
        return entered
