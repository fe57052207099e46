#!/usr/bin/env python3
"""Writes the guest's first-stage root: an uncompressed newc cpio archive holding a static
busybox, the kernel modules that reach the root disk and the file share, and an init that
loads them, mounts the disk and hands over to its init.

Debian's kernel builds these drivers as modules and the image has no initramfs-tools run in
it, so the host assembles this from the unpacked packages: usage
initrd.py ROOT KERNEL_VERSION OUTPUT
"""
import os
import re
import sys

# The root disk (virtio block, ext4) and the share with the host (9p over virtio).
WANTED = ["virtio_pci", "virtio_blk", "crc32c_generic", "ext4", "9pnet_virtio", "9p"]

INIT = """#!/bin/busybox sh
/bin/busybox mkdir -p /proc /dev /root
/bin/busybox mount -t proc proc /proc
/bin/busybox mount -t devtmpfs dev /dev
for module in {modules}; do /bin/busybox insmod /modules/$module.ko || exit 1; done
/bin/busybox mount -t ext4 -o rw /dev/vda /root || exec /bin/busybox sh
/bin/busybox umount /proc
exec /bin/busybox switch_root /root /sbin/guest-init
"""


def module_files(tree):
    files = {}
    for folder, _, names in os.walk(tree):
        for name in names:
            if name.endswith(".ko"):
                files[name[:-3].replace("-", "_")] = os.path.join(folder, name)
    return files


def depends(path):
    with open(path, "rb") as module:
        found = re.search(rb"\0depends=([^\0]*)\0", module.read())
    names = found.group(1).decode() if found else ""
    return [name for name in names.split(",") if name]


def load_order(files):
    order = []

    def visit(name):
        if name in order:
            return
        for dependency in depends(files[name]):
            visit(dependency)
        order.append(name)

    for name in WANTED:
        visit(name)
    return order


def cpio_entry(name, mode, data=b""):
    fields = [0, mode, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(name) + 1, 0]
    header = b"070701" + b"".join(b"%08X" % field for field in fields)
    padded_name = header + name.encode() + b"\0"
    padded_name += b"\0" * (-len(padded_name) % 4)
    return padded_name + data + b"\0" * (-len(data) % 4)


def main(root, kernel, output):
    files = module_files(os.path.join(root, "usr/lib/modules", kernel, "kernel"))
    order = load_order(files)
    entries = [cpio_entry("bin", 0o40755), cpio_entry("modules", 0o40755)]
    with open(os.path.join(root, "usr/bin/busybox"), "rb") as busybox:
        entries.append(cpio_entry("bin/busybox", 0o100755, busybox.read()))
    init = INIT.format(modules=" ".join(order)).encode()
    entries.append(cpio_entry("init", 0o100755, init))
    for name in order:
        with open(files[name], "rb") as module:
            entries.append(cpio_entry(f"modules/{name}.ko", 0o100644, module.read()))
    entries.append(cpio_entry("TRAILER!!!", 0))
    with open(output, "wb") as archive:
        archive.write(b"".join(entries))


if __name__ == "__main__":
    main(*sys.argv[1:])
