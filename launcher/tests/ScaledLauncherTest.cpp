#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/ModuleHandle.h"
#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/LabelBitmap.h"
#include "launcher/tests/RunningLauncher.h"
#include "launcher/tests/ScaleChange.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/ScreenResolution.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"
#include "window/DeviceContext.h"
#include "window/DisplayScale.h"
#include "window/GdiObject.h"
#include "window/PointFont.h"
#include "window/ScaledPicture.h"
#include "window/Selection.h"

// Run in the session's prefix (96 dots per inch) and in prefixes of 144 and 192 dots per inch
// (ScaledDisplay144.*, ScaledDisplay192.*).

namespace {

constexpr DWORD kWait = CRunningLauncher::kWait;

CDisplayScale SessionScale()
{
    return CDisplayScale(leaftest::SessionDotsPerInch());
}

// The built-in background drawn for `artDotsPerInch`, from the resources of the program file.
leaftest::CImage BuiltInBackground(const std::wstring& program, int artDotsPerInch)
{
    const int offset = artDotsPerInch == 144 ? 10 : artDotsPerInch == 192 ? 20 : 0;
    const CModuleHandle module(LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module)
        return {};
    const CBitmap bitmap(static_cast<HBITMAP>(
        LoadImageW(module.Get(), MAKEINTRESOURCEW(201 + offset), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return leaftest::ImageOfBitmap(bitmap.Get());
}

SIZE TextSize(const std::wstring& text, int tenths, LONG weight, int dotsPerInch)
{
    const CFont font = CreatePointFont(tenths, weight, dotsPerInch);
    const CClientDC screen(nullptr);
    const CSelection selection(screen.Get(), font.Get());
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// A publisher's picture per scale: tiles of 23 pixels at 96 dots per inch in colours no
// built-in picture has, another set for each size.
COLORREF BrandColour(int x, int y, int variant)
{
    return RGB(30 + x / 23 % 5 * 40, 90 + y / 23 % 4 * 35 - variant * 20, 230 - (x / 46 + y / 46) % 4 * 40 - variant * 30);
}

std::string Describe(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " - " + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// The view, its controls and their fonts are the 96-dots-per-inch layout at `scale`, and the
// background is the picture drawn for that scale, not the 96-dots-per-inch one stretched.
void ExpectLauncherAt(const CDisplayScale& scale, const CRunningLauncher& launcher, const CFixtureMedium& medium)
{
    const int dotsPerInch = scale.DotsPerInch();
    RECT client{};
    GetClientRect(launcher.View(), &client);
    EXPECT_EQ(client.right, scale(460));
    EXPECT_EQ(client.bottom, scale(345));

    const std::vector<HWND> labels = leaftest::FindControls(launcher.View(), L"Static");
    ASSERT_EQ(labels.size(), 1u);
    const RECT heading = launcher.RectInView(labels[0]);
    EXPECT_EQ(heading.left, scale(47));
    EXPECT_EQ(heading.right, scale(435));
    EXPECT_EQ(heading.bottom, scale(103));
    EXPECT_GE(heading.top, scale(83)) << "the heading is higher than its band";
    const SIZE headingText = TextSize(L"Select manual language", 120, FW_BOLD, dotsPerInch);
    EXPECT_LE(headingText.cx, heading.right - heading.left);
    EXPECT_LE(headingText.cy, heading.bottom - heading.top);

    EXPECT_EQ(Describe(launcher.RectInView(launcher.List())), Describe(scale(RECT{25, 126, 226, 255})));
    EXPECT_EQ(SendMessageW(launcher.List(), LB_GETITEMHEIGHT, 0, 0), scale(20));

    const struct {
        int id;
        int top;
        const wchar_t* caption;
    } buttons[] = {{1001, 126, L"Install"}, {1002, 159, L"Open"}, {1003, 234, L"Quit"}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.id);
        const RECT box = launcher.RectInView(launcher.Control(button.id));
        EXPECT_EQ(Describe(box), Describe(scale.Box(334, button.top, SIZE{101, 21})));
        const SIZE caption = TextSize(button.caption, 90, 0, dotsPerInch);
        EXPECT_LT(caption.cx, box.right - box.left);
        EXPECT_LT(caption.cy, box.bottom - box.top);
    }

    // Above the heading band nothing but the background shows: the brand mark and the top bands.
    const int art = NearestArtDotsPerInch(dotsPerInch);
    const leaftest::CImage background = BuiltInBackground(medium.StartExe(), art);
    ASSERT_EQ(background.Width(), CDisplayScale(art)(460));
    ASSERT_EQ(background.Height(), CDisplayScale(art)(345));
    const RECT top{0, 0, scale(460), scale(80)};
    int differences = -1;
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] {
            const leaftest::CImage view = leaftest::CaptureClient(launcher.View());
            differences = 0;
            for (int y = top.top; y < top.bottom; ++y) {
                for (int x = top.left; x < top.right; ++x)
                    differences += view.Pixel(x, y) != background.Pixel(x, y);
            }
            return differences == 0;
        },
        kWait))
        << differences << " pixels differ from the background drawn for " << art << " dots per inch";
}

}  // namespace

TEST(ScaledLauncher, LaysOutAndPaintsAtTheDisplaysScale)
{
    ASSERT_EQ(leaftest::ScreenDotsPerInch(), leaftest::SessionDotsPerInch());
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ExpectLauncherAt(SessionScale(), launcher, medium);
}

// Moved to a display of another scale, the window takes the rectangle the system suggests and
// lays itself out again for that scale.
TEST(ScaledLauncher, AMoveToADisplayOfAnotherScaleLaysTheWindowOutAgain)
{
    const CDisplayScale other(leaftest::SessionDotsPerInch() == 192 ? 144 : 192);
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    // In the screen's corner, where all of the larger window can be seen; the frame is a border
    // of one pixel.
    const RECT suggested{0, 0, other(460) + 2, other(345) + 2};
    ASSERT_TRUE(SendScaleChange(launcher.Process().Handle(), launcher.Window(), other.DotsPerInch(), suggested));
    ExpectLauncherAt(other, launcher, medium);
}

// A publisher's background in the version named for the display's scale (back.scale-150.bmp,
// back.scale-200.bmp) is shown as it is; without one the 96-dots-per-inch picture is scaled.
TEST(ScaledLauncher, APublishersBackgroundComesInTheSizeForTheScale)
{
    const CDisplayScale scale = SessionScale();
    const int art = NearestArtDotsPerInch(scale.DotsPerInch());
    const int variant = art == 144 ? 1 : art == 192 ? 2 : 0;
    const struct {
        const char* name;
        bool sizes;  // all three sizes given
    } cases[] = {{"every size given", true}, {"only the picture for 96 dots per inch", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CFixtureMedium medium;
        ASSERT_TRUE(medium.WriteLanguages({L"English"}, L"BackgroundFile=Pictures\\brand.bmp\n"));
        const auto picture = [](int dotsPerInch, int pictureVariant) {
            const CDisplayScale at(dotsPerInch);
            return BitmapFile(at(460), at(345), [&](int x, int y) {
                return BrandColour(MulDiv(x, 96, dotsPerInch), MulDiv(y, 96, dotsPerInch), pictureVariant);
            });
        };
        ASSERT_TRUE(medium.Folder().Write(L"Pictures\\brand.bmp", picture(96, 0)));
        if (test.sizes) {
            ASSERT_TRUE(medium.Folder().Write(L"Pictures\\brand.scale-150.bmp", picture(144, 1)));
            ASSERT_TRUE(medium.Folder().Write(L"Pictures\\brand.scale-200.bmp", picture(192, 2)));
        }
        CRunningLauncher launcher(medium);
        ASSERT_TRUE(launcher.Window());
        // Tile centres of the open background left of the list, under the buttons and at the top.
        const POINT points[] = {{11, 149}, {11, 287}, {287, 287}, {425, 333}, {11, 11}, {241, 57}};
        int wrong = -1;
        EXPECT_TRUE(leaftest::WaitUntil(
            [&] {
                const leaftest::CImage view = leaftest::CaptureClient(launcher.View());
                wrong = 0;
                for (const POINT& point : points) {
                    const COLORREF shown = view.Pixel(scale(point.x), scale(point.y));
                    const COLORREF expected = BrandColour(point.x, point.y, test.sizes ? variant : 0);
                    wrong += test.sizes || art == 96 ? shown != expected : !Near(shown, expected);
                }
                return wrong == 0;
            },
            kWait))
            << wrong << " points show another picture";
    }
}
