#!/usr/bin/env python3
"""Draws every bitmap of the installer, the launcher and the demonstration medium, and the programs' icon.

Run from anywhere with Python 3 (standard library only):  python3 art/make_art.py
It overwrites the BMP and ICO files in place and writes the same bytes on every run.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bitmap_file import write_bmp8, write_bmp24  # noqa: E402
from icon_file import write_ico  # noqa: E402
import control_art  # noqa: E402
import icon_art  # noqa: E402
import label_art  # noqa: E402
import launcher_art  # noqa: E402
import side_art  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# The programs' pictures are drawn for 100 %, 150 % and 200 %: name.bmp, name-150.bmp, name-200.bmp.
SCALES = ((96, ""), (144, "-150"), (192, "-200"))


def main():
    installer = os.path.join(ROOT, "installer", "resources")
    for dpi, suffix in SCALES:
        def path(folder, name):
            return os.path.join(folder, name + suffix + ".bmp")
        write_bmp24(path(installer, "progress-frame"), control_art.progress_frame(dpi))
        write_bmp24(path(installer, "progress-slice"), control_art.progress_slice(dpi))
        write_bmp24(path(installer, "button-grey"), control_art.button_cells(control_art.GREY_LOOKS, dpi))
        write_bmp24(path(installer, "button-green"), control_art.button_cells(control_art.GREEN_LOOKS, dpi))
        write_bmp24(path(os.path.join(ROOT, "launcher", "resources"), "background"), launcher_art.background(dpi))
        write_bmp8(path(installer, "install"), side_art.install_art(dpi))
        write_bmp8(path(installer, "uninstall"), side_art.uninstall_art(dpi))
    pictures = os.path.join(ROOT, "demo", "medium", "Pictures")
    for language in label_art.LANGUAGES:
        write_bmp24(os.path.join(pictures, language.file_name + ".bmp"), label_art.plain_label(language))
        write_bmp24(os.path.join(pictures, language.file_name + "_selected.bmp"), label_art.selected_label(language))
    write_ico(os.path.join(ROOT, "common", "resources", "program.ico"),
              [icon_art.program_icon(size) for size in icon_art.SIZES])


if __name__ == "__main__":
    main()
