#!/usr/bin/env bash
# Checks that a Windows executable is what a player can copy anywhere: a stripped GUI program for
# the given architecture (i686 or x86_64) that loads no DLL beyond the system's own.
set -euo pipefail
exe=$1
arch=$2

headers=$("$arch-w64-mingw32-objdump" -p "$exe")
sections=$("$arch-w64-mingw32-objdump" -h "$exe")
format=$("$arch-w64-mingw32-objdump" -f "$exe" | sed -n 's/.*file format //p')
case "$arch" in
  i686) expected=pei-i386 ;;
  x86_64) expected=pei-x86-64 ;;
  *) echo "unknown architecture $arch" >&2; exit 2 ;;
esac

fail=0
if [[ $format != "$expected" ]]; then
  echo "$exe: format $format, expected $expected"
  fail=1
fi
if ! grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]' <<<"$headers"; then
  echo "$exe: not a Windows GUI program"
  fail=1
fi
if ! grep -q 'symbols stripped' <<<"$headers" || grep -q '[[:space:]]\.debug' <<<"$sections"; then
  echo "$exe: not stripped"
  fail=1
fi
system='^(advapi32|comctl32|comdlg32|gdi32|kernel32|msimg32|msvcrt|netapi32|ole32|oleaut32|shell32|user32|version|wininet|ws2_32)\.dll$'
while read -r dll; do
  if ! grep -Eqi "$system" <<<"$dll"; then
    echo "$exe: needs $dll, which is not a system DLL"
    fail=1
  fi
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
((fail == 0)) && echo "$exe: $format, Windows GUI, stripped, system DLLs only"
exit "$fail"
