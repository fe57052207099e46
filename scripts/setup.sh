#!/usr/bin/env bash
# Installs what building, running and testing the client needs (Debian 12 packages) and the
# local site's game engines (npm), then configures and builds into build/. Safe to run again:
# it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev libdbusmenu-glib-dev libpng-dev libx11-dev libxext-dev
  libgtest-dev libgmock-dev
  python3 python3-gi gir1.2-glib-2.0 util-linux
  xvfb xauth x11-utils x11-apps xdotool imagemagick dbus-daemon libglib2.0-bin openbox tint2
  sway swaybg xwayland grim wtype
  gnome-shell mutter gnome-shell-extension-appindicator kwin-wayland plasma-workspace
  plasma-wayland-protocols libwayland-dev libwayland-bin wayland-protocols gir1.2-gtk-3.0
  fonts-noto-cjk desktop-file-utils
  ibus ibus-libpinyin ibus-gtk3 fcitx5 fcitx5-chinese-addons fcitx5-frontend-gtk3
  dpkg-dev lintian file
  clang libclang-rt-dev llvm
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64
  qemu-system-x86 qemu-utils e2fsprogs
)

scripts/install-packages.sh "${packages[@]}"

# The game engines the local site serves, at the lock file's versions. Node may come from
# elsewhere than Debian; Debian's is only the fallback. npm ci writes its own record of the
# install last, so one older than the lock file (or none) means an install is due.
command -v npm >/dev/null || scripts/install-packages.sh nodejs npm
if [[ ! tools/engines/node_modules/.package-lock.json -nt tools/engines/package-lock.json ]]; then
  (cd tools/engines && npm ci --no-audit --no-fund)
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
