/*
 * Builds a PNG in memory from plain RGB rows. EncodePng puts a filter byte before each row, wraps
 * the rows by StoredZlib and frames header, data and end mark by AppendChunk. Two checksums are
 * involved: Adler-32 closes the zlib stream over the uncompressed rows, while CRC-32 closes each
 * chunk over its type and data.
 */
#include "tests/driver/PngEncoder.h"

#include <array>

namespace leaftest {

namespace {

// The length field of a stored deflate block has 16 bits, so longer data must be split.
const size_t kMaxStoredBlock = 65535;

// Each entry is the CRC remainder of one byte value after eight shifts, lowest bit first; with it
// Crc32 handles a whole byte per step.
std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The CRC-32 of PNG chunks, of bytes[begin...].
uint32_t Crc32(const std::string& bytes, size_t begin)
{
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = begin; i < bytes.size(); ++i)
        crc = table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Both sums stay below 65521, so each fits in 16 bits of the result. The single byte 1 gives a = 2
// and b = 2, hence 0x00020002.
uint32_t Adler32(const std::vector<uint8_t>& bytes)
{
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void AppendBigEndian(std::string& out, uint32_t value)
{
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

void AppendChunk(std::string& out, const char* type, const std::string& data)
{
    AppendBigEndian(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, so that the CRC starts at the type.
    size_t typeStart = out.size();
    out += type;
    out += data;
    // The CRC covers the type and the data, not the length.
    AppendBigEndian(out, Crc32(out, typeStart));
}

// A zlib stream of the bytes in stored deflate blocks.
std::string StoredZlib(const std::vector<uint8_t>& bytes)
{
    std::string out;
    out += static_cast<char>(0x78);  // deflate, 32 KiB window
    out += static_cast<char>(0x01);  // no dictionary; 0x7801 is a multiple of 31
    size_t offset = 0;
    // The body runs at least once, because even empty input needs a final block. 70000 bytes
    // become two blocks, 65535 bytes with flag 0 and 4465 bytes with flag 1.
    do {
        size_t length = bytes.size() - offset < kMaxStoredBlock ? bytes.size() - offset : kMaxStoredBlock;
        bool last = offset + length == bytes.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        // The length is followed by its complement, low byte first in both: a length of 5 is
        // written as 05 00 FA FF.
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(reinterpret_cast<const char*>(bytes.data()) + offset, length);
        offset += length;
    } while (offset < bytes.size());
    AppendBigEndian(out, Adler32(bytes));
    return out;
}

}  // namespace

std::string EncodePng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb)
{
    if (rgb.size() != static_cast<size_t>(width) * height * 3)
        return std::string();
    // Every row starts with its filter type, 0 (none).
    std::vector<uint8_t> rows;
    // One byte more per row for the filter type: a 2 x 2 image takes (2 * 3 + 1) * 2 = 14 bytes.
    rows.reserve((static_cast<size_t>(width) * 3 + 1) * height);
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        auto row = rgb.begin() + static_cast<size_t>(y) * width * 3;
        rows.insert(rows.end(), row, row + static_cast<size_t>(width) * 3);
    }

    std::string header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header += static_cast<char>(8);  // bits per sample
    header += static_cast<char>(2);  // colour type: RGB
    header += static_cast<char>(0);  // compression: deflate
    header += static_cast<char>(0);  // filter method
    header += static_cast<char>(0);  // no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", StoredZlib(rows));
    AppendChunk(png, "IEND", std::string());
    return png;
}

}  // namespace leaftest
