#!/usr/bin/env python3
"""Checks the login-window runs of the 64-bit and the 32-bit Windows clients
(scripts/login-window-run.sh) and compares them and the two Wine suites' results.

usage: compare-windows-runs.py LOGIN_X86_64 SUITE_X86_64.xml LOGIN_I686 SUITE_I686.xml PICTURES

Each client must show its login window at 360,125, 1135 x 737, write both shortcut files
pointing at itself, and end with exit code 0 on the close button. The two windows' pictures
must be the same but for the text the client draws itself: outside the version line every pixel
equal, inside it text in both. Both Wines have the same fonts (scripts/wine-prefix.sh), but
each system's FreeType draws them, and a cached guest may keep an older one than the host's.
The suites must have run the same tests with the same outcome, every one passed. Writes both
pictures and their difference (as PNG) into PICTURES; exits 1 on any failure.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib
from pathlib import Path

WINDOW = (360, 125, 1135, 737)
# The version line's label (login/enter_form.cpp). The text, in DejaVu Sans for Tahoma, runs a
# few pixels past it on the right, alike in both.
TEXT_BOXES = [(920, 582, 80, 13)]
# How far a channel may stray outside text before a pixel counts as changed.
TOLERANCE = 2


def read_xwd(path, box):
    """The pixels of box (left, top, width, height) of an xwd dump, as rows of (r, g, b); only
    the TrueColor dumps of Xvfb's 24-bit screens, least significant byte first."""
    data = Path(path).read_bytes()
    fields = struct.unpack(">25I", data[:100])
    header_size, byte_order, bits_per_pixel = fields[0], fields[7], fields[11]
    bytes_per_line, colours = fields[12], fields[19]
    if bits_per_pixel not in (24, 32) or byte_order != 0:
        raise ValueError(f"{path}: not a 24-bit dump, least significant byte first")
    size = bits_per_pixel // 8
    start = header_size + 12 * colours
    left, top, width, height = box
    rows = []
    for y in range(top, top + height):
        line = start + y * bytes_per_line
        line = data[line + size * left:line + size * (left + width)]
        rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, size * width, size)])
    return rows


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                           chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def link_target(path):
    """The local path a shell link points at: its LinkInfo's LocalBasePath."""
    data = Path(path).read_bytes()
    flags = struct.unpack_from("<I", data, 20)[0]
    offset = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    if not flags & 0x2:  # HasLinkInfo
        return None
    base = struct.unpack_from("<I", data, offset + 16)[0]
    start = offset + base
    return data[start:data.index(b"\0", start)].decode("latin-1")


def geometry(folder):
    values = {}
    for line in (folder / "window").read_text().splitlines():
        name, _, value = line.strip().partition(":")
        values[name] = value.strip()
    return tuple(int(values[name]) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def check_login_run(name, folder, faults):
    """The run's facts, as a dictionary to print and compare; faults are appended."""
    facts = {}
    if not (folder / "window").exists():
        faults.append(f"{name}: no login window")
        return facts
    facts["window"] = geometry(folder)
    if facts["window"] != WINDOW:
        faults.append(f"{name}: login window at {facts['window']}, not {WINDOW}")
    exe = (folder / "exe_path").read_text().strip()
    for link in ("desktop.lnk", "programs.lnk"):
        target = link_target(folder / link) if (folder / link).exists() else None
        facts[link] = target
        if target is None or target.lower() != exe.lower():
            faults.append(f"{name}: {link} points at {target}, not at {exe}")
    code = (folder / "exit_code").read_text().strip() if (folder / "exit_code").exists() else None
    facts["exit code"] = code
    if code != "0":
        faults.append(f"{name}: exit code {code} after the close button")
    return facts


def in_text(x, y):
    return any(left <= x < left + width and top <= y < top + height
               for left, top, width, height in TEXT_BOXES)


def compare_pictures(folders, pictures, faults):
    width, height = WINDOW[2:]
    crops = []
    for name, folder in folders:
        crop = read_xwd(folder / "screen.xwd", WINDOW)
        write_png(pictures / f"login-{name}.png", crop)
        crops.append(crop)
    outside, inside = 0, 0
    difference = []
    for y in range(height):
        row = []
        for x in range(width):
            a, b = crops[0][y][x], crops[1][y][x]
            changed = max(abs(p - q) for p, q in zip(a, b)) > TOLERANCE
            if changed and in_text(x, y):
                inside += 1
            elif changed:
                outside += 1
            row.append((255, 0, 0) if changed else tuple(channel // 4 for channel in a))
        difference.append(row)
    write_png(pictures / "login-difference.png", difference)
    print(f"pictures: {outside} pixels differ outside the text, {inside} inside it")
    if outside:
        faults.append(f"the two login windows' pictures differ in {outside} pixels outside the text")
    for (name, _), crop in zip(folders, crops):
        for box_left, box_top, box_width, box_height in TEXT_BOXES:
            box = {crop[y][x] for y in range(box_top, box_top + box_height)
                   for x in range(box_left, box_left + box_width)}
            if len(box) < 2:
                faults.append(f"{name}: no text in the box at {box_left},{box_top}")


def suite_results(path):
    results = {}
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        key = f"{case.get('classname')}.{case.get('name')}"
        if case.find("failure") is not None:
            results[key] = "failed"
        elif case.get("result") == "skipped" or case.find("skipped") is not None:
            results[key] = "skipped"
        else:
            results[key] = "passed" if case.get("status", "run") == "run" else case.get("status")
    return results


def compare_suites(paths, faults):
    results = []
    for name, path in paths:
        if not Path(path).exists():
            faults.append(f"{name}: the Wine suite left no results")
            return
        found = suite_results(path)
        passed = sum(outcome == "passed" for outcome in found.values())
        print(f"suite {name}: {passed} of {len(found)} passed")
        results.append(found)
        for test, outcome in sorted(found.items()):
            if outcome != "passed":
                faults.append(f"{name}: {test} {outcome}")
    for test in sorted(results[0].keys() | results[1].keys()):
        outcomes = [found.get(test, "not run") for found in results]
        if outcomes[0] != outcomes[1]:
            faults.append(f"{test}: {outcomes[0]} on x86_64, {outcomes[1]} on i686")


def main(login_x86_64, suite_x86_64, login_i686, suite_i686, pictures):
    faults = []
    folders = [("x86_64", Path(login_x86_64)), ("i686", Path(login_i686))]
    facts = [check_login_run(name, folder, faults) for name, folder in folders]
    for (name, _), found in zip(folders, facts):
        print(f"login window {name}: {found}")
    if all("window" in found for found in facts):
        if facts[0]["window"] != facts[1]["window"]:
            faults.append(f"the login windows differ: {facts[0]['window']} and {facts[1]['window']}")
        compare_pictures(folders, Path(pictures), faults)
    compare_suites([("x86_64", suite_x86_64), ("i686", suite_i686)], faults)
    for fault in faults:
        print("FAULT:", fault)
    print("the two builds agree" if not faults else f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
