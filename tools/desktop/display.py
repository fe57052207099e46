"""The X display the client runs on."""

import os
import subprocess
import tempfile
import time

from desktop.processes import orphan_guard, stop


def display_name(display):
    """A Display's name, or display itself as a name (":90")."""
    return display.name if hasattr(display, "name") else str(display)


class Display:
    """The X display to run on: $DISPLAY, or a private Xvfb when there is none
    (or FORCE_XVFB is set)."""

    def __init__(self, width=1920, height=1080, depth=24, timeout=15.0):
        self.size = "%dx%dx%d" % (width, height, depth)
        self.timeout = timeout
        self.name = None
        self.proc = None
        self._log = None

    def __enter__(self):
        if os.environ.get("DISPLAY") and not os.environ.get("FORCE_XVFB"):
            self.name = os.environ["DISPLAY"]
            return self
        self._log = tempfile.TemporaryFile()
        # Another Xvfb may take the same number between probe and start; ours
        # then exits at once and the next free number is tried, a few times.
        for _, number in zip(range(5), self._free_numbers()):
            if self._start(number):
                return self
        log = self._read_log()
        self._log.close()
        raise RuntimeError("could not start Xvfb; last output:\n" + log)

    def __exit__(self, *exc):
        if self.proc:
            stop(self.proc)
            self.proc = None
        if self._log:
            self._log.close()
            self._log = None

    @staticmethod
    def _free_numbers(first=90, last=200):
        for n in range(first, last):
            if not (os.path.exists("/tmp/.X%d-lock" % n) or
                    os.path.exists("/tmp/.X11-unix/X%d" % n)):
                yield n

    # -noreset: an X server resets when its last client leaves, and a client that connects
    # meanwhile cannot open the display; tests start clients one after another.
    def _start(self, number):
        name = ":%d" % number
        self.proc = subprocess.Popen(
            orphan_guard() + ["Xvfb", name, "-screen", "0", self.size, "-nolisten", "tcp",
                               "-noreset"],
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline and self.proc.poll() is None:
            probe = subprocess.run(["xdpyinfo", "-display", name], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, timeout=10)
            # A server that is not ours may answer on that number; ours then
            # exits (lock or socket taken), which poll() notices.
            if probe.returncode == 0 and self.proc.poll() is None:
                self.name = name
                return True
            time.sleep(0.1)
        stop(self.proc)
        self.proc = None
        return False

    def _read_log(self):
        self._log.seek(0)
        return self._log.read()[-4000:].decode("utf-8", "replace")
