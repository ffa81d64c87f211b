/*
 * Captures the target's window from the screen and checks sizes, colours and the PNG file saved
 * from it. The window can be up before its content is painted, so the tests call Launch, then
 * WaitForPaint, and only then take the capture they examine. The expected positions and colours
 * come from the constants shared with the target.
 */
#include "tests/driver/tests/TargetSession.h"

#include "tests/driver/FileSystem.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/driver/ScreenCapture.h"

namespace {

// Each byte passes through uint8_t because char may be signed, and a byte such as 0x89 would
// otherwise spread its sign over the higher bits. The offset must have four bytes after it.
uint32_t BigEndian(const std::string& bytes, size_t offset)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 3]));
}

}  // namespace

class DriverScreenCapture : public TargetSession {
protected:
    // Waits until the screen shows the target's whole mark on its background.
    bool WaitForPaint()
    {
        const RECT& mark = leaftarget::kMarkRect;
        return leaftest::WaitUntil(
            [&] {
                // Every poll takes a new capture. The count must equal the mark's whole area, so a
                // half-painted mark does not pass, and the pixels to the left, right and below
                // must already be background.
                const leaftest::CImage image = leaftest::CaptureClient(window);
                return image.CountColour(mark, leaftarget::kMarkColour) ==
                           (mark.right - mark.left) * (mark.bottom - mark.top) &&
                       image.Pixel(mark.left - 1, mark.top) == leaftarget::kBackgroundColour &&
                       image.Pixel(mark.right, mark.bottom - 1) == leaftarget::kBackgroundColour &&
                       image.Pixel(mark.left, mark.bottom) == leaftarget::kBackgroundColour;
            },
            5000);
    }
};

TEST_F(DriverScreenCapture, ReadsThePaintedColoursAtWindowCoordinates)
{
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(WaitForPaint());
    leaftest::CImage image = leaftest::CaptureClient(window);
    ASSERT_EQ(image.Width(), leaftarget::kWindowWidth);
    ASSERT_EQ(image.Height(), leaftarget::kWindowHeight);
    const RECT& mark = leaftarget::kMarkRect;
    // The mark's corners, and the background just outside them.
    EXPECT_EQ(image.Pixel(mark.left, mark.top), leaftarget::kMarkColour);
    // A RECT's right and bottom lie just outside it, so the last pixel of the mark is at right -
    // 1, bottom - 1.
    EXPECT_EQ(image.Pixel(mark.right - 1, mark.bottom - 1), leaftarget::kMarkColour);
    EXPECT_EQ(image.Pixel(mark.left - 1, mark.top), leaftarget::kBackgroundColour);
    EXPECT_EQ(image.Pixel(mark.right, mark.bottom - 1), leaftarget::kBackgroundColour);
    EXPECT_EQ(image.Pixel(mark.left, mark.bottom), leaftarget::kBackgroundColour);
    EXPECT_EQ(image.CountColour(mark, leaftarget::kMarkColour), (mark.right - mark.left) * (mark.bottom - mark.top));
    // Coordinates outside the image, below zero or equal to its height, give CLR_INVALID.
    EXPECT_EQ(image.Pixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(image.Pixel(0, leaftarget::kWindowHeight), CLR_INVALID);

    // A window without a frame: the window and its client area are the same pixels.
    leaftest::CImage whole = leaftest::Capture(window);
    EXPECT_EQ(whole.Width(), image.Width());
    EXPECT_EQ(whole.Pixel(mark.left, mark.top), leaftarget::kMarkColour);
}

TEST_F(DriverScreenCapture, SavesAPngOfTheCapturedSize)
{
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(WaitForPaint());
    leaftest::CScratchFolder folder;
    std::wstring path = folder.PathOf(L"shots/target.png");
    ASSERT_TRUE(leaftest::CaptureClient(window).SavePng(path));

    std::string png;
    ASSERT_TRUE(leaftest::ReadBytes(path, png));
    // The signature (8) and the IHDR chunk (4 + 4 + 13 + 4 = 25) take 33 bytes, so the fixed
    // offsets read below exist.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The first chunk starts at 8 with its length, then come the type at 12, the width at 16 and
    // the height at 20.
    EXPECT_EQ(BigEndian(png, 8), 13u);
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), static_cast<uint32_t>(leaftarget::kWindowWidth));
    EXPECT_EQ(BigEndian(png, 20), static_cast<uint32_t>(leaftarget::kWindowHeight));
    // Every pixel stored once: 3 bytes each and a filter byte a row, besides headers.
    EXPECT_GT(png.size(), static_cast<size_t>(leaftarget::kWindowWidth * 3 + 1) * leaftarget::kWindowHeight);
    // The closing chunk is constant: length zero, type and CRC. The explicit size of 12 is needed
    // because the literal begins with null characters.
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));

    // An image that holds no capture must refuse to be saved.
    EXPECT_FALSE(leaftest::CImage().SavePng(folder.PathOf(L"empty.png")));
}
