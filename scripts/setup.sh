#!/usr/bin/env bash
# Installs what building, running and testing the client needs (Debian 12 packages) and the
# local site's game engines (npm), then configures and builds into build/. Safe to run again:
# it installs only what is missing. Packages come without what they only recommend, as a
# player's may: what the game's sound needs is named (the GStreamer plug-ins the package
# depends on), and PulseAudio for the tests' private sound server.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev libayatana-appindicator3-dev libpng-dev libx11-dev libxext-dev
  libgtest-dev libgmock-dev
  python3 python3-gi gir1.2-glib-2.0 util-linux
  xvfb xauth x11-utils x11-apps xdotool imagemagick dbus-daemon libglib2.0-bin openbox tint2
  sway swaybg xwayland grim wtype
  gnome-shell mutter gnome-shell-extension-appindicator kwin-wayland plasma-workspace
  plasma-wayland-protocols libwayland-dev libwayland-bin wayland-protocols gir1.2-gtk-3.0
  fonts-noto-cjk desktop-file-utils
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  pulseaudio pulseaudio-utils
  ibus ibus-libpinyin ibus-gtk3 fcitx5 fcitx5-chinese-addons fcitx5-frontend-gtk3
  dpkg-dev lintian file
  clang libclang-rt-dev llvm
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 fonts-dejavu-core
  qemu-system-x86 qemu-utils e2fsprogs
)

scripts/install-packages.sh "${packages[@]}"
scripts/install-engines.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
