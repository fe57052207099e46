"""The game window's commands on the real client: F5 and F9, the title-bar buttons, the window
menu, the tray icon (reached over a private session bus, as a panel reaches it), the cache
cleaner dialog and the exit question. Keys go where the pointer is (Xvfb has no window manager
to give the focus), so each key is typed with the pointer over its window."""

import os
import time
import unittest

from desktop import REPO, ClassContexts, x11
from desktop.client import Client
from desktop.display import Display
from desktop.session_bus import SessionBus, TrayItem
from desktop.site import OperatorSite
from desktop.wait import wait_until

CLIENT = os.environ.get("VESHARAWEB") or str(REPO / "build" / "vesharaweb")
SCREEN = (1920, 1080)
DISPLAY = None
# The page keeps asking for a cacheable resource (see the site).
GAME = "http://s7.game.vesharaweb.test/play?client=pc&asset=1"
# Left edges of the title-bar buttons in the 119-pixel panel at the bar's right end.
BUTTONS = {"tray": 0, "menu": 23, "minimise": 46, "fill": 69, "exit": 92}


def setUpModule():
    global DISPLAY
    DISPLAY = Display(*SCREEN).__enter__()
    unittest.addModuleCleanup(DISPLAY.__exit__, None, None, None)


class GameRun(ClassContexts, unittest.TestCase):
    """One client per class, past the hand-over to a restored game window; its tray icon is on
    a session bus of the class's own, with a panel to show it unless the class says not."""

    panel = True
    slow_panel = False
    address = GAME
    page = "game"  # whose report tells that the game page is up

    @classmethod
    def setUpClass(cls):
        cls.bus = cls.enter(SessionBus(panel=cls.panel, slow_panel=cls.slow_panel))
        cls.site = cls.enter(OperatorSite(auto_ms=800, handover=cls.address))
        env = {"DBUS_SESSION_BUS_ADDRESS": cls.bus.address, "NO_AT_BRIDGE": "1"}
        cls.client = cls.enter(Client(CLIENT, cls.site, DISPLAY, env=env))
        wait_until(lambda: cls.site.reports(cls.page), 30,
                     message="the game page's report\n" + cls.client.describe())
        cls.game = wait_until(lambda: cls.window("VesharaWEB"), 30, message="the game window")

    @classmethod
    def window(cls, title):
        return x11.window(DISPLAY, cls.client.pid, title)

    def wait_for_window(self, title):
        return wait_until(lambda: self.window(title), 10, message="window %r" % title)

    def wait_gone(self, title):
        wait_until(lambda: self.window(title) is None, 10, message="%r unmapped" % title)

    def keys(self, window, *keys):
        """Types keys into window (menus take the keyboard wherever the pointer is)."""
        x11.xdotool(DISPLAY, "mousemove", window["x"] + window["width"] // 2,
                  window["y"] + window["height"] // 2)
        x11.xdotool(DISPLAY, "key", "--delay", 80, *keys)

    def click(self, x, y):
        x11.xdotool(DISPLAY, "mousemove", x, y, "click", 1)

    def press_title_button(self, name):
        self.click(self.game["x"] + self.game["width"] - 119 + BUTTONS[name] + 11,
                   self.game["y"] + 14)

    def count(self, kind):
        return len(self.site.requests(kind))

    def ours_in_runtime_folder(self):
        """What the client keeps in its runtime folder (the tray's icon picture)."""
        folder = os.path.join(self.client.env["XDG_RUNTIME_DIR"], "vesharaweb")
        return os.listdir(folder) if os.path.isdir(folder) else None

    def assert_exited_cleanly(self):
        self.assertEqual(self.client.wait(10), 0, self.client.describe())
        self.assertIsNone(self.ours_in_runtime_folder())

    def assert_running(self):
        """Still running, and GTK, GLib and the tray have reported no programming errors."""
        self.assertIsNone(self.client.returncode, self.client.describe())
        self.assertNotRegex(self.client.stderr_text(), r"-(CRITICAL|WARNING) \*\*")


class GameWindowTest(GameRun):
    # Under localhost, a secure context, where the page keeps an offline copy in its Cache API
    # storage (see the site).
    address = "http://s7.localhost/play?client=pc&asset=1&pagedata=1"

    def test_f5_reloads_the_game_page(self):
        before = self.count("game")
        self.keys(self.game, "F5")
        wait_until(lambda: self.count("game") == before + 1, 10, message="a second game request")
        self.assert_running()

    def test_keys_typed_into_the_page_reach_it_once_enter_and_escape_too(self):
        def keydowns():
            return [r["key"] for r in self.site.reports("input") if r["input"] == "keydown"]

        # Keys typed before the page has the focus go nowhere: probe until one arrives.
        start = len(keydowns())
        wait_until(lambda: self.keys(self.game, "x") or "x" in keydowns()[start:], 10,
                     interval=0.5, message="the page taking keys")
        before = len(keydowns())
        self.keys(self.game, "a", "Return", "Escape", "b")
        wait_until(lambda: keydowns()[-1:] == ["b"], 10, message="the last key")
        self.assertEqual([k for k in keydowns()[before:] if k != "x"], ["a", "Enter", "Escape", "b"])

    def test_f9_and_the_tray_button_hide_to_the_tray_whose_click_and_menu_bring_it_back(self):
        tray = TrayItem(self.bus, self.bus.name_of(self.client.pid), "vesharaweb")
        self.assertEqual(tray.status(), "Passive")
        # What a panel reads: a title and a tooltip, an item that is no menu (its left click
        # activates it), and an icon by name from a folder that holds it.
        self.assertEqual(tray.string("Title"), "VesharaWEB")
        self.assertIn("'VesharaWEB'", tray.property("ToolTip"))
        self.assertEqual(tray.property("ItemIsMenu"), "(<false>,)")
        icon = os.path.join(tray.string("IconThemePath"), tray.string("IconName") + ".png")
        self.assertTrue(os.path.isfile(icon), icon)

        def hidden():
            self.wait_gone("VesharaWEB")
            wait_until(lambda: tray.status() == "Active", 10, message="the tray icon shown")

        def shown():
            self.wait_for_window("VesharaWEB")
            wait_until(lambda: tray.status() == "Passive", 10, message="the tray icon hidden")

        def by_the_items_own_menu():
            # A panel that leaves the menu to the item: it opens where the panel says.
            tray.context_menu(600, 400)
            menu = self.wait_for_window("vesharaweb")
            self.assertEqual((menu["x"], menu["y"]), (600, 400))
            x11.xdotool(DISPLAY, "key", "--delay", 80, "Down", "Down", "Return")  # 打开

        ways_back = [("a panel's left click", tray.activate),
                     ("a panel's middle click", tray.secondary_activate),
                     ("the exported menu's 打开", lambda: tray.choose("打开")),
                     ("the item's own menu's 打开", by_the_items_own_menu)]
        for hide in ("F9", "the title bar's button"):
            for how, back in ways_back:
                with self.subTest(hidden_by=hide, back_by=how):
                    if hide == "F9":
                        self.keys(self.game, "F9")
                    else:
                        self.press_title_button("tray")
                    hidden()
                    self.assertEqual([label for _, label in tray.menu()], ["退出", "打开"])
                    back()
                    shown()
        # Registered once for the life of the process: a panel that does not merge
        # registrations would show the icon once for each.
        self.assertEqual(len(self.bus.registered_items(self.bus.name_of(self.client.pid))), 1)
        self.assert_running()

    def test_the_window_menu_opens_the_cache_cleaner_which_empties_the_cache_and_keeps_cookies(self):
        def stored():
            return [r["caches"] for r in self.site.reports("pagedata")]

        wait_until(lambda: stored()[-1:] == [["offline"]], 10, message="the page's offline copy")
        wait_until(lambda: self.count("asset"), 10, message="the cacheable resource")
        before = self.site.requests("asset")
        time.sleep(1.5)  # the page asks every 300 ms: the browser answers from its cache
        self.assertEqual(self.count("asset"), len(before))

        self.press_title_button("menu")
        menu = self.wait_for_window("vesharaweb")
        # Its top-left corner 150 pixels left of the minimise button and 20 below it.
        self.assertEqual((menu["x"], menu["y"]),
                         (self.game["x"] + self.game["width"] - 119 + 46 - 150,
                          self.game["y"] + 4 + 20))
        x11.xdotool(DISPLAY, "key", "--delay", 80, "Down", "Down", "Down", "Return")  # 清理缓存
        dialog = self.wait_for_window("清理缓存")
        self.assertEqual(
            (dialog["x"], dialog["y"], dialog["width"], dialog["height"]),
            (self.game["x"] + self.game["width"] - 360, self.game["y"] + 50, 337, 272))

        self.click(dialog["x"] + 23 + 8, dialog["y"] + 32 + 8)  # 清理浏览器缓存
        self.click(dialog["x"] + 23 + 143, dialog["y"] + 120 + 21)  # 清理缓存
        wait_until(lambda: self.count("asset") == len(before) + 1, 10,
                     message="the resource fetched again once the cache was emptied")
        again = self.site.requests("asset")[-1]
        self.assertTrue(before[-1]["cookie"].startswith("player="), before[-1])
        self.assertEqual(again["cookie"], before[-1]["cookie"])
        # What the page keeps itself is the page's: its Cache API storage stays.
        cleaned = len(stored())
        wait_until(lambda: len(stored()) > cleaned, 5, message="the page's report after the cleaning")
        self.assertEqual(stored()[-1], ["offline"])

        # The application's filter still sees keys while the dialog is up.
        games = self.count("game")
        self.keys(dialog, "F5")
        wait_until(lambda: self.count("game") == games + 1, 10, message="F5 in the dialog")

        x11.close_window(DISPLAY, dialog["id"])
        self.wait_gone("清理缓存")
        self.assertIsNotNone(self.window("VesharaWEB"))
        self.assert_running()


class EdgeSizingTest(GameRun):
    """The restored window's edges, two pixels deep over the page and the title bar, size it
    and show the matching cursor; the rest of the title bar still moves it."""

    # Name, point (from the window's corners: negative counts from the right or bottom), the
    # cursor, and how a drag there changes x, y, width and height for a move of (dx, dy).
    EDGES = [
        ("right", (-1, 0.5), "e-resize", lambda dx, dy: (0, 0, dx, 0)),
        ("bottom", (0.5, -1), "s-resize", lambda dx, dy: (0, 0, 0, dy)),
        ("left", (1, 0.5), "w-resize", lambda dx, dy: (dx, 0, -dx, 0)),
        ("top band", (0.5, 1), "n-resize", lambda dx, dy: (0, dy, 0, -dy)),
        ("top-left", (1, 1), "nw-resize", lambda dx, dy: (dx, dy, -dx, -dy)),
        ("top-right", (-1, 1), "ne-resize", lambda dx, dy: (0, dy, dx, -dy)),
        ("bottom-left", (1, -1), "sw-resize", lambda dx, dy: (dx, 0, -dx, dy)),
        ("bottom-right", (-1, -1), "se-resize", lambda dx, dy: (0, 0, dx, dy)),
    ]

    def geometry(self):
        w = self.window("VesharaWEB")
        return w and (w["x"], w["y"], w["width"], w["height"])

    def point(self, at):
        """A screen point from the window's geometry: fractions are of its width or height."""
        x, y, width, height = self.geometry()

        def along(value, start, size):
            if isinstance(value, float):
                return start + int(size * value)
            return start + value if value >= 0 else start + size + value
        return along(at[0], x, width), along(at[1], y, height)

    def drag(self, x, y, dx, dy):
        time.sleep(0.5)  # not the second half of a double click with the last drag's press
        x11.xdotool(DISPLAY, "mousemove", x, y, "mousedown", 1)
        for step in range(1, 6):
            x11.xdotool(DISPLAY, "mousemove", x + dx * step // 5, y + dy * step // 5)
        x11.xdotool(DISPLAY, "mouseup", 1)

    def wait_for_geometry(self, target, what):
        try:
            wait_until(lambda: self.geometry() == target, 5, message=what)
        except AssertionError as e:
            raise AssertionError("%s; the window is at %r" % (e, self.geometry())) from None

    def cursor_at(self, x, y, expected):
        x11.xdotool(DISPLAY, "mousemove", x, y)
        try:
            return wait_until(lambda: (lambda n: n if expected(n) else None)(
                x11.cursor_name(DISPLAY)), 5, message="the cursor at %d, %d" % (x, y))
        except AssertionError:
            return x11.cursor_name(DISPLAY)

    def test_each_edge_and_corner_sizes_the_window_and_shows_its_cursor(self):
        start = self.geometry()
        self.assertEqual(start[2:], (1536, 864))
        inside = self.point((0.5, 0.5))
        for name, at, cursor, change in self.EDGES:
            with self.subTest(name):
                x, y = self.point(at)
                self.assertEqual(self.cursor_at(x, y, lambda n: n == cursor), cursor)
                # Away from the edge the page's own cursor comes back.
                self.assertNotIn("resize", self.cursor_at(*inside, lambda n: "resize" not in n))
                outward = (-40 if at[0] == 1 else 40, -30 if at[1] == 1 else 30)
                self.drag(x, y, *outward)
                grown = tuple(a + b for a, b in zip(start, change(*outward)))
                self.wait_for_geometry(grown, "the window sized by its %s edge" % name)
                x, y = self.point(at)
                self.drag(x, y, -outward[0], -outward[1])
                self.wait_for_geometry(start, "the window sized back by its %s edge" % name)
        self.assert_running()

    def test_the_title_bar_inside_the_top_band_still_moves_the_window(self):
        start = self.geometry()
        x, y = self.point((0.3, 15))
        self.drag(x, y, 50, 40)
        self.wait_for_geometry((start[0] + 50, start[1] + 40) + start[2:], "the moved window")
        self.drag(x + 50, y + 40, -50, -40)
        self.wait_for_geometry(start, "the window moved back")
        self.assert_running()


class NoNotificationAreaTest(GameRun):
    panel = False

    def test_hiding_to_the_tray_never_leaves_the_window_unreachable(self):
        tray = TrayItem(self.bus, self.bus.name_of(self.client.pid), "vesharaweb")
        self.press_title_button("tray")
        self.keys(self.game, "F9")
        time.sleep(1.5)  # long enough for a hide to have unmapped the window
        self.assertIsNotNone(self.window("VesharaWEB"))
        self.assertEqual(tray.status(), "Passive")
        self.assert_running()


class LatePanelTest(GameRun):
    panel = False

    def test_a_panel_that_comes_late_or_again_gets_the_icon_once_and_one_that_goes_takes_it(self):
        name = self.bus.name_of(self.client.pid)
        tray = TrayItem(self.bus, name, "vesharaweb")
        for when in ("late", "again"):
            with self.subTest(panel=when):
                self.bus.start_panel()
                wait_until(lambda: self.bus.registered_items(name) == [tray.path], 10,
                           message="the icon registered with the new panel")
                self.keys(self.game, "F9")
                self.wait_gone("VesharaWEB")
                tray.activate()
                self.wait_for_window("VesharaWEB")
                self.bus.stop_panel()
                time.sleep(1)  # the client hears of it
                self.keys(self.game, "F9")
                time.sleep(1.5)  # long enough for a hide to have unmapped the window
                self.assertIsNotNone(self.window("VesharaWEB"), "hidden without a panel")
        self.assert_running()


class SlowHostTest(GameRun):
    slow_panel = True

    def test_an_icon_the_host_has_not_taken_in_time_is_offered_again_in_full(self):
        name = self.bus.name_of(self.client.pid)
        first = TrayItem(self.bus, name, "vesharaweb")
        again = TrayItem(self.bus, name, "vesharaweb_2")
        wait_until(lambda: again.path in self.bus.registered_items(name), 10,
                     message="the icon offered again")
        self.keys(self.game, "F9")
        self.wait_gone("VesharaWEB")
        wait_until(lambda: again.status() == "Active", 10, message="the new icon shown")
        self.assertEqual([label for _, label in again.menu()], ["退出", "打开"])
        self.assertEqual(first.status(), "Passive")
        again.choose("打开")
        self.wait_for_window("VesharaWEB")
        time.sleep(4)  # the host's late answer to the first icon arrives
        self.assert_running()


class EngineRun(GameRun):
    """A game on a real engine (the site's engine pages), which sizes itself from the window
    at its start and draws on WebGL on every frame."""

    page = "engine"

    def reports(self, event=None):
        found = self.site.reports("engine")
        errors = [r["error"] for r in found if "error" in r]
        self.assertEqual(errors, [], "the engine's errors")
        return [r for r in found if event in (None, r.get("event"))]

    def drawing_at(self, size, after, message):
        """The engine's report once it has drawn more frames than report after, on a canvas of
        size (width, height)."""
        def found():
            r = self.reports()[-1]
            fresh = r["frames"] > after["frames"] or r["now"] < after["now"]
            return r if fresh and (r["canvasWidth"], r["canvasHeight"]) == size else None
        return wait_until(found, 15, message="%s: the canvas at %r, drawing" % (message, size))

    def test_starts_on_webgl_at_the_page_size_and_keeps_drawing_through_the_commands(self):
        page = (self.game["width"] + 6, self.game["height"] - 30 + 6)
        first = wait_until(lambda: self.reports("first"), 30, message="the first frame")[0]
        self.assertEqual(first["renderer"], "webgl")
        self.assertEqual((first["first"]["innerWidth"], first["first"]["innerHeight"]), page)
        self.assertEqual((first["canvasWidth"], first["canvasHeight"]), page)
        last = self.drawing_at(page, first, "after the first frame")

        # Fill and restore by the title bar's double click: the canvas takes the new size.
        for size in ((SCREEN[0] + 6, SCREEN[1] - 30 + 6), page):
            shown = self.window("VesharaWEB")
            x11.xdotool(DISPLAY, "mousemove", shown["x"] + 400, shown["y"] + 14,
                        "click", "--repeat", 2, "--delay", 80, 1)
            last = self.drawing_at(size, last, "filled or restored")

        self.keys(self.game, "F5")
        wait_until(lambda: len(self.reports("first")) == 2, 30, message="the page reloaded")
        last = self.drawing_at(page, self.reports("first")[-1], "after F5")

        tray = TrayItem(self.bus, self.bus.name_of(self.client.pid), "vesharaweb")
        self.keys(self.game, "F9")
        self.wait_gone("VesharaWEB")
        tray.choose("打开")
        self.wait_for_window("VesharaWEB")
        last = self.drawing_at(page, last, "back from the tray")

        self.press_title_button("menu")
        self.wait_for_window("vesharaweb")
        x11.xdotool(DISPLAY, "key", "--delay", 80, "Down", "Down", "Down", "Return")  # 清理缓存
        dialog = self.wait_for_window("清理缓存")
        self.click(dialog["x"] + 23 + 8, dialog["y"] + 32 + 8)  # 清理浏览器缓存
        self.click(dialog["x"] + 23 + 143, dialog["y"] + 120 + 21)  # 清理缓存
        x11.close_window(DISPLAY, dialog["id"])
        self.wait_gone("清理缓存")
        self.drawing_at(page, last, "after the cache cleaner")
        self.assert_running()


class PhaserGameTest(EngineRun):
    address = GAME + "&engine=phaser"


class PixiGameTest(EngineRun):
    address = GAME + "&engine=pixi"


del EngineRun  # only its engines' classes run


class ExitQuestionTest(GameRun):
    def test_no_keeps_the_game_running_and_yes_ends_the_process_with_code_0(self):
        self.press_title_button("exit")
        question = self.wait_for_window("提示")
        self.keys(question, "alt+n")
        self.wait_gone("提示")
        self.assertIsNotNone(self.window("VesharaWEB"))
        self.assert_running()

        self.press_title_button("menu")
        self.wait_for_window("vesharaweb")
        x11.xdotool(DISPLAY, "key", "--delay", 80, "Up", "Return")  # 退出, the last row
        question = self.wait_for_window("提示")
        self.assertTrue(self.ours_in_runtime_folder())
        self.keys(question, "Return")  # Yes is the default answer
        self.assert_exited_cleanly()


class TrayExitTest(GameRun):
    def test_the_trays_exit_ends_at_once_and_leaves_nothing_behind(self):
        tray = TrayItem(self.bus, self.bus.name_of(self.client.pid), "vesharaweb")
        self.keys(self.game, "F9")
        wait_until(lambda: tray.status() == "Active", 10, message="the tray icon shown")
        self.assertTrue(self.ours_in_runtime_folder())
        tray.choose("退出")
        self.assert_exited_cleanly()


if __name__ == "__main__":
    unittest.main()
