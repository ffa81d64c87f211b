#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "installer/tests/ArtFile.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "installer/ui/PageLayout.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/ScreenResolution.h"
#include "tests/driver/Wait.h"
#include "window/DeviceContext.h"
#include "window/DisplayScale.h"
#include "window/PointFont.h"
#include "window/PointFontToFit.h"
#include "window/Selection.h"

namespace {

// The confirmation page of an installed manual, with the pointer kept off the window, once its
// window is active and has the keyboard focus: a picture taken before may differ from later ones.
HWND ShowConfirmation(CRunningInstaller& installer, const CInstallerMedium& medium)
{
    leaftest::MoveMouse(0, 0);
    if (!installer.Start(medium, L"uninstall") || !installer.WaitForMainWindow())
        return nullptr;
    const HWND page = installer.WaitForPageWith(L"Start this manual uninstalling.");
    const bool active = leaftest::WaitUntil(
        [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(installer.process.MainThreadId(), &info) &&
                   info.hwndActive == installer.MainWindow() && info.hwndFocus != nullptr;
        },
        kStepLimit);
    return active ? page : nullptr;
}

// Where two pictures of the same size differ: the count and the rectangle around the pixels.
std::string Differences(const leaftest::CImage& image, const leaftest::CImage& reference)
{
    int count = 0;
    RECT box{image.Width(), image.Height(), 0, 0};
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.Pixel(x, y) == reference.Pixel(x, y))
                continue;
            ++count;
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
        }
    }
    return std::to_string(count) + " pixels differ" +
           (count == 0 ? std::string()
                       : " within " + std::to_string(box.left) + "," + std::to_string(box.top) + " - " +
                             std::to_string(box.right) + "," + std::to_string(box.bottom));
}

TEXTMETRICW MetricsOf(const CFont& font)
{
    const CClientDC screen(nullptr);
    const CSelection selection(screen.Get(), font.Get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Get(), &metrics);
    return metrics;
}

TEXTMETRICW MetricsOf(int tenths, LONG weight)
{
    return MetricsOf(CreatePointFont(tenths, weight));
}

// A child's rectangle in its top-level window's client coordinates.
int Area(const RECT& rect)
{
    return (rect.right - rect.left) * (rect.bottom - rect.top);
}

int InkIn(const leaftest::CImage& image, const RECT& rect)
{
    return Area(rect) - image.CountColour(rect, RGB(255, 255, 255));
}

// A line of text as the painted page shows it: some ink on white. Until the page has been painted
// the screen there shows what was there before, which is ink all over.
bool ShowsText(const leaftest::CImage& image, const RECT& line)
{
    const int ink = InkIn(image, line);
    return ink > 50 && ink < Area(line) / 2;
}

} // namespace

TEST(PagePixels, FrameRuleAndSideArtArePaintedAndRepaintedAlike)
{
    CInstalledManual installed;
    CRunningInstaller installer;
    ASSERT_TRUE(ShowConfirmation(installer, installed.medium));
    const HWND window = installer.MainWindow();
    const leaftest::CImage art = LoadArt(L"uninstall.bmp");
    ASSERT_EQ(art.Width(), 200);
    ASSERT_EQ(art.Height(), 400);
    // The reference is taken once every window of the page is painted, the side art is in place
    // and two captures agree.
    ASSERT_TRUE(leaftest::WaitUntilPainted(window, kStepLimit));
    int differences = -1;
    leaftest::CImage page;
    ASSERT_TRUE(WaitForPixels(window, [&](const leaftest::CImage& image) {
        differences = CountDifferences(image, 2, 2, art);
        const bool settled = differences == 0 && page.Width() == image.Width() &&
                             CountDifferences(image, 0, 0, page) == 0;
        page = image;
        return settled;
    })) << differences << " pixels of the side art differ";
    ASSERT_EQ(page.Width(), 590);
    ASSERT_EQ(page.Height(), 407);

    const COLORREF black = RGB(0, 0, 0), dark = RGB(119, 119, 119), grey = RGB(192, 192, 192);
    const COLORREF light = RGB(221, 221, 221), lighter = RGB(238, 238, 238);
    const struct {
        RECT rect;
        COLORREF colour;
    } frame[] = {
        {{0, 0, 590, 1}, black},     {{0, 406, 590, 407}, black},   {{0, 1, 1, 406}, black},
        {{589, 1, 590, 406}, black}, {{588, 2, 589, 406}, dark},    {{1, 1, 589, 2}, grey},
        {{1, 404, 588, 406}, grey},  {{1, 2, 2, 404}, grey},        {{587, 2, 588, 404}, grey},
        {{586, 3, 587, 404}, grey},  {{3, 403, 586, 404}, light},   {{585, 4, 586, 403}, light},
        {{4, 402, 585, 403}, lighter}, {{584, 5, 585, 402}, lighter},
    };
    for (const auto& line : frame) {
        EXPECT_EQ(page.CountColour(line.rect, line.colour), Area(line.rect))
            << "frame line at " << line.rect.left << "," << line.rect.top;
    }

    const COLORREF background = GetSysColor(COLOR_WINDOW);
    int dots = 0;
    for (int x = 212; x <= 556; x += 4, ++dots) {
        EXPECT_EQ(page.CountColour(RECT{x, 75, x + 2, 77}, dark), 4) << "dot at " << x;
        EXPECT_EQ(page.CountColour(RECT{x + 2, 74, x + 4, 78}, background), 8) << "gap after " << x;
    }
    EXPECT_EQ(dots, 87);
    EXPECT_EQ(page.CountColour(RECT{200, 73, 212, 79}, dark), 0);
    EXPECT_EQ(page.CountColour(RECT{558, 73, 584, 79}, dark), 0);

    // Covered by another window and uncovered again, the page paints the same pixels.
    const RECT screen = leaftest::ClientScreenRectOf(window);
    // Shown without taking the activation: the page draws its focused button differently while
    // the installer's window is not active, and the activation need not come back to it.
    const HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP | SS_BLACKRECT,
                                       screen.left, screen.top, 590, 407, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(cover);
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    // The page is covered once the screen shows one colour all over it.
    EXPECT_TRUE(WaitForPixels(window, [&](const leaftest::CImage& image) {
        return image.CountColour(RECT{0, 0, 590, 407}, image.Pixel(0, 0)) == 590 * 407;
    })) << "the cover did not show";
    DestroyWindow(cover);
    std::string uncovered;
    leaftest::CImage last;
    const bool repainted = WaitForPixels(window, [&](const leaftest::CImage& image) {
        uncovered = Differences(image, page);
        last = image;
        return CountDifferences(image, 0, 0, page) == 0;
    });
    if (!repainted) {
        const std::wstring folder = leaftest::ToWindowsPath(LEAF_SCREENSHOT_DIR);
        leaftest::MakeFolders(folder);
        page.SavePng(folder + L"\\uncovered-page-before.png");
        last.SavePng(folder + L"\\uncovered-page-after.png");
    }
    // The buttons are drawn by the activation and the focus: say where they stand when it fails.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(installer.process.MainThreadId(), &info);
    EXPECT_TRUE(repainted) << uncovered << "; the installer's window is "
                           << (info.hwndActive == window ? "active" : "not active") << ", the focus on control "
                           << (info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : -1)
                           << "; both pictures are in the screenshots folder (uncovered-page-*.png)";
}

// Run in prefixes of 144 and 192 dots per inch too (ScaledDisplay144.*, ScaledDisplay192.*), where
// the page is scaled with the display and the title's point font must still fit its scaled box.
TEST(PagePixels, TitleStaysInsideThePage)
{
    ASSERT_EQ(leaftest::ScreenDotsPerInch(), leaftest::SessionDotsPerInch());
    const CDisplayScale scale(leaftest::SessionDotsPerInch());
    CInstalledManual installed;
    CRunningInstaller installer;
    const HWND page = ShowConfirmation(installer, installed.medium);
    ASSERT_TRUE(page);
    const std::vector<HWND> statics = CRunningInstaller::Statics(page);
    ASSERT_EQ(statics.size(), 3u);
    const RECT title = leaftest::RectInClient(statics[0], installer.MainWindow());
    EXPECT_EQ(title.bottom, scale(67));
    EXPECT_GE(title.top, scale(67) - TitleBoxSize(scale).cy - 1) << "the title's two lines are higher than its box";
}

TEST(PagePixels, TextBlocksStandWhereTheirFontsPutThem)
{
    const TEXTMETRICW pointTitle = MetricsOf(160, FW_BOLD);
    const TEXTMETRICW body = MetricsOf(120, 0);
    const struct {
        const char* name;
        const wchar_t* translation;  // of "HTML Manual Uninstall"; null keeps the English title
        bool wraps;
        bool smaller;  // than the title's point size, so that it takes no more than its two lines
    } cases[] = {
        {"fitting title", nullptr, false, false},
        {"long title", L"Deinstallation des HTML-Handbuchs mit allen seinen Seiten", true, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring shown = test.translation ? test.translation : L"HTML Manual Uninstall";
        const TEXTMETRICW title = MetricsOf(CreatePointFontToFit(160, FW_BOLD, shown, TitleBoxSize(), 2));
        EXPECT_EQ(title.tmHeight < pointTitle.tmHeight, test.smaller);
        CInstalledManual installed;
        if (test.translation) {
            installed.medium.messages[L"HTML Manual Uninstall"] = test.translation;
            ASSERT_TRUE(installed.medium.Write());
        }
        CRunningInstaller installer;
        const HWND page = ShowConfirmation(installer, installed.medium);
        ASSERT_TRUE(page);
        const std::vector<HWND> statics = CRunningInstaller::Statics(page);
        ASSERT_EQ(statics.size(), 3u);
        const HWND window = installer.MainWindow();

        const RECT titleRect = leaftest::RectInClient(statics[0], window);
        EXPECT_EQ(titleRect.left, 212);
        EXPECT_EQ(titleRect.right, 556);
        EXPECT_EQ(titleRect.bottom, 67);
        EXPECT_EQ(titleRect.top, 67 - 2 * title.tmHeight - title.tmExternalLeading);
        const RECT message = leaftest::RectInClient(statics[1], window);
        EXPECT_EQ(message.left, 212);
        EXPECT_EQ(message.top, 110 - body.tmAscent);
        EXPECT_EQ(message.bottom, 110 + body.tmHeight + body.tmExternalLeading + body.tmDescent);
        const RECT details = leaftest::RectInClient(statics[2], window);
        EXPECT_EQ(details.left, 228);
        EXPECT_EQ(details.top, 202 - body.tmAscent);
        EXPECT_EQ(details.right, 556);

        const std::wstring text = leaftest::TextOf(statics[0]);
        EXPECT_EQ(text.front() == L'\n', !test.wraps);
        const RECT upper{titleRect.left, titleRect.top, titleRect.right, titleRect.top + title.tmHeight};
        const RECT lower{titleRect.left, titleRect.top + title.tmHeight, titleRect.right, titleRect.bottom};
        ASSERT_TRUE(WaitForPixels(window, [&](const leaftest::CImage& image) { return ShowsText(image, lower); }));
        if (test.wraps)
            EXPECT_TRUE(WaitForPixels(window, [&](const leaftest::CImage& image) { return ShowsText(image, upper); }));
        else
            EXPECT_TRUE(WaitForPixels(window, [&](const leaftest::CImage& image) { return InkIn(image, upper) == 0; }));
        if (test.wraps)
            SaveScreenshot(window, L"uninstall-confirmation-long-title");
    }
}
