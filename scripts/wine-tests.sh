#!/usr/bin/env bash
# Runs a Windows test program (win32_tests.exe) and its arguments with 64-bit Wine on a private
# X display, in a throw-away Wine prefix; with --sh first, a shell script instead, which starts
# its programs with "$wine" (scripts/login-window-run.sh). Exits 77 (skipped) when Wine or Xvfb
# is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

export wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver64
for tool in xvfb-run "$wine"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
run=("$wine")
if [[ ${1:-} == --sh ]]; then
  run=(sh)
  shift
fi

scratch=$(mktemp -d)
export WINEPREFIX="$scratch/prefix" HOME="$scratch/home"
mkdir -p "$HOME"
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

timeout 600 xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  . "$1"
  make_prefix || exit 1
  shift
  timeout 400 "$@"
' run "$here/wine-prefix.sh" "${run[@]}" "$@"
