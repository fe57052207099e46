"""Checks of tools/operator_site.py itself, reached the way the client reaches
it: as an HTTP proxy. No X display needed."""

import http.client
import json
import re
import unittest
import urllib.error
import urllib.parse
import urllib.request
from pathlib import Path

from desktop.site import OperatorSite

DEFAULT_TARGET = "http://s12.game.vesharaweb.test/play?client=pc&windowsize=max"

LOGIN_PATHS = [
    "/vshr/micro-client/", "/s/wd/lobby-login.html", "/api/3rd.php", "/embed/abc/",
    "/embed/a/b/", "/clientindex.do", "/weiduan/login", "/guest/c/vshr/login.php",
    "/micro/", "/mini/vshr/login.php", "/landers/vshr/loginexe.php",
    "/game-index-client_login.html", "/client/index.php", "/Dlq/vshr-client/index.html",
    "/Vsa", "/micro/index.html", "/games/vshr/dlq/", "/webgame/vshr/client-index.shtml",
]


# The engines' versions as the lock file pins them, which setup installs.
LOCK = json.loads((Path(__file__).resolve().parents[2] / "tools" / "engines" /
                   "package-lock.json").read_text(encoding="utf-8"))


def locked_version(package):
    return LOCK["packages"]["node_modules/" + package]["version"]


def title_of(html):
    m = re.search(r"<title>(.*?)</title>", html, re.S)
    return m and m.group(1)


def login_config(html):
    return json.loads(re.search(r"var CFG = (\{.*?\});", html).group(1))


class ProxyClient:
    def __init__(self, site):
        self.opener = urllib.request.build_opener(
            urllib.request.ProxyHandler({"http": site.proxy}))

    def fetch(self, url, data=None, headers=None):
        """(status, headers, body text); HTTP errors are answers too."""
        request = urllib.request.Request(url, data=data, headers=headers or {})
        try:
            with self.opener.open(request, timeout=5) as r:
                return r.status, r.headers, r.read().decode("utf-8")
        except urllib.error.HTTPError as e:
            with e:
                return e.code, e.headers, e.read().decode("utf-8")


class SitePagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = OperatorSite().__enter__()
        cls.addClassCleanup(cls.site.__exit__, None, None, None)
        cls.http = ProxyClient(cls.site)

    def setUp(self):
        self.site.reset()

    def test_login_paths_serve_login_page_with_cookie(self):
        sessions = set()
        for i, path in enumerate(LOGIN_PATHS):
            host = "login%d.operator%d.test" % (i, i)
            with self.subTest(path=path):
                status, headers, body = self.http.fetch("http://%s%s?from=pc&v=%d" % (host, path, i))
                self.assertEqual(status, 200)
                self.assertEqual(headers["Content-Type"], "text/html; charset=utf-8")
                self.assertEqual(title_of(body), "VesharaWEB 登录")
                self.assertIn("进入游戏", body)
                cookie = re.fullmatch(r"session=([^;]+); Path=/", headers["Set-Cookie"])
                self.assertTrue(cookie, headers["Set-Cookie"])
                sessions.add(cookie.group(1))
        self.assertEqual(len(sessions), len(LOGIN_PATHS), "session cookies should be random")
        logged = [(e["host"], e["path"].split("?")[0]) for e in self.site.requests("login")]
        self.assertEqual(logged, [("login%d.operator%d.test" % (i, i), p)
                                  for i, p in enumerate(LOGIN_PATHS)])

    def test_login_page_sets_no_page_background(self):
        # The client's dark background must be what the tests see behind the page.
        page = self.http.fetch("http://login14.vesharaweb.test/Vsa")[2]
        rules = re.findall(r"(?:^|\n)\s*(html|body)\s*\{([^}]*)\}", page)
        self.assertTrue(rules)
        for selector, declarations in rules:
            self.assertNotRegex(declarations, r"background", selector)

    def test_near_misses_and_unknown_paths_are_404(self):
        paths = ["/", "/Vsa/", "/vsa", "/micro", "/embed/", "/embed/x", "/play/x",
                 "/vshr/micro-client", "/favicon.ico"]
        for path in paths:
            with self.subTest(path=path):
                status, headers, body = self.http.fetch("http://any.test" + path)
                self.assertEqual(status, 404)
                self.assertIn("text/html", headers["Content-Type"])
        self.assertEqual([e["path"] for e in self.site.requests("other")], paths)

    def test_game_page_variants(self):
        cases = [
            # url, title, doctype, iframes, chat box
            ("http://s12.game.vesharaweb.test/play?client=pc&windowsize=max",
             "VesharaWEB 第12服", True, False, False),
            ("http://s7.game.vesharaweb.test/play?client=pc&notitle=1", "", True, False, False),
            ("http://s123.other.example:8080/play", "VesharaWEB 第123服", True, False, False),
            ("http://s3.game.vesharaweb.test/play?quirks=1", "VesharaWEB 第3服", False, False,
             False),
            ("http://s5.game.vesharaweb.test/play?frames=1&notitle=1", "", True, True, False),
            ("http://s7.game.vesharaweb.test/play?client=pc&chat=1", "VesharaWEB 第7服", True,
             False, True),
        ]
        for url, title, doctype, frames, chat in cases:
            with self.subTest(url=url):
                status, headers, body = self.http.fetch(url)
                self.assertEqual(status, 200)
                self.assertEqual(headers["Cache-Control"], "no-store")
                self.assertEqual(title_of(body), title)
                self.assertEqual(body.lstrip().lower().startswith("<!doctype html>"), doctype)
                self.assertIn("border: 5px solid red", body)
                self.assertIn("3000px", body)
                iframes = re.findall(r'<iframe src="([^"]*)"', body)
                self.assertEqual(iframes, ["/frame?n=1", "/frame?n=2"] if frames else [])
                self.assertEqual(re.findall(r"<input[^>]*>", body),
                                 ['<input id="chat" autofocus>'] if chat else [])
        self.assertEqual([e["host"] for e in self.site.requests("game")],
                         [urllib.parse.urlsplit(c[0]).netloc for c in cases])

    def test_game_pages_set_a_lasting_cookie_once_and_the_asset_is_cacheable(self):
        url = "http://s7.game.vesharaweb.test/play?client=pc&asset=1"
        headers = self.http.fetch(url)[1]
        cookie = re.fullmatch(r"(player=[0-9a-f]+); Path=/; Max-Age=86400", headers["Set-Cookie"])
        self.assertTrue(cookie, headers["Set-Cookie"])
        self.assertIsNone(self.http.fetch(url, headers={"Cookie": cookie.group(1)})[1]["Set-Cookie"])

        status, headers, body = self.http.fetch("http://s7.game.vesharaweb.test/asset.js",
                                                headers={"Cookie": cookie.group(1)})
        self.assertEqual((status, headers["Cache-Control"]), (200, "max-age=86400"))
        self.assertIn("javascript", headers["Content-Type"])
        self.assertEqual([(e["kind"], e["cookie"]) for e in self.site.requests()],
                         [("game", ""), ("game", cookie.group(1)), ("asset", cookie.group(1))])

    def test_engine_pages_load_their_installed_bundle(self):
        for engine, package, bundle in [("phaser", "phaser", "phaser.min.js"),
                                        ("pixi", "pixi.js", "pixi.min.js")]:
            with self.subTest(engine=engine):
                self.site.reset()
                status, headers, page = self.http.fetch(
                    "http://s12.game.vesharaweb.test/play?client=pc&engine=%s&windowsize=max" %
                    engine)
                self.assertEqual((status, headers["Cache-Control"]), (200, "no-store"))
                self.assertEqual(title_of(page), "VesharaWEB 第12服")
                self.assertIn("var ENGINE = %s;" % json.dumps(engine), page)
                scripts = re.findall(r'<script src="([^"]*)"', page)
                self.assertEqual(scripts, ["/engines/" + bundle])
                # A game's first script sees the window's size before any engine code runs.
                self.assertLess(page.index("var FIRST = {innerWidth: innerWidth"),
                                page.index('<script src="'))

                status, headers, code = self.http.fetch("http://s12.game.vesharaweb.test" +
                                                        scripts[0])
                self.assertEqual(status, 200, code)
                self.assertEqual(headers["Content-Type"], "text/javascript; charset=utf-8")
                self.assertEqual(headers["Cache-Control"], "public, max-age=31536000")
                version = locked_version(package)
                # Not assertIn: its message would hold the whole bundle.
                self.assertTrue('"%s"' % version in code, "%s is not %s" % (bundle, version))
                self.assertEqual([e["kind"] for e in self.site.requests()], ["game", "engine"])

    def test_unknown_engines_and_bundles_are_404(self):
        for url in ["http://s1.test/play?client=pc&engine=unity",
                    "http://s1.test/engines/phaser.js", "http://s1.test/engines/",
                    "http://s1.test/engines/phaser/dist/phaser.min.js"]:
            with self.subTest(url=url):
                self.assertEqual(self.http.fetch(url)[0], 404)

    def test_sound_files_whole_and_by_byte_range(self):
        sounds = Path(__file__).resolve().parents[2] / "tools" / "sounds"
        for name, kind, magic in [("tone.mp3", "audio/mpeg", b"\xff\xf3"),
                                  ("tone.m4a", "audio/mp4", b"ftyp"),
                                  ("tone.ogg", "audio/ogg", b"OggS")]:
            with self.subTest(name=name):
                data = (sounds / name).read_bytes()
                self.assertLess(len(data), 20000, "a tiny file")
                self.assertIn(magic, data[:8])
                url = "http://s7.game.vesharaweb.test/sounds/" + name
                with self.http.opener.open(url, timeout=5) as r:
                    self.assertEqual((r.status, r.headers["Content-Type"],
                                      r.headers["Accept-Ranges"]), (200, kind, "bytes"))
                    self.assertEqual(r.read(), data)
                for asked, first, last in [("bytes=100-", 100, len(data) - 1),
                                           ("bytes=0-9", 0, 9), ("bytes=-16", len(data) - 16,
                                                                 len(data) - 1)]:
                    request = urllib.request.Request(url, headers={"Range": asked})
                    with self.http.opener.open(request, timeout=5) as r:
                        self.assertEqual((r.status, r.headers["Content-Range"]),
                                         (206, "bytes %d-%d/%d" % (first, last, len(data))))
                        self.assertEqual(r.read(), data[first:last + 1])
                request = urllib.request.Request(url, headers={"Range": "bytes=%d-" % len(data)})
                with self.assertRaises(urllib.error.HTTPError) as caught:
                    self.http.opener.open(request, timeout=5)
                self.assertEqual(caught.exception.code, 416)
                caught.exception.close()
        for url in ["http://s7.test/sounds/make.sh", "http://s7.test/sounds/none.mp3",
                    "http://s7.test/sounds/"]:
            with self.subTest(url=url):
                self.assertEqual(self.http.fetch(url)[0], 404)
        self.assertEqual({e["kind"] for e in self.site.requests()}, {"sound"})

    def test_frame_page(self):
        status, _, body = self.http.fetch("http://s5.game.vesharaweb.test/frame?n=2")
        self.assertEqual(status, 200)
        self.assertEqual(title_of(body), "frame 2")
        self.assertIn("{page: 'frame', n: 2}", body)
        self.assertEqual(self.site.requests("frame")[0]["host"], "s5.game.vesharaweb.test")

    def test_reports_by_get_and_post_are_logged_parsed(self):
        got = {"page": "login", "bg": "rgb(0, 0, 0)", "url": "http://a.test/Vsa?x=1&y=中"}
        posted = {"page": "game", "title": "VesharaWEB 第7服", "innerWidth": 1920}
        status, headers, _ = self.http.fetch(
            "http://login14.vesharaweb.test/report?data=" + urllib.parse.quote(json.dumps(got)))
        self.assertEqual((status, headers["Access-Control-Allow-Origin"]), (204, "*"))
        status, headers, _ = self.http.fetch("http://s7.game.vesharaweb.test/report",
                                             data=json.dumps(posted).encode())
        self.assertEqual((status, headers["Access-Control-Allow-Origin"]), (204, "*"))

        self.assertEqual(self.site.reports(), [got, posted])
        self.assertEqual(self.site.reports("game"), [posted])
        entries = [e for e in self.site.log() if "data" in e]
        self.assertEqual([(e["kind"], e["host"]) for e in entries],
                         [("report", "login14.vesharaweb.test"), ("report", "s7.game.vesharaweb.test")])
        self.assertEqual([e["method"] for e in self.site.requests("report")], ["GET", "POST"])

    def test_malformed_reports_are_rejected(self):
        for url, data in [("http://a.test/report", None),
                          ("http://a.test/report?data=%7Bnot-json", None),
                          ("http://a.test/report", b"{not json")]:
            with self.subTest(url=url, data=data):
                self.assertEqual(self.http.fetch(url, data=data)[0], 400)
        self.assertEqual(self.site.reports(), [])

    def test_origin_form_and_keep_alive(self):
        # Several requests on one connection: a wrong Content-Length (or a
        # body on a 204) would desynchronise the following answers.
        conn = http.client.HTTPConnection("127.0.0.1", self.site.port, timeout=5)
        self.addCleanup(conn.close)
        for method, path, body, status in [
            ("GET", "/Vsa", None, 200),
            ("POST", "/report", b'{"page": "game"}', 204),
            ("GET", "/nothing", None, 404),
            ("GET", "/play?notitle=1", None, 200),
        ]:
            conn.request(method, path, body=body, headers={"Host": "s9.origin.test",
                                                           "User-Agent": "probe/1"})
            resp = conn.getresponse()
            resp.read()
            self.assertEqual(resp.status, status, path)
        reqs = self.site.requests()
        self.assertEqual([(e["host"], e["path"], e["kind"], e["ua"]) for e in reqs], [
            ("s9.origin.test", "/Vsa", "login", "probe/1"),
            ("s9.origin.test", "/report", "report", "probe/1"),
            ("s9.origin.test", "/nothing", "other", "probe/1"),
            ("s9.origin.test", "/play?notitle=1", "game", "probe/1"),
        ])

    def test_log_file_mirrors_memory_and_reset_clears_memory(self):
        self.http.fetch("http://login1.test/micro/")
        self.http.fetch("http://s1.test/report?data=%5B1%2C2%5D")
        with open(self.site.log_path, encoding="utf-8") as f:
            on_disk = [json.loads(line) for line in f]
        in_memory = self.site.log()
        self.assertEqual(len(in_memory), 3)
        self.assertEqual(on_disk[-3:], in_memory)
        for entry in in_memory:
            self.assertIsInstance(entry["t"], float)
        self.site.reset()
        self.assertEqual(self.site.log(), [])


class SiteOptionsTest(unittest.TestCase):
    def test_login_page_hand_over_settings(self):
        cases = [
            ({}, {"mode": "top", "target": DEFAULT_TARGET, "autoMs": None}),
            ({"auto_ms": 1500}, {"mode": "top", "target": DEFAULT_TARGET, "autoMs": 1500}),
            ({"auto_ms": 1200, "handover": "http://s3.game.vesharaweb.test/client=pc/play"},
             {"mode": "top", "target": "http://s3.game.vesharaweb.test/client=pc/play",
              "autoMs": 1200}),
            ({"handover": "iframe"}, {"mode": "iframe", "target": DEFAULT_TARGET, "autoMs": None}),
            ({"handover": "iframes", "auto_ms": 800},
             {"mode": "iframes", "target": DEFAULT_TARGET, "autoMs": 800, "count": 100}),
            ({"handover": "burst", "before_unload": True},
             {"mode": "burst", "target": DEFAULT_TARGET, "autoMs": None, "count": 200,
              "beforeUnload": True}),
        ]
        for kwargs, expected in cases:
            with self.subTest(**kwargs), OperatorSite(**kwargs) as site:
                body = ProxyClient(site).fetch("http://login14.vesharaweb.test/Vsa")[2]
                self.assertEqual(login_config(body), expected)

    def test_pages_can_be_answered_as_a_broken_site_would_until_told_otherwise(self):
        login, game = "http://a.test/Vsa", "http://s1.test/play?client=pc"
        with OperatorSite(login_answer="cut", game_answer="empty404") as site:
            proxy = ProxyClient(site)
            with self.assertRaises(http.client.IncompleteRead):
                proxy.fetch(login)
            self.assertEqual(proxy.fetch(game)[0:3:2], (404, ""))
            site.answer(login="error500", game="garbage")
            status, _, body = proxy.fetch(login)
            self.assertEqual((status, title_of(body)), (500, "服务器错误"))
            with self.assertRaises(http.client.BadStatusLine):
                proxy.fetch(game)
            site.answer(login="ok", game="ok")
            self.assertEqual(proxy.fetch(login)[0], 200)
            self.assertEqual(proxy.fetch(game)[0], 200)
            # Every request is logged, however it was answered.
            self.assertEqual([e["kind"] for e in site.requests()], ["login", "game"] * 3)
            with self.assertRaises(urllib.error.HTTPError):
                site.answer(login="nonsense")

    def test_target_cannot_break_out_of_the_script(self):
        target = "http://s1.test/play?x=</script><b>"
        with OperatorSite(handover=target) as site:
            body = ProxyClient(site).fetch("http://a.test/Vsa")[2]
        self.assertEqual(login_config(body)["target"], target)
        self.assertEqual(body.count("</script>"), 1)

    def test_sigterm_stops_cleanly(self):
        with OperatorSite() as site:
            self.assertEqual(site.stop(), 0)


if __name__ == "__main__":
    unittest.main()
