"""The client as the user of a Wayland desktop (SwayDesktop, KWinDesktop) runs it: in a session
bus of its own with a panel's StatusNotifier watcher on it. In the desktop's runtime folder,
NAME.bus holds the bus's address and NAME.watcher the watcher's process id."""

import os
import shutil
import signal
import subprocess
import tempfile

from desktop import REPO

WATCHER = REPO / "tools" / "desktop" / "status_notifier_watcher.py"

SESSION = """echo "$DBUS_SESSION_BUS_ADDRESS" > "$XDG_RUNTIME_DIR/$3.bus"
/usr/bin/python3 "$1" > /dev/null 2>&1 &
echo $! > "$XDG_RUNTIME_DIR/$3.watcher"
sleep 1
exec "$2"
"""


def start_client(desktop, client, name, env):
    """Starts the client (a copy where the desktop's user can read it) with a home folder of
    its own; returns the session's process and a file with the client's stderr."""
    shutil.copy(client, desktop.path("vesharaweb"))
    shutil.copy(WATCHER, desktop.path("watcher.py"))
    home = desktop.path(name)
    os.mkdir(home)
    desktop.own(home)
    script = desktop.path(name + ".sh")
    with open(script, "w", encoding="utf-8") as f:
        f.write(SESSION)
    stderr = tempfile.TemporaryFile()
    proc = desktop.popen(
        ["dbus-run-session", "--", "sh", script, desktop.path("watcher.py"),
         desktop.path("vesharaweb"), name],
        env=dict(env, HOME=home, NO_AT_BRIDGE="1"),
        stdout=subprocess.DEVNULL, stderr=stderr, start_new_session=True)
    return proc, stderr


def stop_client(proc):
    """Ends the client with its session bus and watcher."""
    if proc.poll() is None:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(10)


def session_file(desktop, name, kind):
    """What the session wrote into NAME.KIND (bus, watcher)."""
    with open(os.path.join(desktop.runtime, "%s.%s" % (name, kind)), encoding="utf-8") as f:
        return f.read().strip()
