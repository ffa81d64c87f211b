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


def main():
    installer = os.path.join(ROOT, "installer", "resources")
    write_bmp24(os.path.join(installer, "progress-frame.bmp"), control_art.progress_frame())
    write_bmp24(os.path.join(installer, "progress-slice.bmp"), control_art.progress_slice())
    write_bmp24(os.path.join(installer, "button-grey.bmp"), control_art.button_cells(control_art.GREY_LOOKS))
    write_bmp24(os.path.join(installer, "button-green.bmp"), control_art.button_cells(control_art.GREEN_LOOKS))
    write_bmp24(os.path.join(ROOT, "launcher", "resources", "background.bmp"), launcher_art.background())
    pictures = os.path.join(ROOT, "demo", "medium", "Pictures")
    for language in label_art.LANGUAGES:
        write_bmp24(os.path.join(pictures, language.file_name + ".bmp"), label_art.plain_label(language))
        write_bmp24(os.path.join(pictures, language.file_name + "_selected.bmp"), label_art.selected_label(language))
    write_bmp8(os.path.join(installer, "install.bmp"), side_art.install_art())
    write_bmp8(os.path.join(installer, "uninstall.bmp"), side_art.uninstall_art())
    write_ico(os.path.join(ROOT, "common", "resources", "program.ico"),
              [icon_art.program_icon(size) for size in icon_art.SIZES])


if __name__ == "__main__":
    main()
