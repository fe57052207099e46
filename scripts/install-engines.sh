#!/usr/bin/env bash
# Installs the game engines the local site serves (tools/engines/node_modules, from npm) at the
# lock file's versions, unless they are installed already.
set -euo pipefail
cd "$(dirname "$0")/.."

# Node may come from elsewhere than Debian; Debian's is only the fallback. npm ci writes its own
# record of the install last, so one older than the lock file (or none) means an install is due.
command -v npm >/dev/null || scripts/install-packages.sh nodejs npm
if [[ ! tools/engines/node_modules/.package-lock.json -nt tools/engines/package-lock.json ]]; then
  (cd tools/engines && npm ci --no-audit --no-fund)
fi
