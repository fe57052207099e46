"""The client process and the engine processes it starts."""

import os
import shutil
import signal
import subprocess
import tempfile

from desktop.display import display_name
from desktop.input_method import NO_INPUT_METHOD
from desktop.processes import orphan_guard, stop
from desktop.wait import wait_until
from desktop.x11 import windows


class Client:
    """The client executable run against a site on a display, with HOME and
    the XDG dirs in a fresh temp dir so the real user's files are untouched, and no input
    method unless env names one (GTK_IM_MODULE; None for the environment's own)."""

    def __init__(self, executable, site, display, args=(), env=None, home=None, grace=10.0):
        """home: reuse this directory as HOME (kept afterwards), e.g. to
        start the client twice on the same profile; default a fresh one."""
        self.executable = str(executable)
        self.given_home = home
        self.site = site
        self.display = display_name(display)
        self.args = [str(a) for a in args]
        self.extra_env = dict(env or {})
        self.grace = grace
        self.proc = None
        self.tmp = None
        self._closed = False

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        self.tmp = tempfile.mkdtemp(prefix="client-")
        self.home = str(self.given_home or os.path.join(self.tmp, "home"))
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                     "ALL_PROXY", "NO_PROXY"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display,
            "GDK_BACKEND": "x11",
            "WEBKIT_DISABLE_COMPOSITING_MODE": "1",
            "http_proxy": self.site.proxy,
            "HTTP_PROXY": self.site.proxy,
            "no_proxy": "",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.tmp, "runtime"),
            "LANG": "C.UTF-8",
            "GTK_IM_MODULE": NO_INPUT_METHOD,
        })
        env.update(self.extra_env)
        for name in [name for name, value in env.items() if value is None]:
            del env[name]  # env={NAME: None} leaves NAME unset
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(env[key], exist_ok=True)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.env = env
        self.stdout_path = os.path.join(self.tmp, "stdout.txt")
        self.stderr_path = os.path.join(self.tmp, "stderr.txt")
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            # Own session: the web/network helper processes can be reaped as
            # a group if the client leaves them behind.
            self.proc = subprocess.Popen(
                orphan_guard() + [self.executable] + self.args, env=env,
                stdin=subprocess.DEVNULL, stdout=out, stderr=err, start_new_session=True)
        return self

    @property
    def pid(self):
        return self.proc.pid

    @property
    def returncode(self):
        return self.proc.poll()

    def wait(self, timeout):
        """Exit code, or None if still running after timeout seconds."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def terminate(self, grace=None):
        """SIGTERM, then SIGKILL after grace seconds; returns the exit code."""
        return stop(self.proc, self.grace if grace is None else grace)

    def stdout_text(self):
        return self._read(self.stdout_path)

    def stderr_text(self):
        return self._read(self.stderr_path)

    def wait_for_windows(self, timeout):
        """The client's mapped windows once there are any; the failure tells how it fared."""
        try:
            return wait_until(lambda: windows(self.display, self.pid), timeout,
                              message="a window of the client")
        except AssertionError as e:
            raise AssertionError("%s\n%s" % (e, self.describe())) from None

    def describe(self):
        """Exit state and output tails, for assertion messages."""
        return "client %s exit=%r\n--- stdout ---\n%s\n--- stderr ---\n%s" % (
            self.executable, self.returncode, self.stdout_text()[-3000:],
            self.stderr_text()[-3000:])

    @staticmethod
    def _read(path):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def close(self):
        if self.proc and not self._closed:
            self._closed = True
            self.terminate()
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)  # helpers left behind
            except (ProcessLookupError, PermissionError):
                pass
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None


def engine_processes(pid, program):
    """Pids of the descendants of process pid that run program (e.g. "WebKitWebProcess")."""
    parents, programs = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as f:
                # The command name in parentheses may hold spaces: the fields follow the last ")".
                parents[int(entry)] = int(f.read().rsplit(b")", 1)[1].split()[1])
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                programs[int(entry)] = os.path.basename(f.read().split(b"\0")[0]).decode()
        except (OSError, IndexError, ValueError):
            continue  # gone meanwhile

    def descends(p):
        while p in parents and p != pid:
            p = parents[p]
        return p == pid
    return [p for p, name in programs.items() if name == program and p != pid and descends(p)]
