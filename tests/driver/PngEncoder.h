#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace leaftest {

// Encodes 8-bit RGB pixels (rows top to bottom, 3 bytes a pixel) as the bytes of a PNG file;
// empty when `rgb` does not hold width x height pixels.
// The image data is deflate-compressed with stored blocks only: valid for every reader, and
// no compression library is needed.
std::string EncodePng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb);

}  // namespace leaftest
