#!/usr/bin/env bash
# Configures and builds the CMake presets named, each in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in "$@"; do
  echo "== build $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
done
