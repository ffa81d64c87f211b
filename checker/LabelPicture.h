#pragma once

#include <string>

// The bytes of a 24-bit BMP file of 200 x 20 pixels that shows `text` in the system's dialog font,
// as the launcher's list shows a language: dark on white, or white on blue when `selected`. The
// system's own text drawing finds a font for every script it has fonts for.
std::string LabelPictureFile(const std::wstring& text, bool selected);

// Why the label pictures LabelPictureFile draws of `text` on this system would not show it whole,
// in words that follow the quoted text in a finding: it is wider than the label, which cuts it off with
// an ellipsis, or it holds characters that no font the label is drawn with has, which show as
// boxes. Empty when both pictures show it whole.
std::wstring LabelTextProblem(const std::wstring& text);
