#pragma once

#include <string>

// The name of a publisher's picture made for `artDotsPerInch` (96, 144 or 192): "Art\side.bmp" is at 150 %
// "Art\side.scale-150.bmp" and at 200 % "Art\side.scale-200.bmp"; at 100 % the name itself.
std::wstring ScaledPictureFile(const std::wstring& path, int artDotsPerInch);
