#!/usr/bin/env bash
# A 32-bit Debian guest under QEMU, where the i686 Windows builds run with 32-bit Wine (this
# kernel runs no 32-bit code):
#   i686-guest.sh image        makes the guest unless the cache has it; prints its folder
#   i686-guest.sh run SHARE    boots it on a throw-away overlay to run SHARE/job, SHARE being
#                              the guest's /xfer; the job's output is SHARE/job.log and the
#                              script's status the job's
# The guest is made without running any package's configuration under emulation: the host
# resolves and unpacks the packages (apt with a private state, dpkg-deb), writes the first
# stage's modules and init (guest/initrd.py) and the disk (mke2fs -d, no mount, no root); one
# boot then does the little Wine needs (guest/prepare) and makes the Wine prefix every run
# starts from. The cache folder is named by a hash of this recipe, so a change of it makes a
# new guest; older ones are removed. Exits 77 (skipped) where QEMU or the tools are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
recipe=("$0" "$here/guest/packages" "$here/guest/init" "$here/guest/initrd.py"
  "$here/guest/prepare" "$here/guest/session" "$here/wine-prefix.sh")

for tool in qemu-system-i386 qemu-img mke2fs apt-get dpkg-deb python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
key=$( (cat "${recipe[@]}"; echo "$codename") | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vesharaweb-guest
guest=$cache/i386-$key

# Every host core up to four: Wine's work is a few busy threads, and more emulated cores
# only add QEMU's locking.
cores=$(nproc)
((cores <= 4)) || cores=4

boot() { # DISK SHARE: one boot, one job
  local format=raw
  [[ $1 != *.qcow2 ]] || format=qcow2
  timeout 1800 qemu-system-i386 -accel tcg,thread=multi -cpu max,-smap -smp "$cores" -m 2048 \
    -nic none -display none -monitor none -serial "file:$2/console.log" -no-reboot \
    -kernel "$guest/vmlinuz" -initrd "$guest/initrd" -append "console=ttyS0 quiet" \
    -drive "file=$1,format=$format,if=virtio,cache=unsafe" \
    -virtfs "local,path=$2,mount_tag=xfer,security_model=none"
  [[ -f $2/job.rc ]] || { echo "the guest ended without finishing its job" >&2; return 1; }
  return "$(cat "$2/job.rc")"
}

# The host's own Debian archives (the release and its updates), for i386.
write_apt_config() { # FOLDER
  local apt=$1
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/etc/sources.list.d" \
    "$apt/etc/preferences.d"
  : >"$apt/status"
  apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' | sort -u |
    awk -v release="$codename" '$2 ~ "^" release "(-updates|-security)?$" {
      print "deb [arch=i386 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $1 " " $2 " main" }' \
      >"$apt/etc/sources.list"
  cat >"$apt/apt.conf" <<EOF
APT::Architecture "i386";
APT::Architectures "i386";
APT::Install-Recommends "false";
Dir::State "$apt";
Dir::State::status "$apt/status";
Dir::Cache "$apt";
Dir::Etc::SourceList "$apt/etc/sources.list";
Dir::Etc::SourceParts "$apt/etc/sources.list.d";
Dir::Etc::Preferences "$apt/etc/preferences";
Dir::Etc::PreferencesParts "$apt/etc/preferences.d";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
EOF
}

make_guest() {
  work=$cache/new-$key.$$
  rm -rf "$work"
  mkdir -p "$work"
  trap 'rm -rf "$work"' EXIT
  local start=$SECONDS

  write_apt_config "$work/apt"
  export APT_CONFIG=$work/apt/apt.conf
  apt-get -qq update
  # shellcheck disable=SC2046 # the list's words are package names
  apt-get -qq install --download-only $(sed 's/#.*//' "$here/guest/packages") >/dev/null
  unset APT_CONFIG

  # Unpacked as debootstrap lays out a merged /usr.
  local root=$work/root
  mkdir -p "$root/usr/bin" "$root/usr/sbin" "$root/usr/lib"
  for folder in bin sbin lib; do ln -s "usr/$folder" "$root/$folder"; done
  for package in "$work"/apt/archives/*.deb; do
    dpkg-deb --fsys-tarfile "$package" | tar -x --keep-directory-symlink -C "$root"
  done
  mkdir -p "$root/var/lib/guest" "$root/xfer" "$root/root"
  dpkg-deb --ctrl-tarfile "$work"/apt/archives/libwine_*.deb |
    tar -x -O ./postinst >"$root/var/lib/guest/libwine.postinst"
  install -m 755 "$here/guest/init" "$root/sbin/guest-init"
  echo 'root:x:0:0:root:/root:/bin/sh' >"$root/etc/passwd"
  echo 'root:x:0:' >"$root/etc/group"
  echo '127.0.0.1 localhost' >"$root/etc/hosts"

  local kernel
  kernel=$(basename "$root"/usr/lib/modules/*)
  cp "$root/boot/vmlinuz-$kernel" "$work/vmlinuz"
  python3 "$here/guest/initrd.py" "$root" "$kernel" "$work/initrd"
  mke2fs -q -t ext4 -O ^has_journal -d "$root" -L guest "$work/disk.img" 6G >/dev/null
  rm -rf "$root" "$work/apt"
  echo "guest: packages unpacked and disk made in $((SECONDS - start)) s"

  mkdir "$work/share"
  cp "$here/guest/prepare" "$work/share/job"
  cp "$here/guest/session" "$here/wine-prefix.sh" "$work/share/"
  guest=$work boot "$work/disk.img" "$work/share" ||
    { cat "$work/share/job.log" >&2; return 1; }
  rm -rf "$work/share"
  echo "guest: prepared in $((SECONDS - start)) s in all"

  # Older recipes' guests go; the new one takes its place whole.
  find "$cache" -mindepth 1 -maxdepth 1 -name 'i386-*' -exec rm -rf {} +
  mv "$work" "$guest"
  trap - EXIT
}

ensure_guest() {
  mkdir -p "$cache"
  exec 9>"$cache/lock"
  flock 9
  [[ -f $guest/disk.img ]] || make_guest
  flock -u 9
}

case ${1:-} in
  image)
    ensure_guest
    echo "$guest"
    ;;
  run)
    share=$(cd "$2" && pwd)
    ensure_guest
    overlay=$(mktemp -d)
    trap 'rm -rf "$overlay"' EXIT
    qemu-img create -q -f qcow2 -b "$guest/disk.img" -F raw "$overlay/disk.qcow2"
    rm -f "$share/job.rc"
    boot "$overlay/disk.qcow2" "$share"
    ;;
  *)
    echo "usage: $0 image | run SHARE" >&2
    exit 2
    ;;
esac
