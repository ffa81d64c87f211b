"""The programs' icon: the brand's leaf on a rounded blue tile, drawn afresh at each of its sizes."""
import math

from canvas import Canvas, Image, mix
from launcher_art import BLUE, leaf

SIZES = (16, 32, 48, 256)
TILE_TOP = (58, 124, 212)
TILE_BOTTOM = BLUE
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def _rounded_square(size, radius, steps=12):
    """Outline of a square with quarter-circle corners, as a polygon."""
    points = []
    corners = ((size - radius, radius, -90), (size - radius, size - radius, 0),
               (radius, size - radius, 90), (radius, radius, 180))
    for cx, cy, start in corners:
        for k in range(steps + 1):
            angle = math.radians(start + 90 * k / steps)
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def program_icon(size):
    """An (r, g, b, a) image. The colours cover the whole square; the tile's shape is the opacity,
    so that its anti-aliased edge blends into whatever the icon is shown on."""
    scale = 4 if size > 64 else 8
    picture = Canvas(size, size, scale, BLACK)
    picture.shade(lambda x, y: mix(TILE_TOP, TILE_BOTTOM, y / size))
    leaf(picture, 0.16 * size, 0.14 * size, 0.7 * size)
    shape = Canvas(size, size, scale, BLACK)
    shape.polygon(_rounded_square(size, 0.22 * size), WHITE)
    pixels = [colour + (opacity,) for colour, (opacity, _, _) in zip(picture.image().pixels, shape.image().pixels)]
    return Image(size, size, pixels)
