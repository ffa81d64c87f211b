"""The installer's progress bar frame and slice and its two sets of button cells."""
import math

from canvas import Canvas, mix, scaled

FRAME_WIDTH, FRAME_HEIGHT = 306, 28
TRACK = (242, 242, 242)
SLICE_WIDTH, SLICE_HEIGHT = 3, 22
CELL_WIDTH, CELL_HEIGHT = 135, 36
PAGE = (255, 255, 255)  # the page colour around the buttons' rounded corners

# Rings of the sunken border from the outside in: (upper-left colour, lower-right colour).
_FRAME_RINGS = (((160, 160, 160), (255, 255, 255)),
                ((105, 105, 105), (227, 227, 227)),
                ((208, 208, 208), (250, 250, 250)))


def progress_frame(dpi=96):
    """The rings are whole pixels at every scale, as thick as the zoom rounds to, so they stay sharp."""
    zoom = dpi / 96
    width, height = scaled(FRAME_WIDTH, dpi), scaled(FRAME_HEIGHT, dpi)
    canvas = Canvas(width, height, 1, TRACK, zoom)
    line = int(zoom + 0.5)
    for ring, (upper_left, lower_right) in enumerate(_FRAME_RINGS):
        left, top, right, bottom = (v / zoom for v in (ring * line, ring * line, width - ring * line, height - ring * line))
        w = line / zoom
        canvas.rect(left, bottom - w, right, bottom, lower_right)
        canvas.rect(right - w, top, right, bottom, lower_right)
        canvas.rect(left, top, right - w, top + w, upper_left)
        canvas.rect(left, top, left + w, bottom - w, upper_left)
    return canvas.image()


def _slice_colour(row, height):
    """A pale top line, a lighter upper and a darker lower half, a dark bottom line."""
    if row == 0:
        return (176, 228, 160)
    if row == height - 1:
        return (38, 112, 44)
    if row < height // 2:
        return mix((136, 208, 118), (100, 188, 86), (row - 1) / (height // 2 - 2))
    return mix((72, 166, 64), (52, 138, 54), (row - height // 2) / (height // 2 - 2))


def progress_slice(dpi=96):
    """Every column is the same, so that slices side by side tile seamlessly; rows are final pixels."""
    width, height = scaled(SLICE_WIDTH, dpi), scaled(SLICE_HEIGHT, dpi)
    canvas = Canvas(width, height, 1, (0, 0, 0))
    for row in range(height):
        canvas.rect(0, row, width, row + 1, _slice_colour(row, height))
    return canvas.image()


class ButtonLook:
    """Colours of one button cell: outline, face from top to bottom, and the two bevel edges."""

    def __init__(self, outline, face_top, face_bottom, upper_left, lower_right):
        self.outline, self.face_top, self.face_bottom = outline, face_top, face_bottom
        self.upper_left, self.lower_right = upper_left, lower_right


GREY_LOOKS = (
    ButtonLook((118, 118, 118), (226, 226, 226), (196, 196, 196), (255, 255, 255), (150, 150, 150)),
    ButtonLook((118, 118, 118), (190, 190, 190), (212, 212, 212), (150, 150, 150), (236, 236, 236)),
    ButtonLook((128, 128, 128), (242, 242, 242), (214, 214, 214), (255, 255, 255), (164, 164, 164)),
)
GREEN_LOOKS = (
    ButtonLook((44, 110, 46), (166, 220, 146), (108, 184, 94), (218, 246, 208), (66, 140, 62)),
    ButtonLook((44, 110, 46), (128, 192, 112), (154, 212, 136), (72, 146, 66), (196, 238, 184)),
    ButtonLook((52, 122, 54), (186, 234, 166), (128, 202, 112), (230, 250, 222), (78, 154, 72)),
)

_RADIUS = 3.0


def _rounded(left, top, right, bottom, radius):
    """Outline of a rounded rectangle as a polygon."""
    points = []
    corners = ((right - radius, top + radius, -90), (right - radius, bottom - radius, 0),
               (left + radius, bottom - radius, 90), (left + radius, top + radius, 180))
    for cx, cy, start in corners:
        for k in range(7):
            angle = math.radians(start + 15 * k)
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def _draw_cell(canvas, x0, w, h, look):
    """A cell `w` x `h` at x0 (coordinates at 96 dots per inch); its face is shaded row by final row."""
    canvas.polygon(_rounded(x0, 0, x0 + w, h, _RADIUS), look.outline)
    canvas.polygon(_rounded(x0 + 1, 1, x0 + w - 1, h - 1, _RADIUS - 1), look.lower_right)
    canvas.polygon(_rounded(x0 + 1, 1, x0 + w - 2, h - 2, _RADIUS - 1), look.upper_left)
    z = canvas.zoom
    first, last = int(2 * z + 0.5), int((h - 2) * z + 0.5)
    for row in range(first, last):
        colour = mix(look.face_top, look.face_bottom, (row - first) / (last - first - 1))
        canvas.rect(x0 + 2, row / z, x0 + w - 2, (row + 1) / z, colour)


def button_cells(looks, dpi=96):
    """Three cells side by side, each as large as the programs make a button at `dpi`."""
    zoom = dpi / 96
    width, height = scaled(CELL_WIDTH, dpi), scaled(CELL_HEIGHT, dpi)
    canvas = Canvas(3 * width, height, 4, PAGE, zoom)
    for cell, look in enumerate(looks):
        _draw_cell(canvas, cell * width / zoom, width / zoom, height / zoom, look)
    return canvas.image()
