"""GNOME Shell (mutter) without a screen: a virtual monitor, its top bar, Xwayland, and the
shell's own D-Bus interfaces for what a test looks at and does (window geometry, screenshots,
pointer and keys through Clutter's virtual input devices). It runs as the desktop's user on
a session bus of its own, with a private system bus: the machine's logind is hidden from it,
as without a system bus the shell would die trying it."""

import ast
import json
import os
import subprocess
import time

from desktop.processes import stop
from desktop.user_session import UserBus, UserSession
from desktop.wait import wait_until

APPINDICATOR = "ubuntu-appindicators@ubuntu.com"
# The shell answers Eval and Screenshot only in unsafe mode; it also opens the overview at its
# start, over every window.
HOOKS = "vesharaweb-test-hooks@vesharaweb.test"
HOOKS_METADATA = {"uuid": HOOKS, "name": "Test hooks", "description": "Unsafe mode for tests",
                  "shell-version": ["43"]}
HOOKS_EXTENSION = """const Main = imports.ui.main;
function init() {}
function enable() {
  global.context.unsafe_mode = true;
  if (Main.layoutManager._startingUp)
    Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
  else
    Main.overview.hide();
}
function disable() {}
"""

SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
"""

# The client's windows as mutter has them: frame rectangle, states, frame and owner.
WINDOWS = """global.get_window_actors().map(a => a.meta_window).map(w => {
  const r = w.get_frame_rect();
  const owner = w.get_transient_for();
  return {title: w.get_title(), wmClass: w.get_wm_class(), x: r.x, y: r.y, width: r.width,
          height: r.height, maximized: w.get_maximized(), minimized: w.minimized,
          decorated: w.decorated, modal: w.is_attached_dialog() || w.get_window_type() ===
          imports.gi.Meta.WindowType.MODAL_DIALOG, type: w.get_window_type(),
          owner: owner ? owner.get_title() : null, x11: w.get_client_type() === 1,
          focused: w.has_focus(), id: w.get_id(), pid: w.get_pid()};
})"""

WORK_AREA = """(() => { const r = global.workspace_manager.get_active_workspace()
  .get_work_area_for_monitor(0); return [r.x, r.y, r.width, r.height]; })()"""

# Clutter's virtual devices, made once and kept on the global object.
DEVICES = """const Clutter = imports.gi.Clutter;
const seat = Clutter.get_default_backend().get_default_seat();
if (!global._testPointer)
  global._testPointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
if (!global._testKeyboard)
  global._testKeyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
const now = () => imports.gi.GLib.get_monotonic_time();
"""

# The AppIndicator extension's icon in the top bar for a registered item: its rectangle on the
# screen while it shows, else null.
TRAY_ICON = """(() => {
  const icon = imports.ui.main.panel.statusArea[%s];
  if (!icon || !icon.mapped) return null;
  const [x, y] = icon.get_transformed_position();
  const [width, height] = icon.get_transformed_size();
  return [x, y, width, height];
})()"""


class GnomeDesktop(UserSession):
    """gnome-shell --headless --wayland with a virtual monitor, until the context ends."""

    def __init__(self, width=1920, height=1080, background="#204060", timeout=60.0):
        super().__init__("gnome-")
        self.size = (width, height)
        self.background = background
        self.timeout = timeout
        self.procs = []
        self.logs = []
        self.bus = None
        self.x_display = None

    def __enter__(self):
        try:
            self.make_folders()
            home = self.path("home")
            hooks = os.path.join(home, ".local/share/gnome-shell/extensions", HOOKS)
            os.makedirs(hooks)
            with open(os.path.join(hooks, "metadata.json"), "w", encoding="utf-8") as f:
                json.dump(HOOKS_METADATA, f)
            with open(os.path.join(hooks, "extension.js"), "w", encoding="utf-8") as f:
                f.write(HOOKS_EXTENSION)
            self.own(home)
            self.session_environment = {"HOME": home, "XDG_CURRENT_DESKTOP": "GNOME",
                                        "XDG_SESSION_TYPE": "wayland"}
            system = os.path.join(self.runtime, "system_bus")
            with open(self.path("system.conf"), "w", encoding="utf-8") as f:
                f.write(SYSTEM_BUS % system)
            self.session_environment.update(
                DBUS_SYSTEM_BUS_ADDRESS=self.start_bus(["--config-file", self.path("system.conf")]),
                DBUS_SESSION_BUS_ADDRESS=self.start_bus(["--session"]))
            self.bus = UserBus(self, self.session_environment["DBUS_SESSION_BUS_ADDRESS"])
            self.configure()
            self.start_shell()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        for proc in reversed(self.procs):
            stop(proc)
            if proc.stdout:
                proc.stdout.close()
        self.procs = []
        for log in self.logs:
            log.close()
        self.logs = []
        self.remove_folders()

    def start_bus(self, config):
        proc = self.popen(["dbus-daemon", "--nofork", "--print-address=1", *config],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.procs.append(proc)
        address = proc.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        return address

    def configure(self):
        """A solid background, no screen lock or idle blank, the extensions on."""
        settings = [
            ("org.gnome.desktop.background", "picture-uri", "''"),
            ("org.gnome.desktop.background", "picture-uri-dark", "''"),
            ("org.gnome.desktop.background", "primary-color", repr(self.background)),
            ("org.gnome.desktop.background", "color-shading-type", "'solid'"),
            ("org.gnome.desktop.screensaver", "lock-enabled", "false"),
            ("org.gnome.desktop.session", "idle-delay", "uint32 0"),
            ("org.gnome.shell", "welcome-dialog-last-shown-version", "'999'"),
            ("org.gnome.shell", "disable-user-extensions", "false"),
            ("org.gnome.shell", "enabled-extensions", repr([HOOKS, APPINDICATOR])),
        ]
        for setting in settings:
            self.set(*setting)

    def set(self, schema, key, value):
        """A setting of the session's (value in GVariant text)."""
        code, _ = self.run(["gsettings", "set", schema, key, value])
        if code:
            raise RuntimeError("gsettings set %s %s failed" % (schema, key))

    def use_proxy(self, url):
        """GNOME's proxy settings, which its applications follow in place of http_proxy."""
        host, port = url.rsplit("/", 1)[-1].rsplit(":", 1)
        self.set("org.gnome.system.proxy.http", "host", repr(host))
        self.set("org.gnome.system.proxy.http", "port", port)
        self.set("org.gnome.system.proxy", "mode", "'manual'")

    def start_shell(self):
        # Trap: a machine with logind's seats folder but no system bus; the shell then takes
        # logind for there and dies. Hidden in a mount namespace of the shell's own.
        hide = []
        if os.geteuid() == 0 and os.path.isdir("/run/systemd/seats"):
            hide = ["unshare", "-m", "--propagation", "private", "sh", "-c",
                    'mount -t tmpfs none /run/systemd && exec "$@"', "-"]
        log = open(self.path("shell.log"), "wb")
        self.logs.append(log)
        self.procs.append(self.popen(
            ["gnome-shell", "--headless", "--wayland", "--virtual-monitor", "%dx%d" % self.size],
            as_root=hide, stdout=log, stderr=subprocess.STDOUT))
        shell = self.procs[-1]
        wait_until(lambda: shell.poll() is None and self.eval(
            "!Main.layoutManager._startingUp && !Main.overview.visible"), self.timeout,
            interval=0.5, message="GNOME Shell started, its overview hidden")
        self.wayland_display = self.eval("imports.gi.GLib.getenv('WAYLAND_DISPLAY')")
        self.x_display = self.eval("imports.gi.GLib.getenv('DISPLAY')")
        self.session_environment["XAUTHORITY"] = self.eval("imports.gi.GLib.getenv('XAUTHORITY')")

    def log(self):
        with open(self.path("shell.log"), encoding="utf-8", errors="replace") as f:
            return f.read()

    def eval(self, script):
        """The value of a JavaScript expression in the shell (JSON's types); raises when the
        script throws."""
        answer = self.bus.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Eval",
                               script)
        ok, _, text = answer[1:-1].partition(", ")
        text = ast.literal_eval(text)
        if ok != "true":
            raise RuntimeError("Eval: %s" % text)
        return json.loads(text) if text else None

    def windows(self):
        return self.eval(WINDOWS)

    def work_area(self):
        return tuple(self.eval(WORK_AREA))

    def screenshot(self, name):
        """The whole monitor as a PNG file, in the user's runtime folder; its path."""
        path = os.path.join(self.runtime, name)
        answer = self.bus.call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                               "org.gnome.Shell.Screenshot.Screenshot", "false", "false", path)
        if not answer.startswith("(true"):
            raise RuntimeError("the shell took no screenshot: %s" % answer)
        return path

    def set_extension(self, uuid, enabled):
        self.eval("imports.ui.main.extensionManager.%sExtension(%s)"
                  % ("enable" if enabled else "disable", json.dumps(uuid)))

    def tray_icon(self, item):
        """(x, y, width, height) of the top bar's icon for item, as the extension's watcher
        names it ("name@path"), while it shows; else None."""
        found = self.eval(TRAY_ICON % json.dumps("appindicator-" + item))
        return tuple(round(v) for v in found) if found else None

    def activate(self, window_id):
        """Brings a window to the front with the focus, as a click on it in the overview does."""
        self.eval(self.window_by_id(window_id) + ".activate(global.get_current_time())")

    def close(self, window_id):
        """Asks a window to close, as its close box or Alt+F4 does."""
        self.eval(self.window_by_id(window_id) + ".delete(global.get_current_time())")

    @staticmethod
    def window_by_id(window_id):
        return ("global.get_window_actors().map(a => a.meta_window).find(w => w.get_id() === %d)"
                % window_id)

    def move_pointer(self, x, y):
        self.eval(DEVICES + "global._testPointer.notify_absolute_motion(now(), %d, %d)" % (x, y))

    def click(self, x, y, count=1):
        """count left clicks at a point, the way a double click comes."""
        self.move_pointer(x, y)
        # mutter picks the surface under the pointer on its next frame, not at the motion.
        time.sleep(0.2)
        clicks = "".join(
            "global._testPointer.notify_button(now(), 1, Clutter.ButtonState.%s);" % state
            for _ in range(count) for state in ("PRESSED", "RELEASED"))
        self.eval(DEVICES + clicks)

    def key(self, name):
        """A press and release of the key with this keysym name (Clutter's KEY_ constants)."""
        self.eval(DEVICES + "".join(
            "global._testKeyboard.notify_keyval(now(), Clutter.KEY_%s, Clutter.KeyState.%s);"
            % (name, state) for state in ("PRESSED", "RELEASED")))
