"""A picture drawn at several samples per pixel and reduced by averaging, for smooth edges."""
import math


class Image:
    """Final pixels: `width` x `height` (r, g, b) tuples of 0..255, top row first."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def row(self, y):
        return self.pixels[y * self.width:(y + 1) * self.width]


class Canvas:
    """`width` x `height` final pixels, each holding `scale` x `scale` samples.

    Coordinates are floats in pixels of 96 dots per inch: `zoom` final pixels each (1.5 at 150 %),
    so that a picture for a scaled display is drawn at its own resolution from the same shapes.
    Each sample is taken at its centre, so shapes whose edges lie on whole pixels stay crisp.
    """

    def __init__(self, width, height, scale, colour, zoom=1):
        self.width, self.height, self.scale, self.zoom = width, height, scale, zoom
        self.units = scale * zoom  # samples per coordinate unit
        self.cols, self.rows = width * scale, height * scale
        count = self.cols * self.rows
        self.r = [float(colour[0])] * count
        self.g = [float(colour[1])] * count
        self.b = [float(colour[2])] * count

    def shade(self, colour_at):
        """Sets every sample to colour_at(x, y) of its centre."""
        s = self.units
        for j in range(self.rows):
            y = (j + 0.5) / s
            base = j * self.cols
            for i in range(self.cols):
                self.r[base + i], self.g[base + i], self.b[base + i] = colour_at((i + 0.5) / s, y)

    def rect(self, left, top, right, bottom, colour):
        self.polygon([(left, top), (right, top), (right, bottom), (left, bottom)], colour)

    def polygon(self, points, colour, alpha=1.0):
        """Fills a polygon (even-odd rule) with a colour at the given opacity."""
        s = self.units
        ys = [p[1] for p in points]
        first = max(0, math.floor(min(ys) * s - 0.5))
        last = min(self.rows - 1, math.ceil(max(ys) * s + 0.5))
        edges = list(zip(points, points[1:] + points[:1]))
        for j in range(first, last + 1):
            y = (j + 0.5) / s
            crossings = []
            for (x0, y0), (x1, y1) in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                start = max(0, math.ceil(a * s - 0.5))
                stop = min(self.cols, math.ceil(b * s - 0.5))
                if start < stop:
                    self._blend(j * self.cols + start, j * self.cols + stop, colour, alpha)

    def line(self, x0, y0, x1, y1, width, colour):
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)

    def dot(self, x, y, colour, alpha=1.0):
        """Fills the whole pixel (x, y)."""
        self.polygon([(x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1)], colour, alpha)

    def pixel(self, x, y, colour):
        """Fills the final pixel (x, y), whatever the zoom."""
        z = self.zoom
        self.rect(x / z, y / z, (x + 1) / z, (y + 1) / z, colour)

    def _blend(self, start, stop, colour, alpha):
        r, g, b = colour
        if alpha >= 1.0:
            n = stop - start
            self.r[start:stop] = [float(r)] * n
            self.g[start:stop] = [float(g)] * n
            self.b[start:stop] = [float(b)] * n
            return
        keep = 1.0 - alpha
        for k in range(start, stop):
            self.r[k] = self.r[k] * keep + r * alpha
            self.g[k] = self.g[k] * keep + g * alpha
            self.b[k] = self.b[k] * keep + b * alpha

    def image(self):
        s = self.scale
        area = s * s
        pixels = []
        for y in range(self.height):
            for x in range(self.width):
                tr = tg = tb = 0.0
                for j in range(y * s, y * s + s):
                    base = j * self.cols + x * s
                    tr += sum(self.r[base:base + s])
                    tg += sum(self.g[base:base + s])
                    tb += sum(self.b[base:base + s])
                pixels.append((_byte(tr / area), _byte(tg / area), _byte(tb / area)))
        return Image(self.width, self.height, pixels)


def scaled(value, dpi):
    """`value` pixels of 96 dots per inch at `dpi`, rounded as the programs' MulDiv rounds them."""
    return (2 * value * dpi + 96) // 192


def _byte(value):
    return max(0, min(255, int(value + 0.5)))


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))
