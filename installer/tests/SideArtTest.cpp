/*
 * Checks that the installer paints a publisher's own picture at the side of its pages, by
 * comparing window pixels with an expected image. One colour function feeds both sides: it is
 * written to the medium as a bitmap file and built in memory as the expected picture, so the two
 * can be compared pixel by pixel. The first test runs the program from the medium with several
 * settings. The second installs quietly, moves the medium away and starts the copy beside the
 * record. In both, the medium must be complete before the program starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "installer/tests/ArtFile.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "launcher/tests/LabelBitmap.h"
#include "tests/driver/Input.h"

namespace {

// A publisher's picture: tiles in colours no built-in art has, the same at every run.
COLORREF BrandColour(int x, int y)
{
    // Division and remainder go from left to right, so red changes every 25 columns, green every
    // 25 rows and blue every 50 of either. At x = 130, y = 60: red 200 - 1 * 40 = 160, green 40 +
    // 2 * 30 = 100, blue 60 + 0 * 60 = 60.
    return RGB(200 - x / 25 % 4 * 40, 40 + y / 25 % 6 * 30, 60 + (x / 50 + y / 50) % 3 * 60);
}

leaftest::CImage ImageOf(int width, int height, const std::function<COLORREF(int, int)>& colourAt)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = colourAt(x, y);
            // Four bytes a pixel, blue first, rows from the top down: 200 by 400 pixels make
            // 320000 bytes.
            pixels.insert(pixels.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0});
        }
    }
    return leaftest::CImage(width, height, std::move(pixels));
}

}  // namespace

// A medium's own side art replaces the built-in one on the page that names it; a picture of
// another size leaves the built-in one.
TEST(SideArt, TheMediumsPictureReplacesTheBuiltInOne)
{
    const leaftest::CImage brand = ImageOf(200, 400, BrandColour);
    // For the picture of 399 rows, one short, the built-in removal art is expected instead of the
    // brand.
    const struct {
        const char* name;
        const wchar_t* job;
        const wchar_t* key;
        std::string picture;
        leaftest::CImage expected;
        const wchar_t* screenshot;  // null: none
    } cases[] = {
        {"install page", L"install", L"InstallArtFile", BitmapFile(200, 400, BrandColour), brand,
         L"branded-install"},
        {"removal page", L"uninstall", L"UninstallArtFile", BitmapFile(200, 400, BrandColour), brand, nullptr},
        {"picture stored top-down", L"uninstall", L"UninstallArtFile", BitmapFile(200, 400, BrandColour, true), brand,
         nullptr},
        {"picture of another size", L"uninstall", L"UninstallArtFile", BitmapFile(200, 399, BrandColour),
         LoadArt(L"uninstall.bmp"), nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The built-in art is loaded for the last case; an image of another width would make the
        // comparison below worthless.
        ASSERT_EQ(test.expected.Width(), 200);
        // Recorded as a newer version, the manual stays: installing stops at a box over the page.
        CInstalledManual installed;
        installed.medium.settings[test.key] = L"Art\\side.bmp";
        ASSERT_TRUE(installed.medium.Write());
        ASSERT_TRUE(installed.medium.Folder().Write(L"Art\\side.bmp", test.picture));
        ASSERT_TRUE(installed.medium.WriteRecord(L"Test Guide", 9, 52428800));
        // Puts the pointer at the same place before the window appears, so that it can not differ
        // from case to case.
        leaftest::MoveMouse(0, 0);
        CRunningInstaller installer;
        ASSERT_TRUE(installer.Start(installed.medium, test.job));
        ASSERT_TRUE(installer.WaitForMainWindow());
        // Each job rests at another point: installing at the box, which is moved off the page,
        // removing at its first page. Pixels are compared once that point is reached.
        if (std::wstring(test.job) == L"install") {
            const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
            ASSERT_TRUE(box.window);
            EXPECT_EQ(box.text, L"New version had installed.");
            MoveAside(box.window);
        } else {
            ASSERT_TRUE(installer.WaitForPageWith(L"Start this manual uninstalling."));
        }
        // Stays -1 when no image was ever compared, which the failure message then shows.
        int differences = -1;
        EXPECT_TRUE(WaitForPixels(installer.MainWindow(), [&](const leaftest::CImage& image) {
            differences = CountDifferences(image, 2, 2, test.expected);
            return differences == 0;
        })) << differences << " pixels of the side art differ";
        if (test.screenshot)
            SaveScreenshot(installer.MainWindow(), test.screenshot);
    }
}

// The copy beside the record shows the publisher's removal art too: the picture is copied with it.
TEST(SideArt, TheEntrysRemovalShowsThePublishersPictureWithoutTheMedium)
{
    CInstallerMedium medium;
    medium.settings[L"UninstallEntry"] = L"true";
    medium.settings[L"UninstallArtFile"] = L"Art\\side.bmp";
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.Folder().Write(L"Art\\side.bmp", BitmapFile(200, 400, BrandColour)));
    // Its versions for scaled displays go into the copy under the copy's name of the picture.
    ASSERT_TRUE(medium.Folder().Write(L"Art\\side.scale-150.bmp", BitmapFile(300, 600, BrandColour)));
    ASSERT_TRUE(medium.Folder().Write(L"Art\\side.scale-200.bmp", BitmapFile(400, 800, BrandColour)));
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
    // Made before the installation, so the entry goes even when an assertion leaves the test
    // early.
    struct CleanUp {
        std::wstring key;
        ~CleanUp() { RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str()); }
    } cleanUp{L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Leafset|" + medium.Unique() +
              L"Company|Product|Model|" + medium.Unique() + L"Manual"};
    {
        leaftest::CChildProcess install;
        ASSERT_TRUE(install.Start(medium.Program(), L"install quiet"));
        ASSERT_TRUE(install.Wait(kStartLimit));
        ASSERT_EQ(install.ExitCode(), 0u);
    }
    const std::wstring folder = medium.Folder().Path();
    ASSERT_TRUE(MoveFileW(folder.c_str(), (folder + L"-away").c_str()));
    // Exists only once the move has succeeded, and is destroyed before the medium, which then
    // finds its folder at the old path.
    struct MoveBack {
        std::wstring from, to;
        ~MoveBack() { MoveFileW(from.c_str(), to.c_str()); }
    } moveBack{folder + L"-away", folder};

    const std::wstring record = medium.RecordFile();
    // Cuts the file name off the record's path: A\B.ini gives A\Uninstall\.
    const std::wstring copyFolder = record.substr(0, record.rfind(L'\\')) + L"\\Uninstall\\";
    const struct {
        const wchar_t* Scaled;
        const wchar_t* Copied;
    } scaledVersions[] = {{L"side.scale-150.bmp", L"Leafset.uninstall.scale-150.bmp"},
                          {L"side.scale-200.bmp", L"Leafset.uninstall.scale-200.bmp"}};
    for (const auto& version : scaledVersions) {
        std::string original;
        std::string copy;
        // The original must be readable, or two empty strings would compare as equal.
        ASSERT_TRUE(leaftest::ReadBytes(folder + L"-away\\Art\\" + version.Scaled, original));
        EXPECT_TRUE(leaftest::ReadBytes(copyFolder + version.Copied, copy) && copy == original)
            << leaftest::ToUtf8(version.Copied);
    }
    leaftest::MoveMouse(0, 0);
    leaftest::CChildProcess copy;
    ASSERT_TRUE(copy.Start(record.substr(0, record.rfind(L'\\')) + L"\\Uninstall\\Leafset.exe", L"uninstall"));
    // Looks in any process (0), as the window belongs to the process that the started copy hands
    // the removal to.
    const HWND mainWindow = leaftest::WaitForTopLevel(0, kMainWindowClass, kStartLimit);
    ASSERT_TRUE(mainWindow);
    int differences = -1;
    const leaftest::CImage brand = ImageOf(200, 400, BrandColour);
    EXPECT_TRUE(WaitForPixels(mainWindow, [&](const leaftest::CImage& image) {
        differences = CountDifferences(image, 2, 2, brand);
        return differences == 0;
    })) << differences << " pixels of the side art differ";
}
