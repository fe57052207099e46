#!/usr/bin/env python3
"""An evening of play, scripted: the client on a private Xvfb against the local site, driven
from outside as a player drives it (F5, F9 to the tray and back by its menu, fill and restore
by a double click on the title bar, cache cleanings through the window menu, crashes of the web
process). After a first, unmeasured operation of each kind (the first use of a window makes
what it keeps) and after the last, it samples the memory (PSS) of each process of the tree and
the client's private memory, its descriptors and threads, and its X resources, and writes the
growth per 100 operations of each kind into bench/results.md. The bare WebKitGTK program makes
the F5 reloads too, with the key reaching its page as it reaches the client's.

    bench/soak [--f5 N] [--f9 N] [--fill N] [--clean N] [--kills N]

Not part of the tests (it takes minutes): run it alone on the machine, like bench/run.
"""

import argparse
import bisect
import os
import re
import signal
import statistics
import subprocess
import time
from pathlib import Path

from desktop import x11
from desktop.client import Client, engine_processes
from desktop.display import Display
from desktop.session_bus import SessionBus, TrayItem
from desktop.site import OperatorSite, page_reports
from desktop.wait import wait_until

BENCH = Path(__file__).resolve().parent
REPO = BENCH.parent
CLIENT = REPO / "build" / "vesharaweb"
BARE = REPO / "build" / "bench" / "bare_webview"
GAME = "http://s7.game.vesharaweb.test/play?client=pc"
MENU_BUTTON = 23  # from the left of the title bar's 119-pixel button panel
SECTION = "## Soak: an evening of play"


def memory_mib(pid, fields=("Pss",)):
    """The sum of the named smaps_rollup fields of process pid, in MiB."""
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            return sum(int(line.split()[1]) for line in f
                       if line.split(":")[0] in fields) / 1024
    except OSError:
        return 0.0


def pss_mib(pid):
    return memory_mib(pid)


def private_mib(pid):
    """What the process alone holds: unlike its PSS, this does not move when another process
    starts or stops sharing its libraries."""
    return memory_mib(pid, ("Private_Clean", "Private_Dirty"))


def x_resources(display, pid, names=("VesharaWEB", "bare_webview")):
    """The X resources xrestop counts for process pid (by its name where the server cannot
    tell the process): windows, GCs, fonts, pixmaps, pictures and the rest."""
    done = subprocess.run(["xrestop", "-b", "-m", "1", "-display", display.name],
                          capture_output=True, text=True, timeout=30)
    total = 0
    for head, body in re.findall(r"^\d+ - (.*?\(\s*PID:\s*\S+\s*\)):\n((?:\t.*\n?)*)",
                                 done.stdout, re.M):
        known = re.search(r"PID:\s*(\d+)", head)
        if (known and int(known.group(1)) == pid) or (not known and any(n in head for n in names)):
            total += sum(int(n) for key, n in re.findall(r"^\t(\w[\w ]*?)\s*:\s*(\d+)$", body, re.M)
                         if key not in ("res_base", "pixmap bytes", "other bytes", "total bytes"))
    return total


def sample(display, pid):
    """{figure: value} for the client's tree."""
    web = engine_processes(pid, "WebKitWebProcess")
    net = engine_processes(pid, "WebKitNetworkProcess")
    with open("/proc/%d/status" % pid) as f:
        threads = int(re.search(r"^Threads:\s*(\d+)", f.read(), re.M).group(1))
    return {
        "client (MiB)": pss_mib(pid),
        "client private (MiB)": private_mib(pid),
        "web process (MiB)": sum(map(pss_mib, web)),
        "network process (MiB)": sum(map(pss_mib, net)),
        "client descriptors": len(os.listdir("/proc/%d/fd" % pid)),
        "client threads": threads,
        "client X resources": x_resources(display, pid),
    }


def settled(display, pid):
    """A sample once the engine has tidied up after the last operation."""
    time.sleep(12)
    return sample(display, pid)


class Player:
    def __init__(self, display, site, client, bus):
        self.display, self.site, self.client, self.bus = display, site, client, bus

    def game(self):
        return wait_until(lambda: (lambda w: w[0] if len(w) == 1 else None)(
            x11.windows(self.display, self.client.pid)), 30, message="the game window")

    def games(self):
        return len(self.site.requests("game"))

    def press(self, key):
        w = self.game()
        x11.xdotool(self.display, "mousemove", w["x"] + w["width"] // 2, w["y"] + w["height"] // 2)
        x11.xdotool(self.display, "key", key)

    def f5(self):
        """F5, and the page it brings: a player waits for it before pressing again."""
        before = len(self.site.reports("game"))
        self.press("F5")
        wait_until(lambda: len(self.site.reports("game")) > before, 30,
                   message="the game page's report after F5")

    def f9(self):
        tray = TrayItem(self.bus, self.bus.name_of(self.client.pid), "vesharaweb")
        self.press("F9")
        wait_until(lambda: not x11.windows(self.display, self.client.pid), 10,
                   message="hidden to the tray")
        tray.choose("打开")
        self.game()

    def fill(self):
        w = self.game()
        x11.xdotool(self.display, "mousemove", w["x"] + 200, w["y"] + 14)
        x11.xdotool(self.display, "click", "--repeat", 2, "--delay", 80, 1)
        wait_until(lambda: (lambda n: n and (n["width"], n["height"]) != (w["width"], w["height"]))(
            self.game()), 10, message="the window filled or restored")

    def clean(self, first):
        w = self.game()
        x11.xdotool(self.display, "mousemove", w["x"] + w["width"] - 119 + MENU_BUTTON + 11,
                    w["y"] + 14, "click", 1)
        x11.xdotool(self.display, "key", "--delay", 150, "Down", "Down", "Down", "Return")
        dialog = wait_until(lambda: x11.window(self.display, self.client.pid, "清理缓存"), 10,
                            message="the cache cleaner")
        # The Flash box has the focus; the browser's box is checked once and stays so.
        keys = (["Tab", "space", "Tab"] if first else ["Tab", "Tab"]) + ["space"]
        x11.xdotool(self.display, "key", "--delay", 150, *keys)
        time.sleep(1)
        x11.close_window(self.display, dialog["id"])
        wait_until(lambda: not x11.window(self.display, self.client.pid, "清理缓存"), 10,
                   message="the cache cleaner closed")

    def kill(self):
        before = self.games()
        for pid in engine_processes(self.client.pid, "WebKitWebProcess"):
            os.kill(pid, signal.SIGKILL)
        wait_until(lambda: self.games() > before, 30, message="the game page again")
        # Reloaded once; a second death within 10 s would show the stopped page.
        time.sleep(11)


def reload_times(site, since, until):
    """Request → `load` (ms) of each game page that loaded between since and until: from the
    last request for it before its `load`, as the page read the moment of its `load`."""
    log = site.log()
    asked = sorted(e["t"] for e in log if e.get("method") == "GET" and e.get("kind") == "game")
    loaded = sorted({e["data"]["loadAt"] / 1000 for e in page_reports(log, "game")
                     if e["data"].get("loadAt")})
    times = []
    for at in loaded:
        earlier = bisect.bisect_left(asked, at)
        if since <= at <= until and earlier:
            times.append((at - asked[earlier - 1]) * 1000)
    return times


def growth(before, after, count):
    return {k: (after[k] - before[k]) * 100 / count for k in before}


def run_client(args, display):
    results, reloads = [], []
    with SessionBus(panel=True) as bus, OperatorSite(auto_ms=800, handover=GAME) as site, \
            Client(CLIENT, site, display,
                   env={"DBUS_SESSION_BUS_ADDRESS": bus.address, "NO_AT_BRIDGE": "1"}) as client:
        wait_until(lambda: site.reports("game"), 60, message="the game page")
        player = Player(display, site, client, bus)
        for name, count, act in (("F5", args.f5, lambda i: player.f5()),
                                 ("F9 to the tray and back", args.f9, lambda i: player.f9()),
                                 ("fill or restore", args.fill, lambda i: player.fill()),
                                 ("cache cleaning", args.clean, lambda i: player.clean(i == 0)),
                                 ("web process killed", args.kills, lambda i: player.kill())):
            if not count:
                continue
            # One first, unmeasured: what the first use of a window or a dialog makes once is
            # not growth.
            act(0)
            before = settled(display, client.pid)
            since = time.time()
            for i in range(1, count + 1):
                act(i)
            if name == "F5":
                reloads = reload_times(site, since, time.time())
            after = settled(display, client.pid)
            results.append((name, count, before, after))
            print("%s ×%d: %s" % (name, count, growth(before, after, count)), flush=True)
    return results, reloads


def run_bare(args, display):
    """The bare program's F5: its page reloads with the key reaching the page."""
    if not args.f5 or not BARE.exists():
        return None, []
    with OperatorSite() as site, Client(BARE, site, display, args=[GAME, "1536x840"],
                                        env={"NO_AT_BRIDGE": "1"}) as bare:
        wait_until(lambda: site.reports("game"), 60, message="the bare program's page")
        player = Player(display, site, bare, None)
        before = settled(display, bare.pid)
        since = time.time()
        for _ in range(args.f5):
            player.f5()
        reloads = reload_times(site, since, time.time())
        after = settled(display, bare.pid)
    return ("F5", args.f5, before, after), reloads


def table(results, bare):
    figures = list(results[0][2]) if results else []
    lines = ["| operation | count | " + " | ".join(figures) + " |",
             "|---|---:|" + "---:|" * len(figures)]
    rows = [(name, n, b, a) for name, n, b, a in results]
    if bare:
        rows.append(("F5, bare WebKitGTK program", bare[1], bare[2], bare[3]))
    for name, n, b, a in rows:
        g = growth(b, a, n)
        lines.append("| %s | %d | %s |" % (name, n, " | ".join("%+.2f" % g[f] for f in figures)))
    return "\n".join(lines)


def reload_line(client, bare):
    if not client or not bare:
        return ""
    c, b = statistics.median(client), statistics.median(bare)
    return ("\n\nThe game page again (F5), its request → its `load` (median ms over the "
            "presses): client %.1f, bare WebKitGTK program %.1f (client ÷ bare %.2f)."
            % (c, b, c / b))


def write_results(text):
    """The soak's figures replace its own section of the file; what comes before it and the
    sections after it (written by hand) stay."""
    path = BENCH / "results.md"
    old = path.read_text(encoding="utf-8") if path.exists() else ""
    before, _, rest = old.partition(SECTION)
    after = rest[rest.index("\n## "):] if "\n## " in rest else ""
    path.write_text(before.rstrip() + "\n\n" + SECTION + "\n\n" + text + "\n" + after,
                    encoding="utf-8")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--f5", type=int, default=300)
    ap.add_argument("--f9", type=int, default=100)
    ap.add_argument("--fill", type=int, default=100)
    ap.add_argument("--clean", type=int, default=20)
    ap.add_argument("--kills", type=int, default=2)
    args = ap.parse_args()
    with Display(1920, 1080) as display:
        results, reloads = run_client(args, display)
        bare, bare_reloads = run_bare(args, display)
    start = results[0][2] if results else {}
    text = ("Growth per 100 operations of each kind (memory in MiB: PSS, and for the client "
            "also its private memory; the others in units), from a sample taken 12 s after a "
            "first, unmeasured operation of a kind to one taken 12 s after its last. At the "
            "start: " + ", ".join("%s %.1f" % kv for kv in start.items()) + ".\n\n" +
            table(results, bare) + reload_line(reloads, bare_reloads))
    print(text)
    write_results(text)


if __name__ == "__main__":
    main()
