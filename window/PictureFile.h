#pragma once

#include <string>

#include "window/GdiObject.h"

// The BMP file at `path` as the programs load their pictures from a medium (rows stored bottom-up or
// top-down); empty when it does not load or is not exactly `width` x `height` pixels, so that the
// caller keeps its built-in picture.
CBitmap LoadPictureFile(const std::wstring& path, int width, int height);

// The same at whatever size the file has.
CBitmap LoadPictureFile(const std::wstring& path);
