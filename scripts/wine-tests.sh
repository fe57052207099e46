#!/usr/bin/env bash
# Runs a Windows test program (win32_tests.exe) and its arguments with 64-bit Wine on a private
# X display, in a throw-away Wine prefix. Exits 77 (skipped) when Wine or Xvfb is missing.
set -euo pipefail

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
for tool in xvfb-run "$wine"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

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
  wine=$1
  shift 2
  timeout 400 "$wine" "$@"
' run "$wine" "$wineserver" "$@"
