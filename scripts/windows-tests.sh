#!/usr/bin/env bash
# The Windows side, through the CMake presets: builds the 32-bit release (build-win32/), checks
# it is a self-contained GUI executable and packs it, builds the 64-bit client with its tests
# (build-win64/) and runs them under Wine (scripts/wine-tests.sh), and builds and checks the
# 32-bit client with its tests (build-win32-tests/).
# Exits 77 (skipped) when mingw-w64, Wine or Xvfb is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix xvfb-run /usr/lib/wine/wine64; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
# The 32-bit test build is made and checked here too; its suite runs in the emulated guest
# (scripts/i686-tests.sh), which finds it built.
presets=(windows-release windows-tests windows-tests-i686)
scripts/windows-build.sh "${presets[@]}"
for preset in "${presets[@]}"; do
  echo "== test $preset"
  ctest --preset "$preset"
done
