"""A microphone for the client: a private PulseAudio server whose one source gives silence.
Pass PULSE_SERVER=microphone.server in the client's environment."""

import os
import shutil
import subprocess
import tempfile

from desktop.processes import orphan_guard, stop
from desktop.wait import wait_until


class Microphone:
    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="microphone-")
        socket = os.path.join(self.tmp, "native")
        # Its own home and runtime folder: no user's sound settings, no session's server.
        env = dict(os.environ, HOME=self.tmp, XDG_RUNTIME_DIR=self.tmp,
                   XDG_CONFIG_HOME=self.tmp)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.log_path = os.path.join(self.tmp, "pulseaudio.log")
        with open(self.log_path, "wb") as log:
            self.proc = subprocess.Popen(
                orphan_guard() + [
                    "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                    "--use-pid-file=no", "--load",
                    "module-native-protocol-unix socket=%s auth-anonymous=1" % socket,
                    "--load", "module-null-source source_name=microphone"],
                env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        self.server = "unix:" + socket
        wait_until(lambda: os.path.exists(socket) or self.proc.poll() is not None, 10,
                   message="the sound server's socket")
        if self.proc.poll() is not None:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                raise RuntimeError("pulseaudio ended: " + log.read()[-2000:])
        return self

    def __exit__(self, *exc):
        stop(self.proc)
        shutil.rmtree(self.tmp, ignore_errors=True)
