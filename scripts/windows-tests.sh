#!/usr/bin/env bash
# The Windows side: builds the 32-bit release (build-win32/) and checks it is a self-contained
# GUI executable, then builds the 64-bit client with its tests (build-win64/) and runs them
# under Wine on a private X display, in a throw-away Wine prefix.
# Exits 77 (skipped) when mingw-w64, Wine or Xvfb is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
for tool in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix xvfb-run "$wine"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
jobs=$(nproc)

echo "== 32-bit release build"
cmake --no-warn-unused-cli -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-win32 -j "$jobs"
scripts/check-windows-exe.sh build-win32/bin/VesharaWEB.exe i686

echo "== 64-bit build with tests"
# The client that the tests start looks for its login page on the loopback interface.
cmake --no-warn-unused-cli -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DOPERATOR_HOST_14=127.0.0.1:9 >/dev/null
cmake --build build-win64 -j "$jobs"

echo "== tests under Wine"
scratch=$(mktemp -d)
export WINEPREFIX="$scratch/prefix" HOME="$scratch/home" WINEDEBUG=-all
# Offline there is nothing to install: keep Wine from offering Mono and Gecko. A crash ends
# the test program instead of starting the debugger; links written by the client stay links
# instead of becoming Linux menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
mkdir -p "$HOME"
cleanup() {
  WINEPREFIX="$scratch/prefix" "$wineserver" -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb has no window manager: Wine must not wait for one to acknowledge each hidden window.
# The tests start once the new prefix has settled (its start-up processes have ended): while
# they run, every navigation of the browser control waits seconds for them.
timeout 600 xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  timeout 180 "$1" wineboot --init >/dev/null 2>&1
  timeout 60 "$1" reg add "HKCU\Software\Wine\X11 Driver" /v Managed /d N /f >/dev/null
  timeout 120 "$2" -w
  timeout 400 "$1" "$3" --gtest_color=no
' run "$wine" "$wineserver" build-win64/bin/win32_tests.exe
