#!/usr/bin/env bash
# Packs a Windows build with CPack and checks the ZIP that players get: one folder holding
# VesharaWEB.exe, which passes check-windows-exe.sh, with the README and the licence beside it.
set -euo pipefail
build=$1
arch=$2
scripts=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
zips=("$scratch"/out/*.zip)
if [[ ${#zips[@]} != 1 || ! -f ${zips[0]} ]]; then
  echo "cpack made no single ZIP: ${zips[*]}"
  exit 1
fi
mkdir "$scratch/unpacked"
(cd "$scratch/unpacked" && cmake -E tar xf "${zips[0]}")

folder=$(basename "${zips[0]}" .zip)
expected=$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.md" "$folder/VesharaWEB.exe")
contents=$(cd "$scratch/unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [[ $contents != "$expected" ]]; then
  printf '%s holds\n%s\nexpected\n%s\n' "$(basename "${zips[0]}")" "$contents" "$expected"
  exit 1
fi
"$scripts/check-windows-exe.sh" "$scratch/unpacked/$folder/VesharaWEB.exe" "$arch"
