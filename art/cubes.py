"""Small cubes seen from above in isometric projection, lit from the upper left."""
import math

from canvas import mix

_COS30 = math.cos(math.pi / 6)
_LIGHT = (0.3, 1.0, 0.55)  # world x to the lower right, y up, z to the lower left
_LIGHT_LENGTH = math.sqrt(sum(v * v for v in _LIGHT))
_VIEW = (1.0, 1.0, 1.0)


class CubeColours:
    """A cube's colour from its unlit to its fully lit side."""

    def __init__(self, dark, light):
        self.dark, self.light = dark, light

    def at(self, brightness):
        return mix(self.dark, self.light, brightness)


def project(x, y, z):
    """Screen offset of a world point, one world unit being one pixel along a cube edge."""
    return (x - z) * _COS30, (x + z) * 0.5 - y


def rotation(ax, ay, az):
    """Rotation matrix (rows) turning by the given angles about the x, then y, then z axis."""
    cx, sx, cy, sy, cz, sz = math.cos(ax), math.sin(ax), math.cos(ay), math.sin(ay), math.cos(az), math.sin(az)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return _multiply(rz, _multiply(ry, rx))


IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1))


def _multiply(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def _apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def draw_cube(canvas, cx, cy, edge, turn, colours, alpha=1.0, covered=()):
    """Draws the faces of a cube centred on screen point (cx, cy) that face the viewer.

    `covered` names faces, as (axis, sign) of the unturned cube, that a neighbour hides.
    """
    half = edge / 2
    for axis in range(3):
        for sign in (-1, 1):
            if (axis, sign) in covered:
                continue
            normal = _apply(turn, tuple(sign if k == axis else 0 for k in range(3)))
            if sum(n * v for n, v in zip(normal, _VIEW)) <= 1e-9:
                continue
            u, w = [k for k in range(3) if k != axis]
            corners = []
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                local = [0.0, 0.0, 0.0]
                local[axis], local[u], local[w] = sign * half, a * half, b * half
                px, py = project(*_apply(turn, local))
                corners.append((cx + px, cy + py))
            lit = max(0.0, sum(n * l for n, l in zip(normal, _LIGHT)) / _LIGHT_LENGTH)
            canvas.polygon(corners, colours.at(0.2 + 0.8 * lit), alpha)


def draw_outline(canvas, cx, cy, edge, colour):
    """Fills the outline of an unturned cube: the hexagon it covers on screen."""
    half = edge / 2
    corners = [(1, 1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1), (-1, 1, 1), (-1, 1, -1)]
    canvas.polygon([(cx + px, cy + py) for px, py in (project(x * half, y * half, z * half) for x, y, z in corners)],
                   colour)
