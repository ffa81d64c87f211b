#pragma once

#include <string>

#include "tests/driver/Image.h"

// The pixels of one of the installer's bitmaps as its BMP file in installer/resources holds them.
leaftest::CImage LoadArt(const std::wstring& fileName);

// A part of an image: the rectangle [left, right) x [top, bottom).
leaftest::CImage Crop(const leaftest::CImage& image, const RECT& area);

// How many pixels of `actual` at (left, top) differ from `expected`.
int CountDifferences(const leaftest::CImage& actual, int left, int top, const leaftest::CImage& expected);
