"""The local operator site, run as its own process."""

import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import urllib.request
from pathlib import Path

from desktop.processes import orphan_guard, stop
from desktop.wait import wait_until

SITE_SCRIPT = Path(__file__).resolve().parents[1] / "operator_site.py"


class OperatorSite:
    """tools/operator_site.py on a free loopback port, with its log in a
    temp dir. Point the client at .proxy."""

    def __init__(self, auto_ms=None, handover=None, timeout=10.0, login_delay_ms=None,
                 before_unload=False, login_answer=None, game_answer=None, port=None,
                 game_delay_ms=None, offers=False):
        """port: listen there (as given by free_port()), so a client can be pointed at the
        site before it is up; default a free one."""
        self.auto_ms = auto_ms
        self.handover = handover
        self.login_delay_ms = login_delay_ms
        self.game_delay_ms = game_delay_ms
        self.before_unload = before_unload
        self.offers = offers
        self.answers = {"login": login_answer, "game": game_answer}
        self.timeout = timeout
        self.port = port
        self.proc = None
        self.tmp = None
        self.log_path = None
        self._opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))

    @property
    def proxy(self):
        return "http://127.0.0.1:%d" % self.port

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="operator-site-")
        self.log_path = os.path.join(self.tmp, "site.jsonl")
        cmd = [sys.executable, str(SITE_SCRIPT), "--port", str(self.port or 0),
               "--log", self.log_path, "--watch-parent"]
        if self.auto_ms is not None:
            cmd += ["--auto-ms", str(int(self.auto_ms))]
        if self.handover is not None:
            cmd += ["--handover", self.handover]
        if self.login_delay_ms is not None:
            cmd += ["--login-delay-ms", str(int(self.login_delay_ms))]
        if self.game_delay_ms is not None:
            cmd += ["--game-delay-ms", str(int(self.game_delay_ms))]
        if self.before_unload:
            cmd += ["--before-unload"]
        if self.offers:
            cmd += ["--offers"]
        for kind, answer in self.answers.items():
            if answer is not None:
                cmd += ["--%s-answer" % kind, answer]
        self._stderr = open(os.path.join(self.tmp, "stderr.txt"), "wb")
        self.proc = subprocess.Popen(orphan_guard() + cmd, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=self._stderr)
        first_line = []
        self._reader = threading.Thread(target=self._read_stdout, args=(first_line,), daemon=True)
        self._reader.start()

        def started():
            if first_line:
                return first_line[0]
            if self.proc.poll() is not None:
                return "(exited with %d)" % self.proc.returncode
            return None
        try:
            line = wait_until(started, self.timeout, 0.05, "the site's PORT line")
            if not line.startswith("PORT "):
                raise RuntimeError("operator site did not start: %s\n%s" % (line, self.stderr_text()))
            self.port = int(line.split()[1])
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _read_stdout(self, first_line):
        # Keep draining so the pipe can never fill up and block the site.
        for raw in self.proc.stdout:
            if not first_line:
                first_line.append(raw.decode("utf-8", "replace").strip())

    def __exit__(self, *exc):
        if self.proc:
            stop(self.proc)
            self._reader.join(5)  # sees EOF now; closing under it would raise there
            self.proc.stdout.close()
            self._stderr.close()
            self.proc = None
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def stop(self):
        """Stop the server (SIGTERM); returns its exit code. Temp files stay
        until the context exits."""
        return stop(self.proc)

    def stderr_text(self):
        try:
            with open(os.path.join(self.tmp, "stderr.txt"), encoding="utf-8", errors="replace") as f:
                return f.read()[-4000:]
        except (OSError, TypeError):
            return ""

    def _get(self, path):
        with self._opener.open(self.proxy + path, timeout=5) as resp:
            return resp.status, resp.read()

    def log(self):
        """Every logged request and report so far, oldest first."""
        return json.loads(self._get("/log")[1])

    def reports(self, page=None):
        """The data of each report (parsed JSON), optionally only those whose
        "page" is page ("login", "game", "frame")."""
        if page is not None:
            return [e["data"] for e in page_reports(self.log(), page)]
        return [e["data"] for e in self.log() if e.get("kind") == "report" and "data" in e]

    def requests(self, kind=None):
        """Request entries {t, method, host, path, ua, kind}, optionally of one kind."""
        return [e for e in self.log() if "method" in e and (kind is None or e["kind"] == kind)]

    def reset(self):
        self._get("/reset")

    def answer(self, **answers):
        """From now on answer pages of each kind given ("login", "game") so (see the site)."""
        self._get("/answer?" + urllib.parse.urlencode(answers))


def page_reports(log, page):
    """The log's report entries ({t, data, ...}) whose data names page as its "page"."""
    return [e for e in log if e.get("kind") == "report" and isinstance(e.get("data"), dict)
            and e["data"].get("page") == page]


def free_port():
    """A loopback port that nothing listens on just now."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
