"""The input methods players type Chinese with, for the client: IBus with its libpinyin engine
(no panel), and Fcitx 5 with a group of keyboard-us and pinyin. Each daemon runs in a
UserSession with a home and XDG folders of its own and, once entered, is ready to convert
pinyin; .environment is what the client needs to use it.

Installing either framework's GTK module makes it GTK's default input method, so whatever
starts a GTK program for a test names one (GTK_IM_MODULE), NO_INPUT_METHOD unless the test
asks for another."""

import glob
import os
import shutil
import subprocess

from desktop.processes import stop
from desktop.wait import wait_until

# GTK's own context, which composes nothing and passes every key on at once.
NO_INPUT_METHOD = "gtk-im-context-simple"


class InputMethod:
    """One framework's daemon in session (a UserSession), with env (DISPLAY or WAYLAND_DISPLAY,
    DBUS_SESSION_BUS_ADDRESS) added to the session's environment."""

    module = None  # GTK_IM_MODULE
    programs = ()
    files = ()  # what the engine and GTK's module install (glob patterns)

    @classmethod
    def missing(cls):
        """What of the framework, its engine and its GTK module is not installed."""
        return ([p for p in cls.programs if not shutil.which(p)] +
                [f for f in cls.files if not glob.glob(f)])

    def __init__(self, session, env, timeout=20.0):
        self.session = session
        self.timeout = timeout
        home = session.path(self.module + "-home")
        # The engines' settings stay in memory and what they learn in this home: nothing of
        # the machine's user is read or changed.
        self.env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), GSETTINGS_BACKEND="memory")
        self.environment = {"GTK_IM_MODULE": self.module}
        self.proc = None
        self.log = None

    def __enter__(self):
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(self.env[name])
        self.write_settings(self.env["XDG_CONFIG_HOME"])
        self.session.own(self.env["HOME"])
        # What the daemon has the bus start (IBus's portal) runs in this home too, not in the
        # home of the bus's own user.
        started = {k: v for k, v in self.env.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        if self.bus_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus.UpdateActivationEnvironment", repr(started)) is None:
            raise RuntimeError("the session bus took no environment for %s" % self.module)
        self.log = open(self.session.path(self.module + ".log"), "wb")
        self.proc = self.session.popen(self.command(), env=self.env, stdout=self.log,
                                       stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: self.proc.poll() is None and self.ready(), self.timeout,
                       message="%s ready to convert pinyin" % self.module)
        except AssertionError as e:
            self.__exit__()
            raise AssertionError("%s\n%s" % (e, self.log_text())) from None
        return self

    def __exit__(self, *exc):
        if self.proc:
            stop(self.proc)
            self.proc = None
        if self.log:
            self.log.close()
            self.log = None

    def write_settings(self, config_home):
        pass

    def run(self, *command):
        """The command's output in the daemon's environment, or None when it fails."""
        code, out = self.session.run(list(command), env=self.env)
        return out.decode("utf-8", "replace").strip() if code == 0 else None

    def bus_call(self, dest, path, method, *args):
        """The answer (GVariant text) of a call on the daemon's session bus, or None."""
        return self.run("gdbus", "call", "--session", "--dest", dest, "--object-path", path,
                        "--method", method, *args)

    def log_text(self):
        with open(self.session.path(self.module + ".log"), encoding="utf-8",
                  errors="replace") as f:
            return f.read()[-3000:]


class IBus(InputMethod):
    module = "ibus"
    programs = ("ibus-daemon", "ibus")
    files = ("/usr/share/ibus/component/libpinyin.xml", "/usr/libexec/ibus-memconf",
             "/usr/lib/*/gtk-3.0/3.0.0/immodules/im-ibus.so")

    def command(self):
        # libpinyin waits for a config component: IBus's own one in memory.
        return ["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                "--config=/usr/libexec/ibus-memconf"]

    def ready(self):
        address = self.run("ibus", "address")
        if address in (None, "(null)"):
            return False
        self.env["IBUS_ADDRESS"] = self.environment["IBUS_ADDRESS"] = address
        # Every input context takes the global engine; setting it starts the engine's process.
        if self.run("ibus", "engine") != "libpinyin":
            self.run("ibus", "engine", "libpinyin")
        return self.run("ibus", "engine") == "libpinyin"


# The inactive state types plain letters (keyboard-us), the active one pinyin.
FCITX_PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
"""

# Each input context starts active, as if the player had pressed the trigger key in it.
FCITX_CONFIG = """[Behavior]
ActiveByDefault=True
"""

# Frontends that would answer in another framework's name, and what needs a desktop's panel.
FCITX_UNUSED = ["ibusfrontend", "fcitx4frontend", "xim", "kimpanel", "notificationitem",
                "notifications"]


class Fcitx5(InputMethod):
    """Fcitx 5 on an X display, or with wayland as the Wayland compositor's input method
    (input-method-v2), which serves GTK's own Wayland module (GTK_IM_MODULE=wayland)."""

    module = "fcitx"
    programs = ("fcitx5", "gdbus")
    files = ("/usr/share/fcitx5/addon/pinyin.conf",
             "/usr/lib/*/gtk-3.0/3.0.0/immodules/im-fcitx5.so")

    def __init__(self, session, env, wayland=False, timeout=20.0):
        super().__init__(session, env, timeout)
        self.wayland = wayland
        if wayland:
            self.environment["GTK_IM_MODULE"] = "wayland"

    def write_settings(self, config_home):
        folder = os.path.join(config_home, "fcitx5")
        os.makedirs(folder)
        for name, text in (("profile", FCITX_PROFILE), ("config", FCITX_CONFIG)):
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write(text)

    def command(self):
        unused = FCITX_UNUSED + (["xcb"] if self.wayland else ["wayland", "waylandim"])
        return ["fcitx5", "--disable=" + ",".join(unused)]

    def controller(self, method, *args):
        return self.bus_call("org.fcitx.Fcitx5", "/controller",
                             "org.fcitx.Fcitx.Controller1." + method, *args)

    def ready(self):
        # A call to a name nobody owns yet would have the bus start another fcitx5 (the
        # package's D-Bus service), which would take the name from ours.
        owned = self.bus_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus.NameHasOwner", "org.fcitx.Fcitx5")
        if owned != "(true,)":
            return False
        group = self.controller("InputMethodGroupInfo", "Default")
        # Asking for the engine's settings loads it, with its dictionaries, before any key.
        return group and "'pinyin'" in group and self.controller(
            "GetConfig", "fcitx://config/addon/pinyin")
