#!/usr/bin/env bash
# The Windows side, through the CMake presets: builds the 32-bit release (build-win32/), checks
# it is a self-contained GUI executable and packs it, then builds the 64-bit client with its
# tests (build-win64/) and runs them under Wine (scripts/wine-tests.sh).
# Exits 77 (skipped) when mingw-w64, Wine or Xvfb is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix xvfb-run /usr/lib/wine/wine64; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
jobs=$(nproc)

for preset in windows-release windows-tests; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset"
done
