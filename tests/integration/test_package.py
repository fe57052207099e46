"""The Debian package of a release build: made by CPack, accepted by lintian, unpacked with
dpkg -x into a temporary root, and the client in it started against the local operator site
through to the game window.

PACKAGE_BUILD is the release build to pack; with PACKAGE_CONFIGURE set it is first configured
from the sources and built (PACKAGE_CMAKE_ARGS adds to that configure line). Exits 77 (skipped)
when cpack, dpkg or dpkg-dev is missing.
"""

import glob
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

from desktop import REPO, main_unless_missing, x11
from desktop.client import Client
from desktop.display import Display
from desktop.site import OperatorSite
from desktop.wait import wait_until

BUILD = os.environ.get("PACKAGE_BUILD", str(REPO / "build-release"))
ICON_SIZES = (16, 24, 32, 48, 64)
SCREEN = (1920, 1080)
TOOLS = ("cpack", "dpkg", "dpkg-deb", "dpkg-shlibdeps")
PACKAGE = ROOT = None


def run(*cmd, **kwargs):
    done = subprocess.run([str(c) for c in cmd], capture_output=True, text=True, **kwargs)
    if done.returncode:
        raise AssertionError("%s failed (%d):\n%s%s" % (
            shlex.join(map(str, cmd)), done.returncode, done.stdout[-3000:], done.stderr[-3000:]))
    return done.stdout


def build():
    run("cmake", "-S", REPO, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF",
        *shlex.split(os.environ.get("PACKAGE_CMAKE_ARGS", "")))
    run("cmake", "--build", BUILD, "-j", os.cpu_count() or 1)


def setUpModule():
    global PACKAGE, ROOT
    if os.environ.get("PACKAGE_CONFIGURE"):
        build()
    scratch = tempfile.mkdtemp(prefix="package-")
    unittest.addModuleCleanup(shutil.rmtree, scratch, ignore_errors=True)
    run("cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
        "-B", os.path.join(scratch, "out"))
    packages = glob.glob(os.path.join(scratch, "out", "*.deb"))
    if len(packages) != 1:
        raise AssertionError("cpack made %r, not one package" % packages)
    PACKAGE = packages[0]
    ROOT = os.path.join(scratch, "root")
    run("dpkg", "-x", PACKAGE, ROOT)


def installed(path):
    return os.path.join(ROOT, "usr", path)


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(path + " is not a PNG")
    return struct.unpack(">II", header[16:24])


def desktop_entry():
    """The installed menu entry's keys, as a dict."""
    with open(installed("share/applications/vesharaweb.desktop"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    return dict(line.split("=", 1) for line in lines if "=" in line and not line.startswith("#"))


class PackageContentsTest(unittest.TestCase):
    def test_lintian_finds_no_error(self):
        if not shutil.which("lintian"):
            self.skipTest("lintian is not installed")
        done = subprocess.run(["lintian", PACKAGE], capture_output=True, text=True)
        print(done.stdout, done.stderr, sep="", file=sys.stderr)
        errors = [line for line in done.stdout.splitlines() if line.startswith("E: ")]
        self.assertEqual(errors, [])

    def test_dependencies_come_from_the_libraries_the_client_links(self):
        depends = run("dpkg-deb", "--field", PACKAGE, "Depends")
        for library in ("libc6", "libgtk-3-0", "libwebkit2gtk-4.1-0", "libayatana-appindicator3-1"):
            self.assertRegex(depends, r"(^|, )%s( |,|$)" % library)

    def test_dependencies_name_the_gstreamer_plug_ins_the_games_sound_needs(self):
        # WebKitGTK's package only recommends libav's, the one that decodes AAC (M4A).
        depends = run("dpkg-deb", "--field", PACKAGE, "Depends")
        for plugins in ("gstreamer1.0-plugins-base", "gstreamer1.0-plugins-good",
                        "gstreamer1.0-libav"):
            self.assertRegex(depends, r"(^|, )%s( |,|$)" % plugins)

    def test_the_client_is_stripped(self):
        sections = run("readelf", "--section-headers", "--wide", installed("bin/vesharaweb"))
        self.assertIn(".text", sections)
        for name in (".symtab", ".debug_info"):
            self.assertNotIn(name, sections)

    def test_icons_at_each_size_in_the_icon_theme(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = installed("share/icons/hicolor/%dx%d/apps/vesharaweb.png" % (size, size))
                self.assertEqual(png_size(path), (size, size))

    def test_the_menu_entry_starts_the_installed_client_with_its_icon(self):
        if shutil.which("desktop-file-validate"):
            run("desktop-file-validate", installed("share/applications/vesharaweb.desktop"))
        entry = desktop_entry()
        self.assertTrue(os.access(installed("bin/" + entry["Exec"]), os.X_OK))
        self.assertTrue(os.path.exists(
            installed("share/icons/hicolor/48x48/apps/%s.png" % entry["Icon"])))
        self.assertEqual(entry["Categories"], "Game;")

    def test_documentation_and_licence(self):
        for path in ("share/doc/vesharaweb/copyright", "share/doc/vesharaweb/changelog.gz",
                     "share/doc/vesharaweb/README.md", "share/doc/vesharaweb/LICENSE",
                     "share/man/man6/vesharaweb.6.gz"):
            with self.subTest(path=path):
                self.assertGreater(os.path.getsize(installed(path)), 0)


class InstalledClientTest(unittest.TestCase):
    def test_runs_through_to_the_game_window_whose_class_the_menu_entry_names(self):
        display = Display(*SCREEN).__enter__()
        self.addCleanup(display.__exit__, None, None, None)
        site = OperatorSite(auto_ms=1500).__enter__()
        self.addCleanup(site.__exit__, None, None, None)
        home = tempfile.mkdtemp(prefix="installed-home-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        os.makedirs(os.path.join(home, ".local", "share", "applications"))
        client = Client(installed("bin/vesharaweb"), site, display, home=home).__enter__()
        self.addCleanup(client.__exit__, None, None, None)

        wait_until(lambda: site.reports("game"), 60,
                     message="the game page's report\n" + client.describe())

        def game_window_alone():
            found = x11.windows(display, client.pid)
            if len(found) == 1 and (found[0]["x"], found[0]["y"], found[0]["width"],
                                    found[0]["height"]) == (0, 0) + SCREEN:
                return found[0]
            return None
        game = wait_until(game_window_alone, 30, message="the game window filling the screen")
        self.assertEqual(len(site.requests("game")), 1)
        self.assertEqual(x11.window_class(display, game["id"]), desktop_entry()["StartupWMClass"])
        # The launcher the run wrote stands in for the installed menu entry: one entry.
        self.assertEqual(len(applications_for_the_client(home)), 1)


def applications_for_the_client(home):
    """The ids of the applications that GIO lists for the installed client, with the package's
    files as the system's and home as the user's."""
    listing = ("from gi.repository import Gio\n"
               "for app in Gio.AppInfo.get_all():\n"
               "    if app.get_string('StartupWMClass') == 'VesharaWEB': print(app.get_id())\n")
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_DATA_DIRS=installed("share"),
               PATH=installed("bin") + os.pathsep + os.environ.get("PATH", ""))
    found = subprocess.run(["/usr/bin/python3", "-c", listing], env=env, capture_output=True,
                           text=True, check=True, timeout=30)
    return found.stdout.split()


if __name__ == "__main__":
    main_unless_missing(TOOLS)
