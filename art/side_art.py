"""The installer's side pictures (200 x 400 at 96 dots per inch): cubes assembling into a block, and flying apart."""
import math

from canvas import Canvas, mix, scaled
from cubes import IDENTITY, CubeColours, draw_cube, draw_outline, project, rotation

WIDTH, HEIGHT = 200, 400
PITCH = 24.0          # distance between neighbouring cubes of the block
EDGE = 22.0           # edge of one cube; the rest of the pitch is the gap between cubes
BLOCK = 3             # cubes along each side of the block
ORIGIN = (100.0, 226.0)  # screen point of the block's top back corner

TOP_BLUE = (30, 78, 158)
BOTTOM_BLUE = (6, 20, 52)
GLOW = (96, 150, 220)
SHADOW = (2, 8, 24)
SEAM = (16, 34, 70)     # the dark seams between the block's cubes
PALE = CubeColours((44, 78, 140), (246, 250, 255))
LEAF = CubeColours((22, 86, 44), (186, 236, 160))
_GOLDEN = (math.sqrt(5) - 1) / 2


def _background(canvas):
    """A vertical gradient with a soft light behind the block and its shadow on the floor."""
    gx, gy = ORIGIN[0], ORIGIN[1] + 40
    sx, sy = ORIGIN[0], ORIGIN[1] + BLOCK * PITCH * 1.5 + 8

    def colour_at(x, y):
        base = mix(TOP_BLUE, BOTTOM_BLUE, (y / HEIGHT) ** 0.9)
        glow = ((x - gx) / 120) ** 2 + ((y - gy) / 150) ** 2
        base = mix(base, GLOW, 0.38 * math.exp(-glow * 1.6))
        shadow = ((x - sx) / 80) ** 2 + ((y - sy) / 40) ** 2
        return mix(base, SHADOW, 0.75 * math.exp(-shadow * 2.2))
    canvas.shade(colour_at)


def _canvas(dpi):
    return Canvas(scaled(WIDTH, dpi), scaled(HEIGHT, dpi), 4, BOTTOM_BLUE, dpi / 96)


def _slot_centre(i, j, k):
    """Screen centre of the block cube at column i (to the lower right), row j (lower left), layer k."""
    x, y = project((i + 0.5) * PITCH, (k + 0.5 - BLOCK) * PITCH, (j + 0.5) * PITCH)
    return ORIGIN[0] + x, ORIGIN[1] + y


def _block(canvas, present, accents):
    """The block's cubes, back to front, over dark seams; faces a neighbour touches are left out."""
    present = set(present)
    slots = sorted(present, key=lambda s: (s[0] + s[1] + s[2], s[2]))
    for i, j, k in slots:
        covered = [face for face, neighbour in (((0, 1), (i + 1, j, k)), ((2, 1), (i, j + 1, k)), ((1, 1), (i, j, k + 1)))
                   if neighbour in present]
        cx, cy = _slot_centre(i, j, k)
        draw_outline(canvas, cx, cy, PITCH, SEAM)
        draw_cube(canvas, cx, cy, EDGE, IDENTITY, LEAF if (i, j, k) in accents else PALE, covered=covered)


def _turn(amount, phase):
    return rotation(amount * (0.9 + phase), amount * (1.7 - phase), amount * (0.6 + 0.8 * phase))


def _all_slots():
    return [(i, j, k) for i in range(BLOCK) for j in range(BLOCK) for k in range(BLOCK)]


def install_art(dpi=96):
    canvas = _canvas(dpi)
    _background(canvas)
    missing = {(2, 0, 2), (2, 1, 2)}
    accents = {(0, 0, 2), (2, 0, 1), (0, 2, 0)}
    _block(canvas, [s for s in _all_slots() if s not in missing], accents)
    # The stream: a curve from the upper left, round to the right and down onto the open corner.
    target = _slot_centre(2, 0, 2)
    target = (target[0], target[1] - 38)
    path = ((34.0, 12.0), (200.0, 30.0), (150.0, 140.0), target)
    count = 13
    sizes = [EDGE * (0.28 + 0.72 * (n / (count - 1)) ** 1.3) for n in range(count)]
    # Cubes keep gaps in proportion to their size, measured along the curve.
    gaps = [0.0] + [sizes[n - 1] + sizes[n] + 8 for n in range(1, count)]
    placed = _along(path, [sum(gaps[:n + 1]) / sum(gaps) for n in range(count)])
    for n, ((x, y), size) in enumerate(zip(placed, sizes)):
        t = n / (count - 1)
        phase = (n * _GOLDEN) % 1.0
        colours = LEAF if n in (4, 9, count - 1) else PALE
        draw_cube(canvas, x, y, size, _turn(2.4 * (1 - t) ** 1.4, phase), colours, min(1.0, 0.25 + 1.1 * t))
    return canvas.image()


def uninstall_art(dpi=96):
    canvas = _canvas(dpi)
    _background(canvas)
    missing = {(i, j, 2) for i in range(BLOCK) for j in range(BLOCK) if i + j >= 1} | {(2, 2, 1), (1, 2, 1), (2, 1, 1)}
    accents = {(0, 0, 2), (2, 0, 1)}
    _block(canvas, [s for s in _all_slots() if s not in missing], accents)
    # Cubes leave the block's top along a fan of rays, turning, shrinking and fading as they go.
    sx, sy = _slot_centre(1, 1, 2)
    rays = (-45, -27, -9, 9, 27, 45)
    drawn = []
    for r, angle in enumerate(rays):
        heading = math.radians(angle)
        for s in range(3):
            t = (s + 0.5 * (r % 2) + 0.5) / 3.5
            reach = 44 + 250 * t
            x, y = sx + 0.8 * reach * math.sin(heading), sy - 20 - reach * math.cos(heading)
            size = EDGE * (0.95 - 0.62 * t)
            if y < size or abs(x - WIDTH / 2) > WIDTH / 2 - size:
                continue
            phase = ((r * 4 + s) * _GOLDEN) % 1.0
            drawn.append((t, x, y, size, _turn(0.4 + 2.4 * t, phase),
                          LEAF if (r * 3 + s) % 5 == 2 else PALE, 1.0 - 0.72 * t))
    for t, x, y, size, turn, colours, alpha in sorted(drawn, key=lambda d: -d[0]):
        draw_cube(canvas, x, y, size, turn, colours, alpha)
    return canvas.image()


def _along(path, fractions):
    """Points at the given fractions of the length of a cubic Bezier curve."""
    samples = [_bezier(path, k / 1000) for k in range(1001)]
    lengths = [0.0]
    for (x0, y0), (x1, y1) in zip(samples, samples[1:]):
        lengths.append(lengths[-1] + math.hypot(x1 - x0, y1 - y0))
    points, k = [], 0
    for f in fractions:
        wanted = f * lengths[-1]
        while k < 1000 and lengths[k + 1] < wanted:
            k += 1
        if k == 1000:
            points.append(samples[-1])
            continue
        share = (wanted - lengths[k]) / max(lengths[k + 1] - lengths[k], 1e-9)
        points.append((samples[k][0] + (samples[k + 1][0] - samples[k][0]) * share,
                       samples[k][1] + (samples[k + 1][1] - samples[k][1]) * share))
    return points


def _bezier(points, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = points
    a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
    return a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3
