#!/usr/bin/env python3
"""Packs PNG images into one Windows .ico file (PNG-compressed entries).

Usage: make-ico.py OUT.ico IMAGE.png [IMAGE.png ...]

Only the standard library is used, so the build needs nothing beyond Python 3.
Time chunks are dropped from each PNG so the same pictures always give the same bytes.
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
VOLATILE_CHUNKS = {b"tIME"}


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(PNG_SIGNATURE):
        sys.exit(f"make-ico: {path} is not a PNG file")
    chunks = []
    pos = len(PNG_SIGNATURE)
    while pos < len(data):
        if pos + 8 > len(data):
            sys.exit(f"make-ico: {path} is truncated")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        end = pos + 12 + length
        if end > len(data):
            sys.exit(f"make-ico: {path} is truncated")
        chunks.append((kind, data[pos:end]))
        pos = end
    if not chunks or chunks[0][0] != b"IHDR":
        sys.exit(f"make-ico: {path} has no IHDR chunk")
    width, height = struct.unpack(">II", chunks[0][1][8:16])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"make-ico: {path} is {width}x{height}; icon entries must be 1 to 256 px")
    body = PNG_SIGNATURE + b"".join(raw for kind, raw in chunks if kind not in VOLATILE_CHUNKS)
    return width, height, body


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: make-ico.py OUT.ico IMAGE.png [IMAGE.png ...]")
    out, paths = argv[1], argv[2:]
    images = sorted((read_png(p) for p in paths), key=lambda image: (image[0], image[1]))

    header = struct.pack("<HHH", 0, 1, len(images))  # reserved, type 1 = icon, count
    offset = len(header) + 16 * len(images)
    entries, blobs = [], []
    for width, height, body in images:
        # 256 px is written as 0; colour count 0, planes 1, 32 bits per pixel
        entries.append(struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                   len(body), offset))
        blobs.append(body)
        offset += len(body)

    with open(out, "wb") as f:
        f.write(header + b"".join(entries) + b"".join(blobs))


if __name__ == "__main__":
    main(sys.argv)
