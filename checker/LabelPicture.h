#pragma once

#include <string>

// The bytes of a 24-bit BMP file of 200 x 20 pixels that shows `text` in the system's dialog font,
// as the launcher's list shows a language: dark on white, or white on blue when `selected`. The
// system's own text drawing finds a font for every script it has fonts for.
std::string LabelPictureFile(const std::wstring& text, bool selected);
