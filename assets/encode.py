#!/usr/bin/env python3
"""Writes the two formats ImageMagick will not write exactly as the windows want them:
8-bit palette BMPs (it picks fewer bits for few colours) and 32-bit ICOs.

  encode.py bmp8 in.png out.bmp
  encode.py ico32 in.png out.ico
"""

import struct
import subprocess
import sys


def rgba(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                          check=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True,
                          check=True).stdout
    return width, height, data


def bitmap_info(width, height, bits, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 2835, 2835, colours, 0)


def bmp8(source, target):
    width, height, data = rgba(source)
    pixels = [tuple(data[i:i + 3]) for i in range(0, len(data), 4)]
    palette = sorted(set(pixels))
    if len(palette) > 256:
        sys.exit("%s has more than 256 colours" % source)
    index = {colour: i for i, colour in enumerate(palette)}
    stride = (width + 3) & ~3
    rows = b"".join(bytes(index[pixels[y * width + x]] for x in range(width)).ljust(stride, b"\0")
                    for y in reversed(range(height)))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette).ljust(256 * 4, b"\0")
    offset = 14 + 40 + len(table)
    with open(target, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset))
        out.write(bitmap_info(width, height, 8, 256) + table + rows)


def ico32(source, target):
    width, height, data = rgba(source)
    xor = b"".join(bytes((data[i + 2], data[i + 1], data[i], data[i + 3]))
                   for y in reversed(range(height))
                   for i in range(y * width * 4, (y + 1) * width * 4, 4))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytes(mask_stride * height)  # the alpha channel decides; the mask stays clear
    image = bitmap_info(width, height * 2, 32) + xor + mask
    with open(target, "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, 1))
        out.write(struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image),
                              6 + 16))
        out.write(image)


if __name__ == "__main__":
    {"bmp8": bmp8, "ico32": ico32}[sys.argv[1]](sys.argv[2], sys.argv[3])
