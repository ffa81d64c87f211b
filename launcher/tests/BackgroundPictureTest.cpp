#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ModuleHandle.h"
#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/LabelBitmap.h"
#include "launcher/tests/RunningLauncher.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"
#include "window/GdiObject.h"

namespace {

constexpr DWORD kWait = CRunningLauncher::kWait;

// A publisher's background: tiles in colours the built-in picture does not have.
COLORREF BrandColour(int x, int y)
{
    return RGB(30 + x / 23 % 5 * 40, 90 + y / 23 % 4 * 35, 230 - (x / 46 + y / 46) % 4 * 40);
}

// The launcher's built-in background, from the resources of its program file.
leaftest::CImage BuiltInBackground(const std::wstring& program)
{
    const CModuleHandle module(LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module)
        return {};
    const CBitmap bitmap(static_cast<HBITMAP>(
        LoadImageW(module.Get(), MAKEINTRESOURCEW(201), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return leaftest::ImageOfBitmap(bitmap.Get());
}

}  // namespace

// The configuration's BackgroundFile replaces the built-in background; a picture that does not
// fit or does not load leaves the built-in one, and the launcher still works.
TEST(BackgroundPicture, TheMediumsPictureReplacesTheBuiltInOne)
{
    // Open background left of the list, under the buttons and along the bottom band.
    const POINT points[] = {{8, 140}, {12, 300}, {300, 290}, {440, 340}, {5, 5}, {250, 60}};
    const struct {
        const char* name;
        std::string picture;  // empty: no file
        bool branded;
    } cases[] = {
        {"picture of 460 x 345", BitmapFile(460, 345, BrandColour), true},
        {"picture of another size", BitmapFile(460, 344, BrandColour), false},
        {"not a picture", "not a bitmap", false},
        {"no such file", "", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CFixtureMedium medium;
        ASSERT_TRUE(medium.WriteLanguages({L"English"}, L"BackgroundFile=Pictures\\brand.bmp\n"));
        if (!test.picture.empty()) {
            ASSERT_TRUE(medium.Folder().Write(L"Pictures\\brand.bmp", test.picture));
        }
        const leaftest::CImage builtIn = BuiltInBackground(medium.StartExe());
        ASSERT_EQ(builtIn.Width(), 460);
        CRunningLauncher launcher(medium);
        ASSERT_TRUE(launcher.Window());
        int wrong = -1;
        EXPECT_TRUE(leaftest::WaitUntil(
            [&] {
                const leaftest::CImage view = leaftest::CaptureClient(launcher.View());
                wrong = 0;
                for (const POINT& point : points) {
                    const COLORREF expected =
                        test.branded ? BrandColour(point.x, point.y) : builtIn.Pixel(point.x, point.y);
                    wrong += view.Pixel(point.x, point.y) != expected;
                }
                return wrong == 0;
            },
            kWait))
            << wrong << " points show another picture";
        EXPECT_EQ(launcher.ItemCount(), 1);
        if (test.branded) {
            const std::wstring folder = leaftest::ToWindowsPath(LEAF_SCREENSHOT_DIR);
            leaftest::MakeFolders(folder);
            leaftest::Capture(launcher.Window()).SavePng(folder + L"\\branded-launcher.png");
        }
    }
}
