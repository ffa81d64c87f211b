"""Bitmap fonts drawn pixel by pixel: '#' is full ink, '+' half ink, '.' none."""

_INK = {"#": 1.0, "+": 0.5, ".": 0.0}


class PixelFont:
    def __init__(self, glyphs, spacing):
        self.glyphs = glyphs
        self.spacing = spacing
        self.height = len(next(iter(glyphs.values())))
        for char, rows in glyphs.items():
            assert len(rows) == self.height and len(set(map(len, rows))) == 1, char

    def draw(self, canvas, left, top, text, colour):
        """Draws text with the top of its glyph cells at row `top`."""
        x = left
        for char in text:
            rows = self.glyphs[char]
            for dy, row in enumerate(rows):
                for dx, mark in enumerate(row):
                    if _INK[mark]:
                        canvas.dot(x + dx, top + dy, colour, _INK[mark])
            x += len(rows[0]) + self.spacing
