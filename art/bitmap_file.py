"""Writes pictures as uncompressed Windows bitmaps (BITMAPINFOHEADER, bottom-up rows padded to 4 bytes)."""
import os
import struct


def _write(path, width, height, bits, palette, rows_top_down):
    stride = (width * bits // 8 + 3) & ~3
    data = b"".join(row + bytes(stride - len(row)) for row in reversed(rows_top_down))
    offset = 14 + 40 + len(palette) * 4
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data),
                              2835, 2835, len(palette), len(palette))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(file_header + info_header + table + data)


def write_bmp24(path, image):
    rows = []
    for y in range(image.height):
        row = bytearray()
        for r, g, b in image.row(y):
            row += bytes((b, g, r))
        rows.append(bytes(row))
    _write(path, image.width, image.height, 24, [], rows)


def write_bmp8(path, image):
    palette, index_of = _median_cut(image.pixels, 256)
    rows = [bytes(index_of[c] for c in image.row(y)) for y in range(image.height)]
    _write(path, image.width, image.height, 8, palette, rows)


def _median_cut(pixels, size):
    """Returns a palette of at most `size` colours and the palette index of every colour in `pixels`.

    The box with the largest pixel count times channel range is split at the weighted median of
    that channel until there are `size` boxes, so large smooth areas get the finest steps.
    """
    counts = {}
    for c in pixels:
        counts[c] = counts.get(c, 0) + 1
    boxes = [_box(sorted(counts.items()))]
    while len(boxes) < size:
        best = max(range(len(boxes)), key=lambda i: boxes[i][0])
        score, channel, items = boxes[best]
        if score == 0:
            break
        items = sorted(items, key=lambda item: (item[0][channel], item[0]))
        total = sum(n for _, n in items)
        running, cut = 0, len(items) - 1
        for j, (_, n) in enumerate(items):
            running += n
            if running * 2 >= total:
                cut = min(j + 1, len(items) - 1)
                break
        boxes[best:best + 1] = [_box(items[:cut]), _box(items[cut:])]
    palette, index_of = [], {}
    for _, _, items in boxes:
        total = sum(n for _, n in items)
        mean = tuple(round(sum(c[k] * n for c, n in items) / total) for k in range(3))
        for c, _ in items:
            index_of[c] = len(palette)
        palette.append(mean)
    return palette, index_of


def _box(items):
    """(score, widest channel, items) of a box of (colour, count) items."""
    weight = sum(n for _, n in items)
    spreads = [max(c[k] for c, _ in items) - min(c[k] for c, _ in items) for k in range(3)]
    channel = max(range(3), key=lambda k: spreads[k])
    return spreads[channel] * weight, channel, items
