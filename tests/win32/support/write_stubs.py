#!/usr/bin/env python3
"""Writes, for each COM interface named, a class `<Interface>Stubs` that answers E_NOTIMPL to
every method the interface adds to IDispatch (its own and those of the interfaces between).
A test double then overrides only what the client calls.

Usage: write_stubs.py HEADER OUTPUT INTERFACE...   (HEADER: the toolchain's mshtml.h)"""
import re
import sys


def methods(text, name):
    block = re.search(r"^%s : public (\w+)\n\{\n(.*?)^\};" % name, text, re.M | re.S)
    if block is None:
        sys.exit("%s: no C++ declaration found" % name)
    base, body = block.groups()
    inherited = [] if base == "IDispatch" else methods(text, base)
    return inherited + re.findall(r"virtual (HRESULT STDMETHODCALLTYPE \w+\(.*?\)) = 0;", body,
                                  re.S)


def main(header, output, *names):
    with open(header, encoding="utf-8") as f:
        text = f.read()
    lines = ["// Written by write_stubs.py from %s." % header, "#pragma once",
             "// Parameters of methods that do nothing are unused.", "#pragma GCC system_header",
             "", "#include <windows.h>", "", "#include <mshtml.h>", ""]
    for name in names:
        lines += ["class %sStubs : public %s {" % (name, name), " public:"]
        lines += ["  %s override { return E_NOTIMPL; }" % " ".join(m.split()).replace("( ", "(")
                  for m in methods(text, name)]
        lines += ["};", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main(*sys.argv[1:])
