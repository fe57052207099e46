"""Starting and stopping the helper processes."""

import shutil
import subprocess


def orphan_guard():
    # pdeathsig follows the forking thread, which is why the package's docstring
    # asks for long-lived threads.
    return ["setpriv", "--pdeathsig", "TERM"] if shutil.which("setpriv") else []


def stop(proc, grace=5.0):
    """SIGTERM, then SIGKILL after grace seconds. Returns the exit code."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(grace)
    return proc.returncode
