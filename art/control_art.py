"""The installer's progress bar frame and slice and its two sets of button cells."""
import math

from canvas import Canvas, mix

FRAME_WIDTH, FRAME_HEIGHT = 306, 28
TRACK = (242, 242, 242)
SLICE_WIDTH, SLICE_HEIGHT = 3, 22
CELL_WIDTH, CELL_HEIGHT = 135, 36
PAGE = (255, 255, 255)  # the page colour around the buttons' rounded corners

# Rings of the sunken border from the outside in: (upper-left colour, lower-right colour).
_FRAME_RINGS = (((160, 160, 160), (255, 255, 255)),
                ((105, 105, 105), (227, 227, 227)),
                ((208, 208, 208), (250, 250, 250)))


def progress_frame():
    canvas = Canvas(FRAME_WIDTH, FRAME_HEIGHT, 1, TRACK)
    for ring, (upper_left, lower_right) in enumerate(_FRAME_RINGS):
        left, top, right, bottom = ring, ring, FRAME_WIDTH - ring, FRAME_HEIGHT - ring
        canvas.rect(left, bottom - 1, right, bottom, lower_right)
        canvas.rect(right - 1, top, right, bottom, lower_right)
        canvas.rect(left, top, right - 1, top + 1, upper_left)
        canvas.rect(left, top, left + 1, bottom - 1, upper_left)
    return canvas.image()


def _slice_colour(row):
    """A pale top line, a lighter upper and a darker lower half, a dark bottom line."""
    if row == 0:
        return (176, 228, 160)
    if row == SLICE_HEIGHT - 1:
        return (38, 112, 44)
    if row < SLICE_HEIGHT // 2:
        return mix((136, 208, 118), (100, 188, 86), (row - 1) / (SLICE_HEIGHT // 2 - 2))
    return mix((72, 166, 64), (52, 138, 54), (row - SLICE_HEIGHT // 2) / (SLICE_HEIGHT // 2 - 2))


def progress_slice():
    """Every column is the same, so that slices side by side tile seamlessly."""
    canvas = Canvas(SLICE_WIDTH, SLICE_HEIGHT, 1, (0, 0, 0))
    for row in range(SLICE_HEIGHT):
        canvas.rect(0, row, SLICE_WIDTH, row + 1, _slice_colour(row))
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


def _draw_cell(canvas, x0, look):
    w, h = CELL_WIDTH, CELL_HEIGHT
    canvas.polygon(_rounded(x0, 0, x0 + w, h, _RADIUS), look.outline)
    canvas.polygon(_rounded(x0 + 1, 1, x0 + w - 1, h - 1, _RADIUS - 1), look.lower_right)
    canvas.polygon(_rounded(x0 + 1, 1, x0 + w - 2, h - 2, _RADIUS - 1), look.upper_left)
    for row in range(2, h - 2):
        colour = mix(look.face_top, look.face_bottom, (row - 2) / (h - 5))
        canvas.rect(x0 + 2, row, x0 + w - 2, row + 1, colour)


def button_cells(looks):
    canvas = Canvas(3 * CELL_WIDTH, CELL_HEIGHT, 4, PAGE)
    for cell, look in enumerate(looks):
        _draw_cell(canvas, cell * CELL_WIDTH, look)
    return canvas.image()
