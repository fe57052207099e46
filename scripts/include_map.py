#!/usr/bin/env python3
"""Prints which folders of the tree include which, and every include cycle between files.

Only our own quoted includes count ("ui/form.h"); system headers are left out. A folder's
edges are summed over its files, so `ui -> ui/browser (4)` means four includes from files in
ui/ of headers in ui/browser/. A cycle is a set of files (a header and its source count as
one unit) that reach each other through includes: a lower file that knows a higher one.
"""

import argparse
import os
import re
import sys
from collections import Counter, defaultdict

SOURCE_FOLDERS = ("app", "assets", "cache", "controls", "game", "login", "pages", "settings", "ui")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SUFFIXES = (".h", ".cpp")


def source_files(root):
    for top in SOURCE_FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, including, target):
    """The included file's path from the root, as the compiler would find it, or None."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    for candidate in (beside, os.path.normpath(target)):
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def unit(path):
    """A header and its source are one unit: the cycle is between what they do together."""
    return os.path.splitext(path)[0]


def include_graph(root):
    edges = defaultdict(set)
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8") as source:
            text = source.read()
        for target in INCLUDE.findall(text):
            found = resolve(root, path, target)
            if found:
                edges[path].add(found)
    return edges


def folder_edges(edges):
    counts = Counter()
    for path, targets in edges.items():
        for target in targets:
            a, b = os.path.dirname(path), os.path.dirname(target)
            if a != b:
                counts[(a, b)] += 1
    return counts


def cycles(edges):
    """Strongly connected sets of units, by Tarjan's algorithm."""
    graph = defaultdict(set)
    for path, targets in edges.items():
        for target in targets:
            if unit(path) != unit(target):
                graph[unit(path)].add(unit(target))
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            members = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                members.append(member)
                if member == node:
                    break
            if len(members) > 1:
                found.append(sorted(members))

    sys.setrecursionlimit(10000)
    for node in sorted(set(graph) | {t for ts in graph.values() for t in ts}):
        if node not in index:
            visit(node)
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--check", action="store_true", help="fail when there is an include cycle")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    edges = include_graph(root)
    print("folder -> folder (includes)")
    for (a, b), count in sorted(folder_edges(edges).items()):
        print(f"  {a} -> {b} ({count})")
    found = cycles(edges)
    print(f"include cycles between files: {len(found)}")
    for members in found:
        print("  " + " <-> ".join(members))
    return 1 if args.check and found else 0


if __name__ == "__main__":
    sys.exit(main())
