"""What a Wayland desktop and everything that talks to it share: a folder of its own and a
runtime folder of the user they run as. Compositors refuse root or misbehave as root; under
root that user is the unprivileged nobody. Helpers of an X display's clients (input methods)
run in a session of the current user."""

import os
import re
import shutil
import subprocess
import tempfile

from desktop.input_method import NO_INPUT_METHOD
from desktop.processes import orphan_guard, stop

NOBODY = 65534


class UserSession:
    """A throw-away folder, readable by the desktop's user, with its runtime folder (mode 700,
    the user's) in it; commands run there as that user."""

    def __init__(self, prefix, uid=None):
        """uid: the user commands run as; by default the current one, or nobody under root."""
        self.prefix = prefix
        self.tmp = None
        self.runtime = None
        self.uid = uid if uid is not None else NOBODY if os.geteuid() == 0 else os.geteuid()
        self.wayland_display = None
        # Added to every command's environment, once the desktop knows it.
        self.session_environment = {}

    def __enter__(self):
        self.make_folders()
        return self

    def __exit__(self, *exc):
        self.remove_folders()

    def make_folders(self):
        self.tmp = tempfile.mkdtemp(prefix=self.prefix)
        os.chmod(self.tmp, 0o755)
        self.runtime = self.path("run")
        os.mkdir(self.runtime, 0o700)
        self.own(self.runtime)

    def remove_folders(self):
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def path(self, name):
        return os.path.join(self.tmp, name)

    def own(self, path):
        """Hands path (a file or a folder tree) to the user the desktop runs as."""
        if self.uid == os.geteuid():
            return
        for root, folders, files in os.walk(path):
            for name in [root] + [os.path.join(root, n) for n in folders + files]:
                os.chown(name, self.uid, self.uid)
        if os.path.isfile(path):
            os.chown(path, self.uid, self.uid)

    def environment(self, extra=None):
        env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.runtime, "LANG": "C.UTF-8",
               "GTK_IM_MODULE": NO_INPUT_METHOD}
        if self.wayland_display:
            env["WAYLAND_DISPLAY"] = self.wayland_display
        env.update(self.session_environment)
        env.update(extra or {})
        return env

    def popen(self, command, env=None, as_root=(), **kwargs):
        """Runs command as the desktop's user, with the desktop's environment and env; as_root
        is a command that runs first, with root's rights, and execs its arguments."""
        prefix = []
        if self.uid != os.geteuid():
            prefix = list(as_root) + ["setpriv", "--reuid=%d" % self.uid,
                                      "--regid=%d" % self.uid, "--clear-groups"]
        return subprocess.Popen(orphan_guard() + prefix + command, env=self.environment(env),
                                stdin=subprocess.DEVNULL, **kwargs)

    def start_bus(self):
        """A session bus of the user's own (dbus-daemon): its process and its address."""
        proc = self.popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = proc.stdout.readline().decode().strip()
        if not address:
            stop(proc)
            proc.stdout.close()
            raise RuntimeError("dbus-daemon did not start")
        return proc, address

    def run(self, command, env=None):
        proc = self.popen(command, env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        out, err = proc.communicate(timeout=30)
        return proc.returncode, out


class UserBus:
    """A session bus of the desktop's user, reached with gdbus as that user (a bus admits only
    its own user); offers what TrayItem asks of a bus."""

    def __init__(self, desktop, address):
        self.desktop = desktop
        self.address = address

    def call(self, dest, path, method, *args):
        code, out = self.desktop.run(
            ["gdbus", "call", "--session", "--dest", dest, "--object-path", path, "--method",
             method, "--", *map(str, args)], env={"DBUS_SESSION_BUS_ADDRESS": self.address})
        if code:
            raise RuntimeError("gdbus call %s failed" % method)
        return out.decode().strip()

    def registered_items(self):
        """The items registered with the panel's watcher, as "name/path"."""
        answer = self.call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                           "org.freedesktop.DBus.Properties.Get",
                           "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems")
        return re.findall(r"'([^']+)'", answer)
