#!/usr/bin/env python3
"""Measures the Linux client beside two baselines on this machine, in one run: a bare
WebKitGTK program (bench/bare_webview.cpp) and Chromium in app mode. All three run on the
same private Xvfb, with the same environment, against the same local operator site
(tools/operator_site.py) reached through its proxy on loopback.

Prints a Markdown table, writes it to bench/results.md and plots bench/results.png.
Page times come from the site's log: a request's receipt on the site's clock, and a page's
`load` as the page itself read it on the same clock (its report comes a while later).
"""

import argparse
import datetime
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from desktop import x11
from desktop.client import Client
from desktop.display import Display
from desktop.session_bus import SessionBus
from desktop.site import OperatorSite, page_reports
from operator_site import BUNDLES

BENCH = Path(__file__).resolve().parent
REPO = BENCH.parent

LOGIN_REPORT_DELAY = 0.6  # the login page reports this long after its load event
GAME_REPORT_DELAY = 0.8  # the game page's first report; its second comes at 2.5 s
AUTO_MS = 1500  # the login page navigates to the game this long after its load
# The engine tidies up for a while after a load (its garbage collection and memory release
# run about 10 s after it, in every WebKitGTK program): idle periods begin later than that.
QUIET_AFTER_LOAD = 15
# Hiding a page starts more of it: memory released about 10 s later, and the first check that
# a process with no visible page still answers at 20 s (then ever more seldom).
QUIET_AFTER_HIDE = 25
SCREEN = (1920, 1080)
LOGIN_SIZE = (1135, 737)
WAIT = 60  # seconds any page may take before the launch counts as failed
# Fallbacks when the client cannot show where it goes (channel 14, the site's default).
LOGIN_URL = "http://login14.vesharaweb.test/Vsa"

PROGRAMS = ["client", "bare", "chromium"]
NAMES = {"client": "Client", "bare": "Bare WebKitGTK", "chromium": "Chromium --app"}
# (key, table row, decimals)
FIGURES = [
    ("startup", "Start-up: process start → login page `load` (ms)", 0),
    ("handover", "Hand-over: login page navigates → game page `load` (ms)", 0),
    ("fetch", "Game page: its request → its `load` (ms)", 0),
    ("pss", "Memory: PSS of the process tree, game page loaded (MiB)", 1),
    ("procs", "Memory: processes in the tree", 0),
    ("cpu", "Idle: CPU time of the tree (ms)", 0),
    ("ctxsw", "Idle: context switches of the tree", 0),
    ("xcpu", "Idle: CPU time of the X server (ms)", 0),
    ("traycpu", "Idle hidden to the tray (F9): CPU time of the tree (ms)", 0),
    ("trayctxsw", "Idle hidden to the tray (F9): context switches of the tree", 0),
    ("tickcpu", "A game drawing by `requestAnimationFrame` and ticking a 50 ms timer, shown: "
                "CPU time of the tree (ms)", 0),
    ("ticktraycpu", "The same game hidden to the tray (F9): CPU time of the tree (ms)", 0),
    ("animcpu", "Animation (a full-window canvas, 20 s): CPU time of the tree (ms)", 0),
    ("animxcpu", "Animation: CPU time of the X server (ms)", 0),
    ("animfps", "Animation: frames per second", 1),
    ("frame", "Hand-over → the game page's first frame (ms)", 0),
    ("frameon", "Hand-over → the game page's first frame, compositing on (ms)", 0),
] + [(engine + mode + figure, "%s%s: %s" % (title, caption, what), decimals)
     for engine, title in (("phaser", "Phaser 3, 1500 sprites"), ("pixi", "PixiJS 8, 400 sprites"))
     for mode, caption in (("", ""), ("on", ", compositing on"))
     for figure, what, decimals in (("cpu", "CPU time of the tree over 20 s (ms)", 0),
                                    ("xcpu", "CPU time of the X server (ms)", 0),
                                    ("fps", "frames per second", 1))] + [
    ("size", "Size: stripped executable (KiB)", 0),
]
# Figures of the client and the bare program alone.
BESIDE_BARE = [f for f, _, _ in FIGURES
               if f == "frameon" or f.startswith(("anim", "phaser", "pixi"))]
# The game page that animates a canvas over the whole window (see the site's anim=1).
ANIM_GAME = "http://s12.game.vesharaweb.test/play?client=pc&windowsize=max&anim=1"
# The game page that draws a full-window canvas on every frame (anim=1) and ticks a 50 ms
# interval (interval=50), as a game's drawing and its logic.
TICKING_GAME = ANIM_GAME + "&interval=50"
# Figures of the client alone: the baselines have no tray to hide to.
CLIENT_ONLY = ["traycpu", "trayctxsw", "tickcpu", "ticktraycpu"]
# The game pages on real engines (see the site's engine=).
ENGINE_GAME = "http://s12.game.vesharaweb.test/play?client=pc&windowsize=max&engine=%s"
ENGINES = ("phaser", "pixi")
# The engine's accelerated compositing, as a player with a GPU has it: the client and the
# bare program otherwise run with it off (desktop.client), as under Xvfb it must be for tests.
COMPOSITING_ON = {"WEBKIT_DISABLE_COMPOSITING_MODE": None}
WINDOWS_EXE = REPO / "build-win32" / "bin" / "VesharaWEB.exe"  # the windows-release preset
CLK_TCK = os.sysconf("SC_CLK_TCK")


class LaunchError(Exception):
    pass


# ---- process tree ----------------------------------------------------------------------

def _stat(pid):
    with open("/proc/%s/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # fields[0] is field 3 (state): ppid 4, session 6, utime 14, stime 15.
    return int(fields[1]), int(fields[3]), int(fields[11]) + int(fields[12])


def tree(root):
    """Pids of root's session and descendants: helpers are children, Chromium's zygotes
    fork grandchildren, and all share the session that Client gave root."""
    info = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                info[int(name)] = _stat(name)
            except (OSError, ValueError, IndexError):
                pass
    found = {pid for pid, (_, sid, _) in info.items() if sid == root} | {root}
    grew = True
    while grew:
        more = {pid for pid, (ppid, _, _) in info.items() if ppid in found} - found
        found |= more
        grew = bool(more)
    return sorted(pid for pid in found if pid in info)


def kind(pid):
    """A short name for the breakdown: Chromium's --type, else the program's name."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            # Chromium's zygote children rewrite theirs as one space-separated string.
            args = f.read().decode("utf-8", "replace").replace("\0", " ").split()
    except OSError:
        return "?"
    if not args:
        return "?"
    for arg in args:
        if arg.startswith("--utility-sub-type="):
            return "utility " + arg.split("=", 1)[1].split(".")[0]
    for arg in args:
        if arg.startswith("--type="):
            return arg.split("=", 1)[1]
    return os.path.basename(args[0])


def pss_kib(pid):
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    return 0


def activity(pids):
    """{(pid, None): (cpu ticks, 0), (pid, tid): (0, context switches)}: a process's stat
    sums its threads' CPU, but its status counts only the main thread's switches."""
    out = {}
    for pid in pids:
        try:
            out[(pid, None)] = (_stat(pid)[2], 0)
            tids = os.listdir("/proc/%d/task" % pid)
        except (OSError, ValueError, IndexError):
            continue
        for tid in tids:
            switches = 0
            try:
                with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                    for line in f:
                        if line.startswith(("voluntary_ctxt", "nonvoluntary_ctxt")):
                            switches += int(line.split()[1])
            except OSError:
                continue
            out[(pid, tid)] = (0, switches)
    return out


def settle(root, limit=15.0):
    """Waits until root's tree spends under 2% of a core for a second (at most limit s):
    a page keeps painting for a while after its load, and that is not idleness."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        before = sum(v[0] for v in activity(tree(root)).values())
        time.sleep(1)
        if sum(v[0] for v in activity(tree(root)).values()) - before < 0.02 * CLK_TCK:
            return


def idle(root, xvfb, seconds):
    """CPU ms and context switches of root's tree, and CPU ms of the X server, over seconds.
    Threads born meanwhile count whole; those that die take their counts with them."""
    before, x0 = activity(tree(root)), _stat(xvfb)[2]
    time.sleep(seconds)
    after, x1 = activity(tree(root)), _stat(xvfb)[2]
    zero = (0, 0)
    cpu = sum(v[0] - before.get(k, zero)[0] for k, v in after.items())
    switches = sum(v[1] - before.get(k, zero)[1] for k, v in after.items())
    return cpu * 1000 / CLK_TCK, switches, (x1 - x0) * 1000 / CLK_TCK


# ---- launches --------------------------------------------------------------------------

def loads(log, page, delay):
    """The moments of the page's `load` events: as the page read them (the report's timer,
    its beacon and the site's receipt stay out), or for a page that cannot tell, its report's
    receipt less the report's delay."""
    return [e["data"]["loadAt"] / 1000 if e["data"].get("loadAt") else e["t"] - delay
            for e in page_reports(log, page)]


def first_get(log, kind_):
    return next((e for e in log if e.get("method") == "GET" and e.get("kind") == kind_), None)


def launch(display, argv_for, url, size, games_wanted, idle_seconds=None, look=False,
           anim=False, engine=None, compositing=False, ticking_seconds=None):
    """Starts one program on a fresh site and waits for games_wanted game page reports.
    Returns (figures, facts); with idle_seconds it also measures memory and idleness, with
    look it lists the program's windows, with anim the cost of the animating game page, with
    engine the cost of that engine's game page, with ticking_seconds the cost of the game page
    that draws and ticks, shown and then hidden to the tray; with compositing the engine's
    accelerated compositing is on (the figures that can have it named with "on")."""
    handover = (ANIM_GAME if anim else ENGINE_GAME % engine if engine else
                TICKING_GAME if ticking_seconds else None)
    with OperatorSite(auto_ms=AUTO_MS, handover=handover) as site:
        profile = tempfile.mkdtemp(prefix="bench-profile-")
        try:
            executable, args = argv_for(url, size, site, profile)
            t0 = time.time()
            mode = "on" if compositing else ""
            with Client(executable, site, display, args=args,
                        env=COMPOSITING_ON if compositing else None) as proc:
                page = "engine" if engine else "game"
                log = wait_for(site, proc, lambda lg: len(page_reports(lg, page)) >= games_wanted)
                facts = {"exe": os.readlink("/proc/%d/exe" % proc.pid), "log": log,
                         "windows": x11.windows(display, proc.pid) if look else []}
                figures = page_times(log, t0, mode)
                if anim:
                    figures.update({"anim" + name: value for name, value in animation(
                        site, proc, display).items()})
                if engine:
                    figures.update({engine + mode + name: value for name, value in animation(
                        site, proc, display, "engine").items()})
                if ticking_seconds:
                    figures.update(ticking(log, proc, display, ticking_seconds))
                if idle_seconds is not None:
                    settle(proc.pid)
                    game_load = loads(log, "game", GAME_REPORT_DELAY)[0]
                    time.sleep(max(0.0, game_load + QUIET_AFTER_LOAD - time.time()))
                    pids = tree(proc.pid)
                    kinds = [(kind(p), pss_kib(p)) for p in pids]
                    facts["breakdown"] = kinds
                    figures["pss"] = sum(k for _, k in kinds) / 1024
                    figures["procs"] = len(pids)
                    figures["cpu"], figures["ctxsw"], figures["xcpu"] = idle(
                        proc.pid, display.proc.pid, idle_seconds)
                    hidden = time.time()
                    if hide_to_tray(display, proc.pid):
                        settle(proc.pid)
                        time.sleep(max(0.0, hidden + QUIET_AFTER_HIDE - time.time()))
                        figures["traycpu"], figures["trayctxsw"], _ = idle(
                            proc.pid, display.proc.pid, idle_seconds)
                return figures, facts
        finally:
            shutil.rmtree(profile, ignore_errors=True)
            time.sleep(1)  # the dying tree must not steal CPU from the next start


def animation(site, proc, display, page="anim", seconds=20):
    """CPU of the tree and of the X server over seconds of an animating page, from its first
    frame count on, and the frames per second between its first and its last count so far
    (the anim page counts twice, 20 s apart; an engine's page every second)."""
    wait_for(site, proc, lambda lg: page_reports(lg, page), "the animation's first frame count")
    cpu, _, xcpu = idle(proc.pid, display.proc.pid, seconds)
    log = wait_for(site, proc, lambda lg: len(page_reports(lg, page)) >= 2,
                   "the animation's second frame count")
    counts = [e["data"] for e in page_reports(log, page) if "frames" in e["data"]]
    if len(counts) < 2:
        raise LaunchError("the page reported %s" % page_reports(log, page)[-1]["data"])
    first, last = counts[0], counts[-1]
    fps = (last["frames"] - first["frames"]) * 1000 / (last["now"] - first["now"])
    return {"cpu": cpu, "xcpu": xcpu, "fps": fps}


def ticking(log, proc, display, seconds):
    """CPU of the tree over seconds of the game page that draws on every frame and ticks a
    50 ms timer, shown (no earlier than QUIET_AFTER_LOAD after its load; it never settles),
    and the same once hidden to the tray by F9, settled and no earlier than QUIET_AFTER_HIDE
    after the key: its drawing stops there, its timer runs on."""
    game_load = loads(log, "game", GAME_REPORT_DELAY)[0]
    time.sleep(max(0.0, game_load + QUIET_AFTER_LOAD - time.time()))
    figures = {"tickcpu": idle(proc.pid, display.proc.pid, seconds)[0]}
    hidden = time.time()
    if not hide_to_tray(display, proc.pid):
        raise LaunchError("the game window did not hide to the tray")
    settle(proc.pid)
    time.sleep(max(0.0, hidden + QUIET_AFTER_HIDE - time.time()))
    figures["ticktraycpu"] = idle(proc.pid, display.proc.pid, seconds)[0]
    return figures


def hide_to_tray(display, pid):
    """Presses F9 over the client's game window; true once no window of it is mapped. Only
    the client has the key: the baselines have one window and nothing to hide it to."""
    shown = x11.windows(display, pid)
    if len(shown) != 1 or shown[0]["title"] != "VesharaWEB":
        return False
    w = shown[0]
    x11.xdotool(display, "mousemove", w["x"] + w["width"] // 2, w["y"] + w["height"] // 2)
    x11.xdotool(display, "key", "F9")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if not x11.windows(display, pid):
            return True
        time.sleep(0.2)
    return False


def wait_for(site, proc, done, what="the game page's report"):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        log = site.log()
        if done(log):
            return log
        if proc.returncode is not None:
            raise LaunchError("exited (%d) before %s" % (proc.returncode, what))
        time.sleep(0.1)
    raise LaunchError("no %s within %d s" % (what, WAIT))


def page_times(log, t0, mode=""):
    out = {}
    login, games = loads(log, "login", LOGIN_REPORT_DELAY), loads(log, "game", GAME_REPORT_DELAY)
    frames = [e["data"]["at"] / 1000 for e in page_reports(log, "firstframe")]
    play = first_get(log, "game")
    if login:
        out["startup"] = (login[0] - t0) * 1000
        if games:
            out["handover"] = (games[0] - login[0] - AUTO_MS / 1000) * 1000
        if frames:
            out["frame" + mode] = (frames[0] - login[0] - AUTO_MS / 1000) * 1000
    if games and play:
        out["fetch"] = (games[0] - play["t"]) * 1000
    return out


def client_argv(path):
    return lambda url, size, site, profile: (path, [])  # it reads no arguments


def bare_argv(path):
    return lambda url, size, site, profile: (path, [url, "%dx%d" % size])


def chromium_argv(path):
    return lambda url, size, site, profile: (path, [
        "--app=" + url, "--user-data-dir=" + profile, "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--no-sandbox", "--disable-gpu", "--disable-quic", "--window-size=%d,%d" % size,
        "--proxy-server=" + site.proxy])  # Chromium ignores http_proxy


# ---- the run ---------------------------------------------------------------------------

def stripped_kib(path, strip="strip"):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "stripped")
        subprocess.run([strip, "-o", out, str(path)], check=True, capture_output=True)
        return os.path.getsize(out) / 1024


def build_bare():
    build = REPO / "build" / "bench"
    for cmd in (["cmake", "-S", str(BENCH), "-B", str(build)],
                ["cmake", "--build", str(build)]):
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode:
            raise LaunchError("build failed: " + (done.stderr or done.stdout).strip()[-200:])
    return str(build / "bare_webview")


def short(error):
    text = str(error).splitlines()[0] if str(error) else type(error).__name__
    return text[:70]


def measure(args):
    values = {p: {f: {} for f, _, _ in FIGURES} for p in PROGRAMS}  # program → figure → run
    errors = {p: {} for p in PROGRAMS}  # program → figure → reason
    breakdown = {p: [] for p in PROGRAMS}
    argv = {"client": client_argv(args.client)}
    try:
        argv["bare"] = bare_argv(build_bare())
    except (LaunchError, OSError) as e:
        errors["bare"] = {f: short(e) for f, _, _ in FIGURES}
    chromium = shutil.which(args.chromium)
    if chromium:
        argv["chromium"] = chromium_argv(chromium)
    else:
        errors["chromium"] = {f: "%s not found" % args.chromium for f, _, _ in FIGURES}
    # The program each tree runs, once seen (Chromium's command is a shell script).
    exes = {"client": args.client, "chromium": chromium}
    # What a program has no part in: only the client has a tray, and Chromium is not run on the
    # pages measured beside the bare program.
    for program in ("bare", "chromium"):
        for f in CLIENT_ONLY:
            errors[program].setdefault(f, "no tray")
    for f in BESIDE_BARE:
        errors["chromium"].setdefault(f, "measured beside the bare program only")

    os.environ["FORCE_XVFB"] = "1"  # the same private display for all three, always
    # and the same session bus, with a panel that shows tray icons, as on a desktop
    with Display(*SCREEN) as display, SessionBus(panel=True) as bus:
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        # Unrecorded warm-up: files into the page cache, and where the client goes.
        login_url, game_size = LOGIN_URL, SCREEN
        for program in argv:
            try:
                _, facts = launch(display, argv[program], LOGIN_URL, LOGIN_SIZE, 1, look=True)
                exes[program] = facts["exe"]
            except Exception as e:  # noqa: BLE001 - the runs report it per figure
                print("warm-up of %s failed: %s" % (program, short(e)), file=sys.stderr)
                continue
            if program == "client":
                log = facts["log"]
                login = first_get(log, "login")
                if login:
                    login_url = "http://%s%s" % (login["host"], login["path"])
                if len(facts["windows"]) == 1:
                    game_size = (facts["windows"][0]["width"], facts["windows"][0]["height"])

        for run in range(args.runs):
            print("run %d of %d" % (run + 1, args.runs), file=sys.stderr)
            # (program, address, size, reports awaited, idle period, what else, figures)
            plan = [("client", login_url, LOGIN_SIZE, 2, args.idle_seconds, {},
                     ["startup", "handover", "fetch", "pss", "procs", "cpu", "ctxsw", "xcpu",
                      "traycpu", "trayctxsw", "frame"])]
            for program in ("bare", "chromium"):
                plan += [(program, login_url, LOGIN_SIZE, 1, None, {}, ["startup", "handover"]),
                         # the rest: the client's own way, login page then game page,
                         # at the game window's size
                         (program, login_url, game_size, 2, args.idle_seconds, {},
                          ["fetch", "pss", "procs", "cpu", "ctxsw", "xcpu", "frame"])]
            # The game that draws and ticks, shown and hidden to the tray: the client alone.
            plan += [("client", login_url, LOGIN_SIZE, 1, None,
                      {"ticking_seconds": args.idle_seconds}, ["tickcpu", "ticktraycpu"])]
            # Interleaved, the bare program at the game window's size: the first frame with
            # compositing on, the animating game page, and the real engines' pages.
            for program, size in (("client", LOGIN_SIZE), ("bare", game_size)):
                plan += [(program, login_url, size, 1, None, {"compositing": True}, ["frameon"]),
                         (program, login_url, size, 1, None, {"anim": True},
                          ["animcpu", "animxcpu", "animfps"])]
                plan += [(program, login_url, size, 1, None,
                          {"engine": engine, "compositing": mode == "on"},
                          [engine + mode + f for f in ("cpu", "xcpu", "fps")])
                         for engine in ENGINES for mode in ("", "on")]
            for program, url, size, games, idle_s, extra, wanted in plan:
                if program not in argv:
                    continue
                try:
                    figures, facts = launch(display, argv[program], url, size, games, idle_s,
                                            **extra)
                except Exception as e:  # noqa: BLE001 - a failed launch is a table entry
                    for f in wanted:
                        errors[program].setdefault(f, short(e))
                    continue
                for f in wanted:
                    if f in figures:
                        values[program][f][run] = figures[f]
                    else:
                        errors[program].setdefault(f, "the page did not report")
                if "breakdown" in facts:
                    breakdown[program].append(facts["breakdown"])

    for program, exe in exes.items():
        if program in argv and exe:
            try:
                values[program]["size"][0] = stripped_kib(exe)
            except (OSError, subprocess.CalledProcessError) as e:
                errors[program]["size"] = short(e)
    if not WINDOWS_EXE.exists():
        errors["client"]["winsize"] = "not built (the windows-release preset builds it)"
    else:
        try:
            values["client"]["winsize"] = {0: stripped_kib(WINDOWS_EXE, "i686-w64-mingw32-strip")}
        except (OSError, subprocess.CalledProcessError) as e:
            errors["client"]["winsize"] = short(e)
    return values, errors, breakdown, game_size, exes


# ---- reporting -------------------------------------------------------------------------

def median(runs):
    return statistics.median(runs.values()) if runs else None


def median_of(pairs, index):
    return statistics.median(p[index] for p in pairs)


def ratio(values, figure, base):
    pairs = [values["client"][figure][r] / values[base][figure][r]
             for r in values["client"][figure]
             if values[base][figure].get(r)]
    return statistics.median(pairs) if pairs else None


def cell(value, decimals, reason=None):
    if value is None:
        return "n/a (%s)" % reason if reason else "n/a"
    return "%.*f" % (decimals, value)


def command_line(cmd):
    try:
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=30).stdout
        return out.strip().splitlines()[0]
    except (OSError, IndexError, subprocess.SubprocessError):
        return "unknown"


def machine():
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo")
                if line.startswith("model name")), platform.machine())
    mem = next(int(line.split()[1]) for line in open("/proc/meminfo")
               if line.startswith("MemTotal"))
    return "%s, %d cores, %.1f GiB memory, Linux %s" % (
        cpu, os.cpu_count(), mem / 2**20, platform.release())


def report(args, values, errors, breakdown, game_size, exes):
    commit = command_line(["git", "-C", str(REPO), "describe", "--always", "--dirty"])
    lines = [
        "# Benchmark results", "",
        "- Date: %s" % datetime.datetime.now().astimezone().strftime("%Y-%m-%d %H:%M %Z"),
        "- Machine: %s" % machine(),
        "- WebKitGTK %s, %s, %s" % (
            command_line(["pkg-config", "--modversion", "webkit2gtk-4.1"]),
            command_line([args.chromium, "--version"]), command_line(["g++", "--version"])),
        "- Client: `%s` at %s" % (os.path.relpath(args.client, REPO), commit),
        "- Runs: %d (medians; ratios are medians of per-run ratios), idle period %d s; "
        "load average %.2f before, %.2f after (other work on the machine shows here)"
        % ((args.runs, args.idle_seconds) + args.load),
        "- Display: private Xvfb %dx%d, no window manager, a private session bus with a tray "
        "host; login page at %dx%d, game page at %dx%d (the client's game window)"
        % (SCREEN + LOGIN_SIZE + tuple(game_size)), "",
        "| Figure | %s | Client ÷ bare | Client ÷ Chromium |" % " | ".join(
            NAMES[p] for p in PROGRAMS),
        "|---|---:|---:|---:|---:|---:|",
    ]
    for figure, label, decimals in FIGURES:
        row = [cell(median(values[p][figure]), decimals, errors[p].get(figure))
               for p in PROGRAMS]
        for base in ("bare", "chromium"):
            r = ratio(values, figure, base)
            comparable = not (figure == "size" and base == "chromium")
            row.append(cell(r, 2) if comparable and r is not None else "—")
        lines.append("| %s | %s |" % (label, " | ".join(row)))
    lines += [
        "| Size: stripped Windows executable, i686 release (KiB) | %s | | | | |" % cell(
            median(values["client"].get("winsize", {})), 0, errors["client"].get("winsize")),
        "", "What is measured:", "",
        "- Start-up: from just before the process is spawned to the login page's `load` "
        "event. A page's `load` is the moment the page itself read for it "
        "(`performance.timing.loadEventStart`, on the clock the site stamps requests with), "
        "reported a while later. The baselines load the same login address the client asks "
        "for.",
        "- Hand-over: from the login page's navigation to the game address (%.1f s after "
        "its `load`) to the game page's `load` in the client's game window. The baselines "
        "make the same navigation in their one view." % (AUTO_MS / 1000),
        "- Game page: from the site's receipt of the game page's request to its `load`; "
        "the baselines make the client's journey (the login page, then its navigation to the "
        "game page) in one view at the game window's size, while the client's game view has "
        "been up since start-up.",
        "- Memory, processes and idle: after the game page's 2.5 s report, once the tree has "
        "used under 2%% of a core for a second (at most 15 s more) and no earlier than %d s "
        "after the game page's `load` (the engine's own tidying after a load, about 10 s "
        "after it in every WebKitGTK program, stays out of the period); the baselines are "
        "measured after the same journey, since the login page leaves its mark on the web "
        "process (a bare program that loads the game page directly uses about 6 MiB less "
        "there). Context switches are summed over every thread. "
        "The X server's CPU shows drawing the programs cause outside their own tree."
        % QUIET_AFTER_LOAD,
        "- Idle hidden to the tray: the client's game window hidden with F9 after the idle "
        "period above, then the same settling, no earlier than %d s after the key (the "
        "engine's own reaction to a hidden page: memory released about 10 s after, a check "
        "that the web process still answers at 20 s, then ever more seldom), and the same "
        "idle period again; the baselines have nothing to hide to." % QUIET_AFTER_HIDE,
        "- A game drawing and ticking: the game page that draws a full-window canvas on every "
        "frame (`requestAnimationFrame`) and ticks a 50 ms `setInterval`, in the client's "
        "filling game window: the CPU time of the tree over the idle period, shown (no earlier "
        "than %d s after the page's `load`; it never settles), then hidden to the tray with "
        "F9, settled and no earlier than %d s after the key, over the idle period again. "
        "Hidden, its drawing stops and its timer ticks on at its pace (the client turns off "
        "WebKit's hidden-page timer throttling, as the WebBrowser control has none); the "
        "client alone." % (QUIET_AFTER_LOAD, QUIET_AFTER_HIDE),
        "- First frame: from the login page's navigation to the game address to the game "
        "page's first animation frame after its `load` (the time its `requestAnimationFrame` "
        "gives, on the site's clock), with the engine's accelerated compositing off, as the "
        "tests run, and on, as a player with a GPU has it; the baselines at the game window's "
        "size.",
        "- Engines: the site's game pages on Phaser 3 (`Phaser.AUTO`, 1500 sprites) and "
        "PixiJS 8 (WebGL, `resizeTo: window`, 400 sprites), filling the game window, the bare "
        "program at its size: CPU time of the tree and of the X server over 20 s from the "
        "engine's first frame, and the frames per second the engine counted meanwhile, with "
        "compositing off and on.",
        "- Size: a stripped copy of the executable. The WebKitGTK programs use the shared "
        "engine libraries (libwebkit2gtk + libjavascriptcoregtk, not counted); Chromium's "
        "executable holds its engine, so that ratio is left out (`%s`)."
        % exes.get("chromium", "chromium"),
        "", "Memory by kind of process (median PSS in MiB, game page loaded):", "",
    ]
    for program in PROGRAMS:
        by_kind = {}  # kind → [(processes, MiB) per launch]
        for launch_kinds in breakdown[program]:
            for name in set(n for n, _ in launch_kinds):
                kibs = [k for n, k in launch_kinds if n == name]
                by_kind.setdefault(name, []).append((len(kibs), sum(kibs) / 1024))
        parts = []
        for name, seen in sorted(by_kind.items(), key=lambda kv: -median_of(kv[1], 1)):
            count = max(c for c, _ in seen)
            parts.append("%s%s %.1f" % (name, " ×%d" % count if count > 1 else "",
                                        median_of(seen, 1)))
        lines.append("- %s: %s" % (NAMES[program], ", ".join(parts) or "n/a"))
    lines += ["", "Per-run values:", "", "| Figure | Program | Runs |", "|---|---|---|"]
    for figure, label, decimals in FIGURES[:-1]:
        for p in PROGRAMS:
            runs = values[p][figure]
            if runs:
                listed = ", ".join("%.*f" % (decimals, runs[r]) for r in sorted(runs))
                lines.append("| %s | %s | %s |" % (label.split(" (")[0], NAMES[p], listed))
    return "\n".join(lines) + "\n"


def plot(values, path, runs, idle_seconds):
    panels = [("startup", "Start-up (ms)"), ("handover", "Hand-over (ms)"),
              ("pss", "Memory, PSS (MiB)"), ("cpu", "Idle CPU over %d s (ms)" % idle_seconds),
              ("ctxsw", "Idle context switches over %d s" % idle_seconds),
              ("size", "Stripped executable (KiB, log scale)")]
    colours = {"client": 0x3B6FB6, "bare": 0x7F9F4F, "chromium": 0xC07A2C}
    script = ['set terminal pngcairo size 1200,720 font "sans,10"', 'set output "%s"' % path,
              "set style fill solid 0.85 border -1", "set boxwidth 0.6", "set grid ytics",
              "set xrange [-0.6:2.6]", "unset key",
              'set multiplot layout 2,3 title "Client beside a bare WebKitGTK program and '
              'Chromium --app (medians of %d runs)" font ",13"' % runs]
    for n, (figure, title) in enumerate(panels):
        log = figure == "size"  # three orders of magnitude apart
        script += ["$d%d << EOD" % n]
        for p in PROGRAMS:
            v = median(values[p][figure])
            label = "n/a" if v is None else "%.0f" % v if v >= 100 else "%.3g" % v
            script.append('"%s" %s "%s" %d' % (p, "%.3f" % v if v else 1 if log else 0,
                                                label, colours[p]))
        script += ["EOD", 'set title "%s"' % title,
                   "set logscale y; set yrange [1:*]" if log else
                   "unset logscale y; set yrange [0:*]; set offsets 0,0,graph 0.12,0",
                   "plot $d%d using 0:2:4:xtic(1) with boxes lc rgb variable, "
                   "'' using 0:2:3 with labels offset 0,0.8" % n]
    script.append("unset multiplot")
    subprocess.run(["gnuplot"], input="\n".join(script), text=True, check=True,
                   capture_output=True)


def write_results(path, text):
    """The run's figures replace the run's part of the file; the sections written after it
    (by hand, or by the soak) stay."""
    old = path.read_text(encoding="utf-8") if path.exists() else ""
    kept = old[old.index("\n## "):] if "\n## " in old else ""
    path.write_text(text.rstrip("\n") + "\n" + kept, encoding="utf-8")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=5, help="runs per program (default 5)")
    ap.add_argument("--idle-seconds", type=int, default=30,
                    help="length of the idle period (default 30)")
    ap.add_argument("--client", default=str(REPO / "build" / "vesharaweb"))
    ap.add_argument("--chromium", default="chromium")
    args = ap.parse_args()
    if not os.access(args.client, os.X_OK):
        sys.exit("no client at %s: build it first (scripts/setup.sh)" % args.client)
    missing = [str(path) for path in BUNDLES.values() if not path.exists()]
    if missing:
        sys.exit("no engine bundles at %s: install them first (scripts/install-engines.sh)"
                 % ", ".join(missing))
    if args.runs < 1 or args.idle_seconds < 1:
        sys.exit("--runs and --idle-seconds must be at least 1")

    load_before = os.getloadavg()[0]
    values, errors, breakdown, game_size, exes = measure(args)
    args.load = (load_before, os.getloadavg()[0])
    text = report(args, values, errors, breakdown, game_size, exes)
    print(text)
    write_results(BENCH / "results.md", text)
    try:
        plot(values, BENCH / "results.png", args.runs, args.idle_seconds)
    except (OSError, subprocess.CalledProcessError) as e:
        print("no plot: %s" % short(e), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
