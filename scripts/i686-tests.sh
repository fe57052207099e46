#!/usr/bin/env bash
# The 32-bit Windows builds run: the players' release (build-win32/) and the Wine test suite
# built for i686 (build-win32-tests/), each in one boot of the emulated 32-bit guest
# (scripts/i686-guest.sh), and beside them the 64-bit build (build-win64/) under the host's
# Wine. The login window of each client is checked and the two are compared, and so are the
# two suites' results (scripts/compare-windows-runs.py). The runs are kept in
# build-win32-tests/runs/. Exits 77 (skipped) when mingw-w64, Wine, Xvfb or QEMU is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix xvfb-run xwd \
  /usr/lib/wine/wine64 qemu-system-i386 qemu-img mke2fs; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

scripts/windows-build.sh windows-release windows-tests windows-tests-i686 >/dev/null
start=$SECONDS
scripts/i686-guest.sh image
echo "guest ready in $((SECONDS - start)) s"

runs=$PWD/build-win32-tests/runs
rm -rf "$runs"
mkdir -p "$runs/x86_64" "$runs/i686"

# A guest job's share: the job, what it sources and the files it runs.
share() { # NAME COMMAND FILE...
  local folder=$runs/i686/$1
  mkdir -p "$folder/out"
  printf '. ./session\n%s\n' "$2" >"$folder/job"
  cp -r scripts/guest/session scripts/wine-prefix.sh "${@:3}" "$folder/"
}
# The programs run from the guest's disk: Wine's mappings of a program on the share read parts
# of it as zeros (win32_tests.exe faults in its start-up).
share login 'cp -r bin /root/ && sh ./login-window-run.sh /root/bin/VesharaWEB.exe /xfer/out' \
  scripts/login-window-run.sh build-win32/bin
share suite 'cp -r bin /root/ && cd /root/bin &&
  timeout 1200 "$wine" win32_tests.exe --gtest_color=no "--gtest_output=xml:Z:\\xfer\\out\\suite.xml"' \
  build-win32-tests/bin

start=$SECONDS
scripts/wine-tests.sh --sh scripts/login-window-run.sh "$PWD/build-win64/bin/VesharaWEB.exe" \
  "$runs/x86_64/login" >"$runs/x86_64/login.log" 2>&1 || true
# A Windows path: GoogleTest takes one without a drive letter for a relative one.
suite_xml=Z:${runs//\//\\}\\x86_64\\suite.xml
scripts/wine-tests.sh build-win64/bin/win32_tests.exe --gtest_color=no \
  "--gtest_output=xml:$suite_xml" >"$runs/x86_64/suite.log" 2>&1 || true
echo "x86_64 runs under the host's Wine: $((SECONDS - start)) s"

# Two guests at once where the host has the cores for both.
start=$SECONDS
if (($(nproc) >= 8)); then
  scripts/i686-guest.sh run "$runs/i686/login" || true &
  scripts/i686-guest.sh run "$runs/i686/suite" || true
  wait
else
  scripts/i686-guest.sh run "$runs/i686/login" || true
  scripts/i686-guest.sh run "$runs/i686/suite" || true
fi
echo "i686 runs in the guest: $((SECONDS - start)) s"

python3 scripts/compare-windows-runs.py "$runs/x86_64/login" "$runs/x86_64/suite.xml" \
  "$runs/i686/login/out" "$runs/i686/suite/out/suite.xml" "$runs"
