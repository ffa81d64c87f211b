"""The launcher's background picture (460 x 345 at 96 dots per inch) with its bands, brand mark and heading band."""
import math

from canvas import Canvas, mix, scaled
from glyphs import BRAND_FONT

WIDTH, HEIGHT = 460, 345
BLUE = (28, 84, 170)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SHADOW = ((150, 150, 150), (184, 184, 184), (212, 212, 212), (233, 233, 233), (247, 247, 247))
HEADING_BAND = (236, 236, 236)
MARKER = (158, 22, 32)
STIPPLE_TOP = (224, 228, 234)      # the stipple's dots grow a little darker towards the bottom band
STIPPLE_BOTTOM = (192, 200, 214)
BRAND_INK = (26, 42, 76)
LEAF_LIGHT = (126, 200, 90)
LEAF_DARK = (46, 132, 54)
LEAF_RIB = (214, 240, 196)


def _blue_to_black(canvas, top, bottom):
    """One colour per final column, so that the gradient is as fine as the display."""
    z = canvas.zoom
    for x in range(canvas.width):
        canvas.rect(x / z, top, (x + 1) / z, bottom, mix(BLUE, BLACK, (x / (canvas.width - 1)) ** 0.85))


def leaf(canvas, left, top, size):
    """A leaf pointing to the upper right: two halves in two greens, a pale midrib and a short stem."""
    base = (left + 0.2 * size, top + 0.8 * size)
    tip = (left + size, top)
    ax, ay = tip[0] - base[0], tip[1] - base[1]
    length = math.hypot(ax, ay)
    nx, ny = ay / length, -ax / length
    steps = 32

    def point(t, offset):
        bend = 0.07 * length * math.sin(math.pi * t)
        return base[0] + ax * t + nx * (offset + bend), base[1] + ay * t + ny * (offset + bend)
    rib = [point(k / steps, 0.0) for k in range(steps + 1)]
    for sign, colour in ((1, LEAF_LIGHT), (-1, LEAF_DARK)):
        edge = [point(k / steps, sign * 0.3 * length * math.sin(math.pi * k / steps) ** 0.75 * (1 - 0.3 * k / steps))
                for k in range(steps + 1)]
        canvas.polygon(edge + rib[::-1], colour)
    for (x0, y0), (x1, y1) in zip(rib[2:-6], rib[3:-5]):
        canvas.line(x0, y0, x1, y1, 0.7, LEAF_RIB)
    canvas.line(base[0], base[1], left, top + size, 1.1, LEAF_DARK)


def background(dpi=96):
    canvas = Canvas(scaled(WIDTH, dpi), scaled(HEIGHT, dpi), 4, WHITE, dpi / 96)
    _blue_to_black(canvas, 0, 20)
    for row, grey in enumerate(SHADOW):
        canvas.rect(0, 20 + row, WIDTH, 21 + row, grey)
    leaf(canvas, 33, 47, 14)
    BRAND_FONT.draw(canvas, 50, 47, "Leafset", BRAND_INK)
    canvas.rect(25, 83, 435, 103, HEADING_BAND)
    canvas.rect(34, 85, 38, 101, MARKER)
    # The stipple's dots are final pixels: one pixel in four, at every scale.
    first, last = scaled(279, dpi), scaled(335, dpi)
    for y in range(first, last, 2):
        ink = mix(STIPPLE_TOP, STIPPLE_BOTTOM, (y - first) / (scaled(334, dpi) - first))
        for x in range(y // 2 % 2, canvas.width, 2):
            canvas.pixel(x, y, ink)
    _blue_to_black(canvas, 335, canvas.height / canvas.zoom)
    return canvas.image()
