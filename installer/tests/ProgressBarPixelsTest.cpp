/*
 * Halts real installations at known points by putting an obstacle in their way, then checks what
 * the progress bar shows there. A table pairs an obstacle with the percentage expected at the
 * halt. For an entry the test prepares a fresh medium, starts the installer, waits for the message
 * box that stops it and compares the bar on the screen with a picture built from the art files.
 * While the box is open the bar stands still, so its pixels, window text and position can be read
 * one after another. The box is then answered and the program has to exit.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "common/KernelHandle.h"
#include "installer/tests/ArtFile.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"

namespace {

// The frame art with `slices` slices from x 3 on, as the bar at that percentage shows it.
leaftest::CImage ExpectedBar(int slices)
{
    const leaftest::CImage frame = LoadArt(L"progress-frame.bmp");
    const leaftest::CImage slice = LoadArt(L"progress-slice.bmp");
    // Four bytes a pixel, in the order blue, green, red and an unused zero, row after row from y
    // 0.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            COLORREF colour = frame.Pixel(x, y);
            const int sx = x - 3, sy = y - 3;
            // A slice is 3 pixels wide and is repeated by `sx % 3`. At 50 percent columns 3 to 152
            // are covered, at 100 percent columns 3 to 302, which leaves 3 pixels of a 306 pixel
            // frame on the right. At 0 no column passes and the plain frame remains.
            if (sx >= 0 && sx < 3 * slices && sy >= 0 && sy < slice.Height())
                colour = slice.Pixel(sx % 3, sy);
            pixels.insert(pixels.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0});
        }
    }
    return leaftest::CImage(frame.Width(), frame.Height(), std::move(pixels));
}

// Gives the file its size by moving its end, without writing data. False if the file can not be
// created or the size can not be set.
bool MakeSparseFile(const std::wstring& path, uint64_t size)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file.IsValid())
        return false;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get());
}

// The page's child at the bar's place, 232, 189 in the main window's client area.
HWND ProgressBarOf(HWND mainWindow, HWND page)
{
    // Both rectangles are in screen coordinates, so the client area's origin is added to the bar's
    // place. Just the page's direct children are looked at, and just their top left corner is
    // compared.
    const RECT client = leaftest::ClientScreenRectOf(mainWindow);
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT rect = leaftest::ScreenRectOf(child);
        if (rect.left == client.left + 232 && rect.top == client.top + 189)
            return child;
    }
    return nullptr;
}

// One halt of the installation. `percent` serves as the number of slices, the number in the window
// text and the position; `boxStart` is how the box's text has to begin; a null `screenshot` saves
// no pictures.
struct BarCase {
    const char* name;
    int percent;
    // Makes the installation stop in a message box while the bar shows `percent`.
    std::function<bool(CInstallerMedium&)> prepare;
    const wchar_t* boxStart;
    const wchar_t* screenshot;
};

} // namespace

TEST(ProgressBarPixels, TheRealInstallationShowsOneSlicePerPercent)
{
    const BarCase cases[] = {
        {"0: the first space check", 0,
         [](CInstallerMedium& medium) {
             medium.settings[L"RequireSpace"] = L"1000000000000000000";
             return medium.Write() && medium.WriteManualFile(L"index.html", "guide");
         },
         L"Not enough drive space.", nullptr},
        {"1: 25 entries listed, too large for the drive", 1,
         [](CInstallerMedium& medium) {
             ULARGE_INTEGER available{};
             if (!medium.Write() || !GetDiskFreeSpaceExW(medium.Destination().c_str(), &available, nullptr, nullptr))
                 return false;
             // These 24 pages and huge.bin below make the 25 entries.
             for (int i = 0; i < 24; ++i) {
                 if (!medium.WriteManualFile(L"page" + std::to_wstring(i) + L".html", "page"))
                     return false;
             }
             // 1 GiB more than the free space just read, so the listed files can not fit.
             return MakeSparseFile(medium.Source() + L"\\huge.bin", available.QuadPart + (1ull << 30));
         },
         L"Not enough drive space.", nullptr},
        {"20: the manual folder is in the way", 20,
         [](CInstallerMedium& medium) {
             // A file has the name the manual folder needs, so the folder can not be created.
             return medium.Write() && medium.WriteManualFile(L"index.html", "guide") &&
                    leaftest::WriteBytes(medium.ManualFolder(), "in the way");
         },
         L"Can not create", L"install-progress"},
        {"50: three of eight entries copied", 50,
         [](CInstallerMedium& medium) {
             // Seven folders and the page are eight entries. Folders a, b and c may exist already,
             // but d is a file, so the fourth entry fails with three done. With copying running
             // from 20 to 100 percent that is 20 + 80 * 3 / 8 = 50.
             return medium.Write() && medium.WriteManualFile(L"a\\b\\c\\d\\e\\f\\g\\page.html", "page") &&
                    leaftest::MakeFolders(medium.ManualFolder() + L"\\a\\b\\c") &&
                    leaftest::WriteBytes(medium.ManualFolder() + L"\\a\\b\\c\\d", "in the way");
         },
         L"Can not copy", nullptr},
        {"100: the Start-menu folder is in the way", 100,
         [](CInstallerMedium& medium) {
             const std::wstring link = medium.StartMenuShortcut();
             // Cutting the shortcut's path at its last backslash gives the folder it belongs in; a
             // file is put in that folder's place.
             return medium.Write() && medium.WriteManualFile(L"index.html", "guide") &&
                    leaftest::WriteBytes(link.substr(0, link.rfind(L'\\')), "in the way");
         },
         L"Can not create", nullptr},
    };
    for (const BarCase& test : cases) {
        SCOPED_TRACE(test.name);
        CInstallerMedium medium;
        ASSERT_TRUE(test.prepare(medium));
        CRunningInstaller installer;
        ASSERT_TRUE(installer.Start(medium, L"install"));
        const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
        ASSERT_TRUE(box.window);
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // a prefix.
        EXPECT_EQ(box.text.rfind(test.boxStart, 0), 0u) << leaftest::ToUtf8(box.text);
        ASSERT_TRUE(installer.WaitForMainWindow());
        // The pictures are taken from the screen, so a box lying over the bar would spoil the
        // comparison.
        MoveAside(box.window);

        const leaftest::CImage expected = ExpectedBar(test.percent);
        ASSERT_EQ(expected.Width(), 306);
        ASSERT_EQ(expected.Height(), 28);
        // Keeps the count of the last picture compared, for the message if the wait runs out.
        int differences = -1;
        EXPECT_TRUE(WaitForPixels(installer.MainWindow(), [&](const leaftest::CImage& image) {
            differences = CountDifferences(image, 232, 189, expected);
            return differences == 0;
        })) << differences << " pixels differ";
        // What assistive tools read: the bar's window text and its answer to a progress bar's query.
        const HWND bar = ProgressBarOf(installer.MainWindow(), installer.VisiblePage());
        ASSERT_TRUE(bar);
        EXPECT_EQ(leaftest::TextOf(bar), std::to_wstring(test.percent) + L" %");
        DWORD_PTR position = 0;
        // With the time limit, an installer that stops answering fails the test after two seconds
        // instead of blocking it.
        ASSERT_TRUE(SendMessageTimeoutW(bar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 2000, &position));
        EXPECT_EQ(position, static_cast<DWORD_PTR>(test.percent));
        if (test.screenshot) {
            SaveScreenshot(installer.MainWindow(), test.screenshot);
            SaveScreenshot(box.window, L"install-retry-box");
        }

        ASSERT_TRUE(leaftest::AnswerMessageBox(box, box.buttons.back(), kStepLimit));
        DWORD exitCode = 0;
        EXPECT_TRUE(installer.WaitForExit(exitCode));
    }
}
