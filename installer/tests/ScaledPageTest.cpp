#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "installer/tests/ArtFile.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "installer/ui/PageLayout.h"
#include "launcher/tests/LabelBitmap.h"
#include "launcher/tests/ScaleChange.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/ScreenResolution.h"
#include "tests/driver/WindowFinder.h"
#include "window/DeviceContext.h"
#include "window/DisplayScale.h"
#include "window/PointFont.h"
#include "window/PointFontToFit.h"
#include "window/ScaledPicture.h"
#include "window/Selection.h"

// Run in the session's prefix (96 dots per inch) and in prefixes of 144 and 192 dots per inch
// (ScaledDisplay144.*, ScaledDisplay192.*).

namespace {

CDisplayScale SessionScale()
{
    return CDisplayScale(leaftest::SessionDotsPerInch());
}

// The file name of a built-in picture drawn for the scale nearest to `scale`.
std::wstring ArtFor(const std::wstring& name, const CDisplayScale& scale)
{
    const int art = NearestArtDotsPerInch(scale.DotsPerInch());
    return name + (art == 144 ? L"-150" : art == 192 ? L"-200" : L"") + L".bmp";
}

// The removal's confirmation page, with the pointer kept off the window.
HWND ShowConfirmation(CRunningInstaller& installer, const CInstallerMedium& medium)
{
    leaftest::MoveMouse(0, 0);
    if (!installer.Start(medium, L"uninstall") || !installer.WaitForMainWindow())
        return nullptr;
    return installer.WaitForPageWith(L"Start this manual uninstalling.");
}

std::string Describe(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " - " + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

// The box `text` takes in `font`, wrapped at `width` as a static control wraps it.
RECT WrappedBox(const std::wstring& text, const CFont& font, int width)
{
    const CClientDC screen(nullptr);
    const CSelection selection(screen.Get(), font.Get());
    RECT box{0, 0, width, 0};
    DrawTextW(screen.Get(), text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    return box;
}

// The confirmation page is its 96-dots-per-inch layout at `scale`: the title, the texts and the
// buttons stand in their scaled boxes and their texts, in fonts made for that resolution, fit
// them; the side art and the buttons are the pictures drawn for that scale, not the
// 96-dots-per-inch ones stretched.
void ExpectConfirmationAt(const CDisplayScale& scale, CRunningInstaller& installer, HWND page)
{
    const int dotsPerInch = scale.DotsPerInch();
    const HWND window = installer.MainWindow();
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, scale(590));
    EXPECT_EQ(client.bottom, scale(407));

    const std::vector<HWND> statics = CRunningInstaller::Statics(page);
    ASSERT_EQ(statics.size(), 3u);
    const struct {
        const char* name;
        CFont font;
        int left;
        int top;  // the highest the block may reach
    } blocks[] = {
        {"title", CreatePointFontToFit(160, FW_BOLD, L"HTML Manual Uninstall", TitleBoxSize(scale), 2, dotsPerInch),
         scale(212), scale(67) - TitleBoxSize(scale).cy - 1},
        {"message", CreatePointFont(120, 0, dotsPerInch), scale(212), scale(79)},
        {"details", CreatePointFont(120, 0, dotsPerInch), scale(228), scale(79)},
    };
    for (size_t i = 0; i < statics.size(); ++i) {
        SCOPED_TRACE(blocks[i].name);
        const RECT box = leaftest::RectInClient(statics[i], window);
        EXPECT_EQ(box.left, blocks[i].left);
        EXPECT_EQ(box.right, scale(556));
        EXPECT_GE(box.top, blocks[i].top);
        EXPECT_LE(box.bottom, scale(340)) << "the block reaches the buttons";
        const RECT text = WrappedBox(leaftest::TextOf(statics[i]), blocks[i].font, box.right - box.left);
        EXPECT_LE(text.right, box.right - box.left);
        EXPECT_LE(text.bottom, box.bottom - box.top) << "the text is higher than its block";
    }
    EXPECT_EQ(leaftest::RectInClient(statics[0], window).bottom, scale(67));

    const std::vector<HWND> buttons = leaftest::FindControls(page, L"HotButton");
    ASSERT_EQ(buttons.size(), 2u);
    const CFont captionFont = CreatePointFont(120, FW_BOLD, dotsPerInch);
    const struct {
        int left;
        const wchar_t* caption;
    } expectedButtons[] = {{212, L"Cancel"}, {423, L"Uninstall"}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const RECT box = leaftest::RectInClient(buttons[i], window);
        EXPECT_EQ(Describe(box), Describe(scale.Box(expectedButtons[i].left, 346, SIZE{135, 36})));
        EXPECT_EQ(leaftest::TextOf(buttons[i]), expectedButtons[i].caption);
        const RECT caption = WrappedBox(expectedButtons[i].caption, captionFont, 10000);
        EXPECT_LE(caption.right + 2 * scale(4), box.right - box.left) << "the caption's box leaves the button";
        EXPECT_LE(caption.bottom + 2 * scale(4), box.bottom - box.top) << "the caption's box leaves the button";
    }

    const leaftest::CImage art = LoadArt(ArtFor(L"uninstall", scale));
    ASSERT_EQ(art.Width(), scale(200));
    ASSERT_EQ(art.Height(), scale(400));
    // The Cancel button is neither the default nor under the pointer: the grey art's first cell,
    // whose left edge its caption leaves free.
    const RECT cancel = leaftest::RectInClient(buttons[0], window);
    const leaftest::CImage buttonEdge = Crop(LoadArt(ArtFor(L"button-grey", scale)), RECT{0, 0, scale(10), scale(36)});
    int sideArt = -1;
    int buttonArt = -1;
    EXPECT_TRUE(WaitForPixels(window, [&](const leaftest::CImage& image) {
        sideArt = CountDifferences(image, scale(2), scale(2), art);
        buttonArt = CountDifferences(image, cancel.left, cancel.top, buttonEdge);
        return sideArt == 0 && buttonArt == 0;
    })) << sideArt << " pixels of the side art and " << buttonArt << " of the button differ from "
        << "the pictures drawn for " << dotsPerInch << " dots per inch";
}

// The bar at `percent` as the art for the scale nearest to `scale` draws it: the frame, and from
// 3, 3 (at 96 dots per inch) on one slice of 3 x 22 per percent, each column a column of the slice.
leaftest::CImage ExpectedBar(const CDisplayScale& scale, int percent)
{
    const leaftest::CImage frame = LoadArt(ArtFor(L"progress-frame", scale));
    const leaftest::CImage slice = LoadArt(ArtFor(L"progress-slice", scale));
    std::vector<uint8_t> pixels;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            COLORREF colour = frame.Pixel(x, y);
            const int sy = y - scale(3);
            if (x >= scale(3) && x < scale(3 + 3 * percent) && sy >= 0 && sy < slice.Height())
                colour = slice.Pixel(0, sy);
            pixels.insert(pixels.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0});
        }
    }
    return leaftest::CImage(frame.Width(), frame.Height(), std::move(pixels));
}

}  // namespace

TEST(ScaledPage, TitleTextsButtonsAndArtFollowTheDisplaysScale)
{
    ASSERT_EQ(leaftest::ScreenDotsPerInch(), leaftest::SessionDotsPerInch());
    const CDisplayScale scale = SessionScale();
    CInstalledManual installed;
    CRunningInstaller installer;
    const HWND page = ShowConfirmation(installer, installed.medium);
    ASSERT_TRUE(page);
    ExpectConfirmationAt(scale, installer, page);
    SaveScreenshot(installer.MainWindow(), L"scaled-page-" + std::to_wstring(scale.DotsPerInch()) + L"-dpi");
}

// Moved to a display of another scale, the window takes the rectangle the system suggests and
// lays its page out again for that scale.
TEST(ScaledPage, AMoveToADisplayOfAnotherScaleLaysThePageOutAgain)
{
    const CDisplayScale other(leaftest::SessionDotsPerInch() == 192 ? 144 : 192);
    CInstalledManual installed;
    CRunningInstaller installer;
    const HWND page = ShowConfirmation(installer, installed.medium);
    ASSERT_TRUE(page);
    const HWND window = installer.MainWindow();
    // In the screen's corner, where all of the larger window can be seen.
    const RECT suggested{0, 0, other(590), other(407)};
    ASSERT_TRUE(SendScaleChange(installer.process.Handle(), window, other.DotsPerInch(), suggested));
    RECT moved{};
    GetWindowRect(window, &moved);
    EXPECT_EQ(Describe(moved), Describe(suggested));
    ExpectConfirmationAt(other, installer, page);
}

// The install page's side art and its progress bar are the pictures drawn for the display's scale.
TEST(ScaledPage, TheProgressPageShowsItsArtAndBarAtTheDisplaysScale)
{
    const CDisplayScale scale = SessionScale();
    // The manual folder is in the way: the installation stops in a message box at 20 %.
    CInstallerMedium medium;
    ASSERT_TRUE(medium.Write() && medium.WriteManualFile(L"index.html", "guide") &&
                leaftest::WriteBytes(medium.ManualFolder(), "in the way"));
    CRunningInstaller installer;
    ASSERT_TRUE(installer.Start(medium, L"install"));
    const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
    ASSERT_TRUE(box.window);
    ASSERT_TRUE(installer.WaitForMainWindow());
    MoveAside(box.window);

    const leaftest::CImage art = LoadArt(ArtFor(L"install", scale));
    const leaftest::CImage bar = ExpectedBar(scale, 20);
    ASSERT_EQ(art.Width(), scale(200));
    ASSERT_EQ(bar.Width(), scale(306));
    ASSERT_EQ(bar.Height(), scale(28));
    // On a small screen the message box, moved to its corner, may still cover part of the art.
    RECT covered = leaftest::ScreenRectOf(box.window);
    const RECT client = leaftest::ClientScreenRectOf(installer.MainWindow());
    OffsetRect(&covered, -client.left, -client.top);
    int sideArt = -1;
    int barArt = -1;
    EXPECT_TRUE(WaitForPixels(installer.MainWindow(), [&](const leaftest::CImage& image) {
        sideArt = 0;
        for (int y = 0; y < art.Height(); ++y) {
            for (int x = 0; x < art.Width(); ++x) {
                const POINT at{scale(2) + x, scale(2) + y};
                sideArt += !PtInRect(&covered, at) && image.Pixel(at.x, at.y) != art.Pixel(x, y);
            }
        }
        barArt = CountDifferences(image, scale(232), scale(189), bar);
        return sideArt == 0 && barArt == 0;
    })) << sideArt << " pixels of the side art and " << barArt << " of the bar differ";

    ASSERT_TRUE(leaftest::AnswerMessageBox(box, box.buttons.back(), kStepLimit));
    DWORD exitCode = 0;
    EXPECT_TRUE(installer.WaitForExit(exitCode));
}

// A publisher's side art in the version named for the display's scale (side.scale-150.bmp,
// side.scale-200.bmp) is shown as it is; without one the 96-dots-per-inch picture is scaled.
TEST(ScaledPage, APublishersSideArtComesInTheSizeForTheScale)
{
    const CDisplayScale scale = SessionScale();
    const int art = NearestArtDotsPerInch(scale.DotsPerInch());
    // Tiles of 25 pixels at 96 dots per inch in colours no built-in art has, one set per size.
    const auto colour = [](int x, int y, int variant) {
        return RGB(200 - x / 25 % 4 * 40, 40 + y / 25 % 6 * 30 + variant * 10, 60 + (x / 50 + y / 50) % 3 * 60);
    };
    const auto picture = [&](int dotsPerInch, int variant) {
        const CDisplayScale at(dotsPerInch);
        return BitmapFile(at(200), at(400), [&](int x, int y) {
            return colour(MulDiv(x, 96, dotsPerInch), MulDiv(y, 96, dotsPerInch), variant);
        });
    };
    const struct {
        const char* name;
        bool sizes;  // all three sizes given
    } cases[] = {{"every size given", true}, {"only the picture for 96 dots per inch", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CInstalledManual installed;
        installed.medium.settings[L"UninstallArtFile"] = L"Art\\side.bmp";
        ASSERT_TRUE(installed.medium.Write());
        ASSERT_TRUE(installed.medium.Folder().Write(L"Art\\side.bmp", picture(96, 0)));
        if (test.sizes) {
            ASSERT_TRUE(installed.medium.Folder().Write(L"Art\\side.scale-150.bmp", picture(144, 1)));
            ASSERT_TRUE(installed.medium.Folder().Write(L"Art\\side.scale-200.bmp", picture(192, 2)));
        }
        CRunningInstaller installer;
        ASSERT_TRUE(ShowConfirmation(installer, installed.medium));
        const int variant = test.sizes ? (art == 144 ? 1 : art == 192 ? 2 : 0) : 0;
        int wrong = -1;
        EXPECT_TRUE(WaitForPixels(installer.MainWindow(), [&](const leaftest::CImage& image) {
            wrong = 0;
            // Tile centres across the picture.
            for (int y = 12; y < 400; y += 50) {
                for (int x = 12; x < 200; x += 50) {
                    const COLORREF shown = image.Pixel(scale(2) + scale(x), scale(2) + scale(y));
                    const COLORREF expected = colour(x, y, variant);
                    const int distance = std::abs(GetRValue(shown) - GetRValue(expected)) +
                                    std::abs(GetGValue(shown) - GetGValue(expected)) +
                                    std::abs(GetBValue(shown) - GetBValue(expected));
                    wrong += test.sizes || art == 96 ? shown != expected : distance > 24;
                }
            }
            return wrong == 0;
        })) << wrong << " points show another picture";
    }
}
