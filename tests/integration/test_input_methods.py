"""Typing with the input methods players type Chinese with, on the real client: none (GTK's own
context), IBus with libpinyin and Fcitx 5 with pinyin on a private Xvfb, and on sway none and
Fcitx 5 as the compositor's input method through text-input-v3. Pinyin typed into the login
page's and the game page's text fields gives Chinese; F5 reloads the game page once and F9
hides the game window to the tray once, also while a composition is open, and the text
committed before is still in its field when the tray's menu brings the window back; the first
key after that reaches the page. On Xvfb keys go where the pointer is (no window manager gives
the focus). Skipped (77) without IBus's libpinyin or Fcitx 5's pinyin; sway's cases without
sway or wtype."""

import contextlib
import os
import shutil
import time
import unittest

from desktop import REPO, ClassContexts, main_unless_missing, x11
from desktop.client import Client
from desktop.display import Display
from desktop.input_method import NO_INPUT_METHOD, Fcitx5, IBus
from desktop.processes import stop
from desktop.session_bus import SessionBus, TrayItem
from desktop.session_client import session_file, start_client, stop_client
from desktop.site import OperatorSite
from desktop.user_session import UserBus, UserSession
from desktop.wait import wait_until
from desktop.wayland import SwayDesktop

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
TOOLS = ("Xvfb", "xdotool", "dbus-daemon", "gdbus")
SWAY_TOOLS = ("sway", "wtype", "Xwayland", "dbus-run-session")
GAME = "http://s7.game.vesharaweb.test/play?client=pc&chat=1"
# The game page answers late, as a busy server does: a second reload comes while the first is
# under way, and both the page and the site see it.
GAME_DELAY_MS = 800
# The login page's top left in the login window: its panel's, less the browser's overhang.
LOGIN_PAGE = (222 - 3, 146 - 3)
PINYIN = ("z", "h", "o", "n", "g", "w", "e", "n", "space")
# What a second reload or a second map of the window, had the key acted twice, comes within.
SETTLE = 1.5
DISPLAY = None


def setUpModule():
    global DISPLAY
    DISPLAY = Display(1920, 1080).__enter__()
    unittest.addModuleCleanup(DISPLAY.__exit__, None, None, None)


class GamePageRun(ClassContexts, unittest.TestCase):
    """One client per class with an input method (or GTK's own context), past the hand-over to
    the game page, whose chat box has the keyboard; its tray icon (cls.tray) shown by a
    panel's watcher. The desktop's classes say how keys are typed and the window is watched."""

    input_method = None  # a class of desktop.input_method
    compositions = (False,)  # whether F5 and F9 are also pressed with a composition open
    hides = ("F9",)  # how the cases hide the window
    login_typed = None  # the login field's value before and after pinyin, where typed

    @classmethod
    def fields(cls, field, event=None):
        """The field's reports, in the order the page made them."""
        return sorted((r for r in cls.site.reports("field")
                       if r["field"] == field and event in (None, r["event"])),
                      key=lambda r: r["at"])

    @classmethod
    def value(cls, field="chat"):
        """The field's value as its page last reported it."""
        return cls.fields(field)[-1]["value"]

    @classmethod
    def take_keys(cls):
        """Once the game page takes keys: a key that types nothing, pressed until it arrives."""
        wait_until(lambda: cls.press("Control_L") or any(
            r.get("key") == "Control" for r in cls.site.reports("input")), 10, interval=0.5,
            message="the game page taking keys")

    @classmethod
    def type_pinyin(cls, field):
        """Types zhongwen and a space into field; the value it holds once they are committed."""
        start = len(cls.fields(field, "compositionend"))
        cls.press(*PINYIN)
        return wait_until(lambda: cls.fields(field, "compositionend")[start:], 10,
                          message="the pinyin committed")[-1]["value"]

    def open_composition(self):
        """Types pinyin that stays uncommitted: the chat box shows the composition."""
        start = len(self.fields("chat"))
        self.press("z", "h", "o", "n", "g")

        def composing():
            events = [r["event"] for r in self.fields("chat")[start:]
                      if r["event"].startswith("composition")]
            return events[-1:] == ["compositionupdate"]
        wait_until(composing, 10, message="a composition open in the chat box")

    def reloads(self):
        """The game page's beforeunload reports and the site's game requests so far."""
        return len(self.site.reports("unload")), len(self.site.requests("game"))

    def bring_back(self):
        """The tray menu's 打开, as a panel chooses it."""
        self.tray.choose("打开")
        wait_until(self.shown, 10, message="the game window back from the tray")

    def test_f5_reloads_the_game_page_once(self):
        for composing in self.compositions:
            with self.subTest(composition=composing):
                if composing:
                    self.open_composition()
                before = self.reloads()
                loads = len(self.fields("chat", "load"))
                self.press("F5")
                wait_until(lambda: len(self.fields("chat", "load")) > loads, 20,
                           message="the game page loaded again")
                time.sleep(SETTLE)
                self.assertEqual(tuple(n - m for n, m in zip(self.reloads(), before)), (1, 1),
                                 "(beforeunload reports, game requests) after one F5")

    def test_f9_hides_the_window_once_and_the_tray_brings_it_back_with_the_chat_box_as_it_was(self):
        for composing in self.compositions:
            with self.subTest(composition=composing):
                if composing:
                    committed = self.type_pinyin("chat")
                    self.open_composition()
                focused = len(self.fields("chat", "focus"))
                self.assert_hides_once(lambda: self.press("F9"))
                self.bring_back()
                wait_until(lambda: len(self.fields("chat", "focus")) > focused, 10,
                           message="the chat box focused again")
                if composing:
                    back = self.fields("chat", "focus")[-1]["value"]
                    self.assertTrue(back.startswith(committed),
                                    "back from the tray the chat box holds %r" % back)
                    self.press("Return")  # commits what the composition left

    def test_the_first_key_after_the_tray_reaches_the_page(self):
        for hide in self.hides:
            with self.subTest(hidden_by=hide):
                # Whatever an earlier hide left, the page has the keyboard before this one.
                self.take_keys()
                self.assert_hides_once(
                    lambda: self.press("F9") if hide == "F9" else self.press_tray_button())
                self.bring_back()
                before = self.value()
                # Enter commits the letters as typed where an input method composes them.
                self.press("a", "b", "c", "Return")
                with contextlib.suppress(AssertionError):
                    wait_until(lambda: self.value() == before + "abc", 10)
                self.assertEqual(self.value()[len(before):], "abc", "typed after the tray")


class ComposingCases:
    """With an input method: pinyin, and F5 and F9 with a composition open."""

    compositions = (False, True)

    def test_pinyin_gives_chinese_in_the_pages_fields(self):
        if self.login_typed:
            before, typed = self.login_typed
            self.assertEqual(typed, before + "中文", "pinyin typed into the login page")
        before = self.value()
        self.assertEqual(self.type_pinyin("chat"), before + "中文", "pinyin typed into the chat")


class XvfbRun(GamePageRun):
    """On the private Xvfb: the login field clicked and, with an input method, pinyin typed into
    it before Enter hands over; the tray on a session bus of the class's own."""

    hides = ("F9", "the title bar's tray button")

    @classmethod
    def setUpClass(cls):
        cls.bus = cls.enter(SessionBus(panel=True))
        env = {"DBUS_SESSION_BUS_ADDRESS": cls.bus.address, "NO_AT_BRIDGE": "1",
               "GTK_IM_MODULE": NO_INPUT_METHOD}
        if cls.input_method:
            session = cls.enter(UserSession("input-method-", uid=os.geteuid()))
            env.update(cls.enter(cls.input_method(session, {
                "DISPLAY": DISPLAY.name, "DBUS_SESSION_BUS_ADDRESS": cls.bus.address})).environment)
        cls.site = cls.enter(OperatorSite(handover=GAME, game_delay_ms=GAME_DELAY_MS))
        cls.client = cls.enter(Client(CLIENT, cls.site, DISPLAY, env=env))
        field = wait_until(lambda: cls.fields("user", "load"), 30,
                           message="the login page's field\n" + cls.client.describe())[-1]
        login = cls.client.wait_for_windows(10)[0]
        rect = field["rect"]
        x11.xdotool(DISPLAY, "mousemove",  # at the end of the field's text
                    login["x"] + LOGIN_PAGE[0] + int(rect["left"] + rect["width"] - 8),
                    login["y"] + LOGIN_PAGE[1] + int(rect["top"] + rect["height"] / 2), "click", 1)
        wait_until(lambda: cls.fields("user", "focus"), 10, message="the login field focused")
        if cls.input_method:
            cls.login_typed = (field["value"], cls.type_pinyin("user"))
        cls.press("Return")
        wait_until(cls.shown, 30, message="the game window")
        wait_until(lambda: cls.fields("chat", "focus"), 30, message="the chat box focused")
        cls.point_at_game()
        cls.take_keys()
        cls.tray = TrayItem(cls.bus, wait_until(lambda: cls.bus.tray_name_of(cls.client.pid), 10,
                                                message="the tray icon"), "vesharaweb")

    @classmethod
    def shown(cls):
        return x11.window(DISPLAY, cls.client.pid, "VesharaWEB")

    @staticmethod
    def press(*keys):
        x11.xdotool(DISPLAY, "key", "--delay", 80, *keys)

    @classmethod
    def point_at_game(cls):
        game = cls.shown()
        x11.xdotool(DISPLAY, "mousemove", game["x"] + game["width"] // 2,
                    game["y"] + game["height"] // 2)

    def setUp(self):
        if not self.shown():  # an earlier case left it in the tray
            self.bring_back()

    def bring_back(self):
        super().bring_back()
        self.point_at_game()

    def press_tray_button(self):
        """The first button of the 119-pixel panel at the title bar's right end."""
        game = self.shown()
        x11.xdotool(DISPLAY, "mousemove", game["x"] + game["width"] - 119 + 11, game["y"] + 14,
                    "click", 1)

    def assert_hides_once(self, hide):
        """hide() unmaps the game window once, and it stays in the tray."""
        with x11.MapEvents(DISPLAY, self.shown()["id"]) as maps:
            hide()
            wait_until(lambda: "unmap" in maps.events(), 10, message="the game window unmapped")
            time.sleep(SETTLE)
            self.assertEqual(maps.events(), ["unmap"], "the game window's maps after one hide")
        self.assertIsNone(self.shown())
        self.assertEqual(self.tray.status(), "Active")


class NoInputMethodTest(XvfbRun):
    pass


class IBusTest(ComposingCases, XvfbRun):
    input_method = IBus


class FcitxTest(ComposingCases, XvfbRun):
    input_method = Fcitx5


@unittest.skipIf([t for t in SWAY_TOOLS if not shutil.which(t)],
                 "needs %s" % ", ".join(SWAY_TOOLS))
class SwayRun(GamePageRun):
    """On sway, natively: Fcitx 5 as the compositor's input method (input-method-v2) for GTK's
    Wayland module (text-input-v3). The login page hands over by itself. wtype's keys come from
    a new virtual keyboard each time, whose arrival ends a composition: pinyin is typed in one
    go, and F5 and F9 cannot find a composition open."""

    @classmethod
    def setUpClass(cls):
        cls.desktop = cls.enter(SwayDesktop())
        env = {"GTK_IM_MODULE": NO_INPUT_METHOD}
        if cls.input_method:
            bus, address = cls.desktop.start_bus()
            cls.addClassCleanup(bus.stdout.close)
            cls.addClassCleanup(stop, bus)
            env = cls.enter(cls.input_method(cls.desktop, {"DBUS_SESSION_BUS_ADDRESS": address},
                                             wayland=True)).environment
        cls.site = cls.enter(OperatorSite(auto_ms=800, handover=GAME, game_delay_ms=GAME_DELAY_MS))
        proc, stderr = start_client(cls.desktop, CLIENT, "client",
                                    dict(env, http_proxy=cls.site.proxy))
        cls.addClassCleanup(stderr.close)
        cls.addClassCleanup(stop_client, proc)
        wait_until(lambda: cls.fields("chat", "focus"), 40, message="the chat box focused")
        bus = UserBus(cls.desktop, session_file(cls.desktop, "client", "bus"))
        item = wait_until(bus.registered_items, 10, message="the tray item")[0]
        cls.tray = TrayItem(bus, item.split("/", 1)[0], "vesharaweb")
        cls.give_focus()
        cls.take_keys()

    @classmethod
    def shown(cls):
        return cls.desktop.windows()

    @classmethod
    def press(cls, *keys):
        cls.desktop.keys(*keys)

    @classmethod
    def give_focus(cls):
        """Keys go to the window with the focus, which a player gives it by a click."""
        cls.desktop.msg('[app_id="vesharaweb"] focus')

    def setUp(self):
        if not self.shown():
            self.bring_back()

    def bring_back(self):
        super().bring_back()
        self.give_focus()

    def assert_hides_once(self, hide):
        """hide() hides the game window, which stays hidden (sampled) and in the tray."""
        hide()
        wait_until(lambda: not self.shown(), 10, message="the game window hidden")
        shown = []
        for _ in range(int(SETTLE / 0.1)):
            shown.append(bool(self.shown()))
            time.sleep(0.1)
        self.assertEqual(shown, [False] * len(shown), "the game window shown after a hide")
        self.assertEqual(self.tray.status(), "Active")


class SwayNoInputMethodTest(SwayRun):
    pass


class SwayFcitxTest(ComposingCases, SwayRun):
    input_method = Fcitx5
    compositions = (False,)


del GamePageRun, XvfbRun, SwayRun  # only their input methods' classes run

if __name__ == "__main__":
    main_unless_missing(TOOLS, IBus.missing() + Fcitx5.missing())
