/*
 * Checks the PNG encoder by decoding its output with a small reader written here, independent of
 * the encoder. ReadChunks splits the file and verifies each chunk's CRC, InflateStored unpacks the
 * IDAT stream and verifies its Adler-32, and the test compares the resulting rows with the pixels
 * that Pattern made. The readers return an empty or false result on bad data, so a damaged file
 * shows up as a failed assertion.
 */
#include "tests/driver/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using leaftest::EncodePng;

namespace {

// PNG and zlib checksums store the highest byte first: 00 00 01 2C reads as 300. The caller must
// make sure that four bytes follow the offset.
uint32_t BigEndian(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// Bit by bit, unlike the encoder's table, so that a wrong table would show.
uint32_t Crc32Bitwise(const std::string& bytes)
{
    // The CRC starts with all bits set and is inverted at the end, as PNG requires.
    uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        // 0u - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// The sum a starts at 1 and b adds up the values of a. A single zero byte leaves a = 1 and b = 1,
// which gives 0x00010001.
uint32_t Adler32(const std::string& bytes)
{
    uint32_t a = 1, b = 0;
    for (char byte : bytes) {
        // Reducing after every byte keeps both sums below 65521, so each fits its 16 bits of the
        // result.
        a = (a + static_cast<uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

struct Chunk {
    std::string type;
    std::string data;
};

// Splits a PNG into its chunks, checking every CRC; empty on any fault.
std::vector<Chunk> ReadChunks(const std::string& png)
{
    std::vector<Chunk> chunks;
    if (png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
        return {};
    size_t offset = 8;
    // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each.
    while (offset + 12 <= png.size()) {
        uint32_t length = BigEndian(png, offset);
        if (offset + 12 + length > png.size())
            return {};
        std::string typeAndData = png.substr(offset + 4, 4 + length);
        // The CRC covers the type and the data but not the length field, and it follows the data.
        if (Crc32Bitwise(typeAndData) != BigEndian(png, offset + 8 + length))
            return {};
        chunks.push_back({typeAndData.substr(0, 4), typeAndData.substr(4)});
        offset += 12 + length;
    }
    // A tail too short for another chunk ends the loop with the offset before the end, which
    // counts as a fault.
    return offset == png.size() ? chunks : std::vector<Chunk>();
}

// The bytes of a zlib stream made of stored blocks, with the number of blocks; false on any fault.
bool InflateStored(const std::string& zlib, std::string& out, int& blocks)
{
    // Two header bytes and a four-byte checksum are the least a stream can have. The low half of
    // the first byte must name deflate (8), and both bytes together must be a multiple of 31:
    // 0x7801 is 30721 = 31 * 991.
    if (zlib.size() < 6 || (static_cast<uint8_t>(zlib[0]) & 0x0F) != 8 ||
        ((static_cast<uint8_t>(zlib[0]) << 8) | static_cast<uint8_t>(zlib[1])) % 31 != 0)
        return false;
    size_t offset = 2;
    blocks = 0;
    for (bool last = false; !last;) {
        if (offset + 5 > zlib.size())
            return false;
        // A stored block's data is followed by the next header on a byte boundary, so the three
        // header bits can be read from a whole byte; the padding bits must be zero too.
        uint8_t header = static_cast<uint8_t>(zlib[offset]);
        if ((header >> 1) != 0)  // block type 00: stored
            return false;
        last = (header & 1) != 0;
        // Deflate stores the length and its complement with the low byte first, unlike the fields
        // of PNG.
        uint32_t length = static_cast<uint8_t>(zlib[offset + 1]) | (static_cast<uint8_t>(zlib[offset + 2]) << 8);
        uint32_t inverse = static_cast<uint8_t>(zlib[offset + 3]) | (static_cast<uint8_t>(zlib[offset + 4]) << 8);
        if ((length ^ 0xFFFF) != inverse || offset + 5 + length > zlib.size())
            return false;
        out += zlib.substr(offset + 5, length);
        offset += 5 + length;
        ++blocks;
    }
    // Exactly the four checksum bytes must be left after the last block.
    return offset + 4 == zlib.size() && BigEndian(zlib, offset) == Adler32(out);
}

// Red follows the column, green the row and blue both, so swapped channels, rows or columns change
// the bytes. The values wrap at 256, which the 300-wide image reaches.
std::vector<uint8_t> Pattern(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> rgb;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            rgb.push_back(static_cast<uint8_t>(x));
            rgb.push_back(static_cast<uint8_t>(y));
            rgb.push_back(static_cast<uint8_t>(x ^ y));
        }
    }
    return rgb;
}

}  // namespace

TEST(DriverPng, ChunksAndPixelsDecodeBackForSmallAndMultiBlockImages)
{
    struct Case {
        uint32_t width, height;
        int blocks;
    };
    // 3 x 2: one block. 300 x 100: 90 100 bytes of rows, two blocks. 256 x 85: 65 365 bytes, one
    // full block just under the limit.
    const Case cases[] = {{3, 2, 1}, {300, 100, 2}, {256, 85, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::vector<uint8_t> rgb = Pattern(c.width, c.height);
        std::vector<Chunk> chunks = ReadChunks(EncodePng(c.width, c.height, rgb));
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        ASSERT_EQ(chunks[0].data.size(), 13u);
        EXPECT_EQ(BigEndian(chunks[0].data, 0), c.width);
        EXPECT_EQ(BigEndian(chunks[0].data, 4), c.height);
        EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x02\x00\x00\x00", 5));  // 8-bit RGB
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");
        EXPECT_TRUE(chunks[2].data.empty());

        std::string rows;
        int blocks = 0;
        ASSERT_TRUE(InflateStored(chunks[1].data, rows, blocks));
        EXPECT_EQ(blocks, c.blocks);
        // Each row has a filter byte before its pixels: 3 x 2 gives (3 * 3 + 1) * 2 = 20 bytes.
        ASSERT_EQ(rows.size(), (c.width * 3 + 1) * c.height);
        for (uint32_t y = 0; y < c.height; ++y) {
            const size_t row = y * (c.width * 3 + 1);
            ASSERT_EQ(rows[row], '\0') << "filter of row " << y;
            ASSERT_EQ(rows.compare(row + 1, c.width * 3,
                                   std::string(rgb.begin() + y * c.width * 3, rgb.begin() + (y + 1) * c.width * 3)),
                      0)
                << "row " << y;
        }
    }
}

TEST(DriverPng, RefusesPixelsThatDoNotFitTheSize)
{
    // An image of 2 x 2 needs 2 * 2 * 3 = 12 bytes; one fewer and one more are both refused.
    EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(11)).empty());
    EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(13)).empty());
    EXPECT_FALSE(EncodePng(2, 2, std::vector<uint8_t>(12)).empty());
}
