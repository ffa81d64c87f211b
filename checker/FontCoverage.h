#pragma once

#include <windows.h>

#include <string>

// The characters of `text`, each once, that the font selected into `dc` has no glyph for, nor any
// font the system links to it for other scripts (the FontLink\SystemLink fonts of its face): the
// system draws each of them as a box.
std::wstring CharactersWithoutGlyph(HDC dc, const std::wstring& text);
