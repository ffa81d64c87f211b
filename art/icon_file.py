"""Writes (r, g, b, a) pictures of several sizes as one Windows icon file.

The small sizes are 32-bit bitmaps with their transparency mask; 256 x 256 is stored as PNG, as
Windows expects at that size, which keeps the programs small.
"""
import os
import struct
import zlib


def _bitmap_entry(image):
    """BITMAPINFOHEADER of the doubled height, the bottom-up BGRA rows, then the 1-bit mask."""
    w, h = image.width, image.height
    colours = b"".join(bytes((b, g, r, a)) for y in reversed(range(h)) for r, g, b, a in image.row(y))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(h)):
        row = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(image.row(y)):
            if a == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    return header + colours + bytes(mask)


def _png_entry(image):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(v for pixel in image.row(y) for v in pixel) for y in range(image.height))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def write_ico(path, images):
    entries = [_png_entry(image) if image.width >= 256 else _bitmap_entry(image) for image in images]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for image, data in zip(images, entries):
        # A width or height of 256 is written as 0.
        directory += struct.pack("<BBBBHHII", image.width % 256, image.height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(directory + b"".join(entries))
