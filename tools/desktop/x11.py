"""X window inspection and input, through xdotool, xprop, import and Xlib."""

import contextlib
import ctypes
import ctypes.util
import os
import re
import subprocess
import tempfile

from desktop.display import display_name


def _x(display, *args, timeout=10):
    env = dict(os.environ, DISPLAY=display_name(display))
    return subprocess.run(list(args), env=env, capture_output=True, timeout=timeout)


def xdotool(display, *args):
    """xdotool's output for args on display; raises when it fails."""
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True, timeout=10,
                          env=dict(os.environ, DISPLAY=display_name(display))).stdout


def window(display, pid, title):
    """The mapped top-level window of process pid with this title, or None."""
    return next((w for w in windows(display, pid) if w["title"] == title), None)


def windows(display, pid=None):
    """Mapped top-level windows as dicts {id, title, x, y, width, height},
    optionally only those of process pid (by _NET_WM_PID).

    Only windows with WM_CLASS count: that leaves out the root window, GTK's
    1x1 helper windows and window-manager frames, which '.*' also matches.
    Windows that vanish between the search and the queries are skipped.
    """
    # --all: xdotool ORs the conditions by default, so --pid would not filter.
    cmd = ["xdotool", "search", "--all", "--onlyvisible"]
    if pid is not None:
        cmd += ["--pid", str(pid)]
    found = _x(display, *cmd, "--name", ".*")
    result = []
    for wid in found.stdout.decode().split():
        cls = _x(display, "xprop", "-id", wid, "WM_CLASS")
        if cls.returncode or b"=" not in cls.stdout:
            continue
        name = _x(display, "xdotool", "getwindowname", wid)
        geom = _x(display, "xdotool", "getwindowgeometry", "--shell", wid)
        if name.returncode or geom.returncode:
            continue
        shell = dict(line.split("=", 1) for line in geom.stdout.decode().splitlines() if "=" in line)
        try:
            result.append({
                "id": int(wid),
                "title": name.stdout.decode("utf-8", "replace").rstrip("\n"),
                "x": int(shell["X"]), "y": int(shell["Y"]),
                "width": int(shell["WIDTH"]), "height": int(shell["HEIGHT"]),
            })
        except (KeyError, ValueError):
            continue
    return result


def window_class(display, window_id):
    """The class part of the window's WM_CLASS (its instance name comes first)."""
    out = _x(display, "xprop", "-id", str(window_id), "WM_CLASS").stdout.decode()
    names = re.findall(r'"([^"]*)"', out)
    return names[1] if len(names) == 2 else None


def icon_sizes(display, window_id):
    """The (width, height) of each picture in the window's _NET_WM_ICON."""
    out = _x(display, "xprop", "-id", str(window_id), "_NET_WM_ICON").stdout.decode()
    return {(int(w), int(h)) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", out)}


def screenshot(display, window_id, path):
    """Save the window (or the whole screen when window_id is None) to path."""
    target = "root" if window_id is None else str(window_id)
    # import reopens the display from $DISPLAY when given a window id, so
    # -display alone is not enough.
    done = _x(display, "import", "-silent", "-display", display_name(display),
              "-window", target, str(path), timeout=30)
    if done.returncode:
        raise RuntimeError("import failed: " + done.stderr.decode("utf-8", "replace"))
    return str(path)


def gray_pixels(display, area):
    """The screen's pixels in area (x, y, width, height), row by row, as bytes of gray 0-255."""
    x, y, width, height = area
    with tempfile.TemporaryDirectory() as tmp:
        shot = screenshot(display, None, os.path.join(tmp, "screen.png"))
        return subprocess.run(
            ["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "-depth", "8",
             "-colorspace", "gray", "gray:-"], capture_output=True, check=True, timeout=30).stdout


def close_window(display, window_id):
    """Asks a window to close (WM_DELETE_WINDOW), as its frame's close box would."""
    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    with _opened(display) as (xlib, dpy):
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_long, ctypes.c_void_p]
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window_id
        event.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(dpy, window_id, 0, 0, ctypes.byref(event))
        xlib.XFlush(dpy)


def cursor_name(display):
    """The name of the cursor the pointer shows now ("e-resize"), as the cursor theme named it
    (XFixes); "" for a cursor without a name, such as the root window's."""
    class CursorImage(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                    ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                    ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p),
                    ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
    xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    with _opened(display) as (xlib, dpy):
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not xfixes.XFixesQueryExtension(dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the display has no XFixes")
        image = xfixes.XFixesGetCursorImage(dpy)
        if not image:
            raise RuntimeError("XFixesGetCursorImage failed")
        try:
            return (image.contents.name or b"").decode()
        finally:
            xlib.XFree(image)


class MapEvents:
    """A window's maps and unmaps from now on, as the X server reports them (StructureNotify):
    a hide and a show in one go leave both, where a look at the window would see neither."""

    STRUCTURE_NOTIFY_MASK = 1 << 17
    NAMES = {18: "unmap", 19: "map"}

    def __init__(self, display, window_id):
        self.opened = _opened(display)
        self.window_id = window_id
        self.seen = []

    def __enter__(self):
        self.xlib, self.dpy = self.opened.__enter__()
        self.xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.xlib.XSelectInput(self.dpy, self.window_id, self.STRUCTURE_NOTIFY_MASK)
        self.xlib.XSync(self.dpy, 0)  # selected before the caller acts
        return self

    def __exit__(self, *exc):
        self.opened.__exit__(*exc)

    def events(self):
        """"map" and "unmap", in order, since the watch began."""
        event = (ctypes.c_long * 24)()
        while self.xlib.XPending(self.dpy):
            self.xlib.XNextEvent(self.dpy, event)
            kind = self.NAMES.get(ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0])
            if kind:
                self.seen.append(kind)
        return list(self.seen)


# Xlib's own handler ends the process at an X error, such as a window gone meanwhile.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_IGNORE_ERRORS = _ERROR_HANDLER(lambda dpy, error: 0)


@contextlib.contextmanager
def _opened(display):
    """libX11 and a connection of its own to display, closed afterwards."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    xlib.XSetErrorHandler(_IGNORE_ERRORS)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = xlib.XFlush.argtypes = xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display_name(display).encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display_name(display))
    try:
        yield xlib, dpy
    finally:
        xlib.XCloseDisplay(dpy)
