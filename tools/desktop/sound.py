"""A private sound server: PulseAudio with one null sink and a microphone that gives silence, on
a socket in a runtime folder of its own. Point a client at it with .env (PULSE_SERVER); what
plays is heard from the sink's monitor (.level), and the streams that play into it are listed
as the server sees them (.streams)."""

import array
import math
import os
import re
import shutil
import subprocess
import tempfile

from desktop.processes import orphan_guard, stop
from desktop.wait import wait_until

TOOLS = ("pulseaudio", "pactl", "parec")
SINK = "game"
RATE = 8000  # what the monitor is recorded at: enough to tell a tone from silence


class SoundServer:
    """pulseaudio with a null sink named SINK and a null source, until the context ends. It
    reads no configuration of the user's (-n), loads only the socket, the sink and the source,
    never exits while idle and takes any client on its socket."""

    def __init__(self, timeout=10.0):
        self.timeout = timeout
        self.proc = None
        self.tmp = None
        self.socket = None

    @property
    def server(self):
        return "unix:" + self.socket

    @property
    def env(self):
        """What a client needs in its environment to play here."""
        return {"PULSE_SERVER": self.server}

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="sound-")
        runtime, home = os.path.join(self.tmp, "runtime"), os.path.join(self.tmp, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(home)
        self.socket = os.path.join(runtime, "native")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
               "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(home, ".config")}
        self._log = open(os.path.join(self.tmp, "pulseaudio.log"), "wb")
        self.proc = subprocess.Popen(
            orphan_guard() + [
                "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                "--use-pid-file=no", "--realtime=no", "--high-priority=no",
                "--log-target=stderr",
                "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
                "-L", "module-null-sink sink_name=%s rate=48000" % SINK,
                "-L", "module-null-source source_name=microphone"],
            env=env, stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: self.proc.poll() is None and self._pactl("info"), self.timeout,
                       message="the sound server\n" + self.log_text())
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.proc:
            stop(self.proc)
            self.proc = None
            self._log.close()
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def log_text(self):
        try:
            with open(os.path.join(self.tmp, "pulseaudio.log"), encoding="utf-8",
                      errors="replace") as f:
                return f.read()[-3000:]
        except (OSError, TypeError):
            return ""

    def _pactl(self, *args):
        done = subprocess.run(["pactl", *args], capture_output=True, text=True, timeout=10,
                              env=dict(os.environ, PULSE_SERVER=self.server))
        if done.returncode:
            raise RuntimeError("pactl %s: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout

    def streams(self):
        """The streams playing into the server (its sink inputs), as dicts: corked (bool),
        pid (the process that made it, an int or None), name (the application's)."""
        found = []
        for block in re.split(r"\n(?=Sink Input #)", self._pactl("list", "sink-inputs")):
            if not block.startswith("Sink Input #"):
                continue
            corked = re.search(r"^\s*Corked: (\w+)", block, re.M)
            pid = re.search(r'application\.process\.id = "(\d+)"', block)
            name = re.search(r'application\.name = "([^"]*)"', block)
            found.append({"corked": corked is not None and corked.group(1) == "yes",
                          "pid": int(pid.group(1)) if pid else None,
                          "name": name.group(1) if name else None})
        return found

    def level(self, seconds=1.5):
        """The loudness of what the sink plays over seconds, as the root mean square of its
        16-bit samples (0 is silence; a tone at half the full scale is about 11 000)."""
        try:
            done = subprocess.run(
                ["parec", "--server", self.server, "--device", SINK + ".monitor",
                 "--format=s16le", "--rate=%d" % RATE, "--channels=1", "--raw",
                 "--latency-msec=50"],
                capture_output=True, timeout=seconds)
            data = done.stdout
        except subprocess.TimeoutExpired as e:
            data = e.stdout or b""
        samples = array.array("h")
        samples.frombytes(data[:len(data) // 2 * 2])
        if not samples:
            return 0.0
        return math.sqrt(sum(s * s for s in samples) / len(samples))
