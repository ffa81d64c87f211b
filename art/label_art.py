"""The launcher's language label pictures (200 x 20): each language's own name, plain and selected."""
from canvas import Canvas, mix
from glyphs import KANJI_FONT, LABEL_FONT

WIDTH, HEIGHT = 200, 20
TEXT_LEFT = 16
PLAIN_BACKGROUND = (255, 255, 255)
PLAIN_INK = (34, 34, 34)
SELECTED_TOP = (46, 108, 196)
SELECTED_BOTTOM = (24, 70, 150)
SELECTED_INK = (255, 255, 255)


class Language:
    """A label's file name (without extension), the name it shows, its font and the top of its text."""

    def __init__(self, file_name, name, font, text_top):
        self.file_name, self.name, self.font, self.text_top = file_name, name, font, text_top


# The Latin capitals take rows 5-13 and the kanji rows 3-16, both centred in the 20 rows.
LANGUAGES = (Language("english", "English", LABEL_FONT, 4),
             Language("german", "Deutsch", LABEL_FONT, 4),
             Language("japanese", "日本語", KANJI_FONT, 3))


def plain_label(language):
    canvas = Canvas(WIDTH, HEIGHT, 1, PLAIN_BACKGROUND)
    language.font.draw(canvas, TEXT_LEFT, language.text_top, language.name, PLAIN_INK)
    return canvas.image()


def selected_label(language):
    """White text on a blue bar, with a small arrow in front of the text."""
    canvas = Canvas(WIDTH, HEIGHT, 4, PLAIN_BACKGROUND)
    for row in range(HEIGHT):
        canvas.rect(0, row, WIDTH, row + 1, mix(SELECTED_TOP, SELECTED_BOTTOM, row / (HEIGHT - 1)))
    canvas.polygon([(6, 6), (10, 10), (6, 14)], SELECTED_INK)
    language.font.draw(canvas, TEXT_LEFT, language.text_top, language.name, SELECTED_INK)
    return canvas.image()
