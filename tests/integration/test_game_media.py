"""What the game gets from the engine on the player's path: the login page, the hand-over and
the game page in the game window, with a private PulseAudio whose null sink takes the client's
sound (tools/desktop/sound.py). As with the WebBrowser control on Windows:
- the game's music starts at its load with no click anywhere (an <audio autoplay>, play() from
  the load handler, a Web Audio context made then): heard on the sink, its streams uncorked;
- the game page plays MP3, AAC in MP4 (M4A) and Ogg Vorbis;
- a game hidden by F9, to the tray or minimised where there is no tray, keeps its timers'
  pace (a 50 ms interval and a 16 ms timeout chain, counted by the page over at least 30 s
  hidden), while its drawing (requestAnimationFrame) stops.
Nothing clicks in a page here, and nothing is typed but F9. Exits 77 (skipped)
without pulseaudio, pactl or parec."""

import os
import time
import unittest

from desktop import REPO, ClassContexts, main_unless_missing, x11
from desktop.client import Client
from desktop.display import Display
from desktop.session_bus import SessionBus, TrayItem
from desktop.site import OperatorSite, page_reports
from desktop.sound import TOOLS, SoundServer
from desktop.wait import wait_until
from desktop.window_manager import WindowManagerDesktop

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
SCREEN = (1920, 1080)
GAME = "http://s7.game.vesharaweb.test/play?client=pc"
# The sink's level above which it plays something: silence is 0, the site's tones thousands.
HEARD = 1000
# How long the game stays hidden, and the least the page must have seen of it.
HIDDEN_FOR = 32
HIDDEN_AT_LEAST = 30


class MediaRun(ClassContexts, unittest.TestCase):
    """One client per class, on a display of the class's own, with its sound on a server of
    its own, past the hand-over (the login page's, with no click) to the game page at
    address. With panel its tray icon shows on a panel of the session bus; with
    window_manager an openbox runs on the display."""

    address = GAME
    panel = True
    window_manager = False

    @classmethod
    def setUpClass(cls):
        cls.display = cls.enter(Display(*SCREEN))
        if cls.window_manager:
            cls.enter(WindowManagerDesktop(cls.display, panel=False))
        cls.sound = cls.enter(SoundServer())
        cls.bus = cls.enter(SessionBus(panel=cls.panel))
        cls.site = cls.enter(OperatorSite(auto_ms=800, handover=cls.address))
        # GTK's own input method: F9 is typed, and the machine has IBus and Fcitx.
        env = dict(cls.sound.env, DBUS_SESSION_BUS_ADDRESS=cls.bus.address, NO_AT_BRIDGE="1",
                   GTK_IM_MODULE="gtk-im-context-simple")
        cls.client = cls.enter(Client(CLIENT, cls.site, cls.display, env=env))
        wait_until(lambda: cls.site.reports("game"), 30,
                   message="the game page's report\n" + cls.client.describe())
        cls.game = wait_until(lambda: cls.window(), 30, message="the game window")

    @classmethod
    def window(cls):
        return x11.window(cls.display, cls.client.pid, "VesharaWEB")

    def wait_for(self, predicate, message, timeout=30):
        return wait_until(predicate, timeout, message=message + "\n" + self.client.describe())

    def assert_no_input_reached_a_page(self):
        self.assertEqual(self.site.reports("input"), [], "the test clicked or typed into a page")

    def assert_running(self):
        self.assertIsNone(self.client.returncode, self.client.describe())
        self.assertNotRegex(self.client.stderr_text(), r"-(CRITICAL|WARNING) \*\*")


class AutoplayTest(MediaRun):
    address = GAME + "&sound=autoplay"

    def test_the_games_music_starts_at_its_load_without_a_click(self):
        report = self.wait_for(lambda: [r for r in self.site.reports("sound")
                                        if r["after"] == 5000], "the page's sound 5 s on")[0]
        self.assertEqual(
            (report["autoplay"], report["play"], report["context"]["state"]),
            ({"paused": False, "moving": True},
             {"outcome": "resolved", "paused": False, "moving": True}, "running"), report)
        self.assertGreater(report["context"]["currentTime"], 5, report)
        streams = self.sound.streams()
        self.assertTrue(streams, "no stream reached the sound server")
        self.assertEqual([s for s in streams if s["corked"]], [], streams)
        self.assertGreater(self.sound.level(), HEARD, "the sink plays silence")
        self.assert_no_input_reached_a_page()
        self.assert_running()


class CodecTest(MediaRun):
    address = GAME + "&sound=codecs"

    def test_mp3_m4a_and_ogg_play_through_in_the_game_page(self):
        found = self.wait_for(lambda: (lambda r: r if len(r) == 3 else None)(
            self.site.reports("codec")), "a report of each format")
        by_format = {r["format"]: r for r in found}
        for name in ("mp3", "m4a", "ogg"):
            with self.subTest(name):
                r = by_format[name]
                self.assertIn(r["canPlayType"], ("maybe", "probably"), r)
                self.assertEqual((r["canplaythrough"], r["error"], r["playError"]),
                                 (True, None, None), r)
                # A second of playing moves it on by about a second.
                self.assertGreater(r["advanced"], 0.5, r)
        self.assert_running()


class HiddenTimersRun(MediaRun):
    """The game hidden by F9 for HIDDEN_FOR seconds; its page counts its timers' ticks and its
    frames, and reports the counts as it is hidden and as it shows again."""

    address = GAME + "&interval=50&chain=16&report=1000"

    def hide(self):
        raise NotImplementedError

    def show(self):
        raise NotImplementedError

    def visibility_changes(self):
        return [r for r in self.site.reports("timers") if r["event"] == "visibilitychange"]

    def test_hidden_by_f9_the_games_timers_keep_their_pace_and_its_drawing_stops(self):
        self.wait_for(lambda: len([r for r in self.site.reports("timers")
                                   if r["visibility"] == "visible"]) >= 3,
                      "the page counting while it shows")
        before = len(self.visibility_changes())
        x11.xdotool(self.display, "mousemove", self.game["x"] + self.game["width"] // 2,
                    self.game["y"] + self.game["height"] // 2)
        x11.xdotool(self.display, "key", "F9")
        self.wait_for(lambda: self.window() is None, "the game window hidden", timeout=10)
        time.sleep(HIDDEN_FOR)
        self.show()
        self.wait_for(self.window, "the game window back", timeout=10)
        changes = self.wait_for(
            lambda: (lambda c: c if [r["visibility"] for r in c] == ["hidden", "visible"]
                     else None)(self.visibility_changes()[before:]),
            "the page hidden, then visible", timeout=10)
        hidden, shown = changes
        seconds = (shown["now"] - hidden["now"]) / 1000
        self.assertGreaterEqual(seconds, HIDDEN_AT_LEAST)
        rates = {name: (shown[name] - hidden[name]) / seconds for name in ("interval", "chain")}
        print("hidden %.1f s: %.1f ticks a second of the 50 ms interval, %.1f of the 16 ms "
              "chain, %d frames" % (seconds, rates["interval"], rates["chain"],
                                    shown["frames"] - hidden["frames"]))
        # 20 and about 60 a second; a hidden page throttled by WebKit ticks once a second.
        self.assertGreater(rates["interval"], 15, (hidden, shown))
        self.assertGreater(rates["chain"], 40, (hidden, shown))
        self.assertLessEqual(shown["frames"] - hidden["frames"], 2, "frames drawn while hidden")
        # Back on view, it draws again.
        self.wait_for(lambda: self.site.reports("timers")[-1]["frames"] > shown["frames"] + 10,
                      "frames drawn again", timeout=10)
        self.assert_running()


class TrayTimersTest(HiddenTimersRun):
    """Hidden to the tray of a panel's StatusNotifier host; back by its menu."""

    def show(self):
        TrayItem(self.bus, self.bus.name_of(self.client.pid), "vesharaweb").choose("打开")


class MinimisedTimersTest(HiddenTimersRun):
    """With no tray anywhere (openbox alone), F9 minimises; back as a taskbar would bring it."""

    panel = False
    window_manager = True

    def show(self):
        x11.xdotool(self.display, "windowactivate", self.game["id"])


del HiddenTimersRun  # only its two kinds run


if __name__ == "__main__":
    main_unless_missing(TOOLS)
