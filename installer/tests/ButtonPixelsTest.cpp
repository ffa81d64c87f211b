/*
 * Runs the real installer's removal page and checks on screenshots how its two buttons are drawn.
 * The expected looks are cut from the button bitmaps, while the caption is judged by counting
 * coloured pixels inside the box that CaptionBox computes for it. Input and painting happen in
 * another program, so each look is waited for after a step before the next step is taken. Every
 * test leaves by cancelling, so the removal itself never starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "installer/tests/ArtFile.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "installer/ui/CaptionBox.h"
#include "tests/driver/DrawnText.h"
#include "tests/driver/Input.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"
#include "window/DeviceContext.h"
#include "window/PointFont.h"
#include "window/Selection.h"

namespace {

// Top left corners of the two buttons in the window's client area. They index the screenshots
// directly; for the mouse they are added to the client area's screen position.
constexpr POINT kCancel{212, 346};
constexpr POINT kUninstall{423, 346};

// A bitmap holds its looks side by side: cell 0 is normal, 1 pressed, 2 under the pointer. Cell 2,
// for example, covers the columns 270 to 404.
leaftest::CImage Cell(const leaftest::CImage& art, int cell)
{
    return Crop(art, RECT{135 * cell, 0, 135 * cell + 135, 36});
}

// The button's left and right ends, where the caption never reaches, show the cell's pixels.
bool ShowsCell(const leaftest::CImage& page, POINT button, const leaftest::CImage& cell)
{
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 135; ++x) {
            // Skips the columns 16 to 118, which leaves 16 columns at each end to compare (0 to 15
            // and 119 to 134).
            if (x >= 16 && x < 119)
                continue;
            if (page.Pixel(button.x + x, button.y + y) != cell.Pixel(x, y))
                return false;
        }
    }
    return true;
}

// The box is relative to the button's corner, so callers move it to the button's place before
// using it on a screenshot. It is right only as long as the font here is the one the button draws
// with.
RECT CaptionBoxOf(const std::wstring& caption)
{
    const CFont font = CreatePointFont(120, FW_BOLD);
    // The order of these declarations matters: they end in reverse, so the selection goes before
    // the device context and the font goes last, when nothing holds it any more.
    const CClientDC screen(nullptr);
    const CSelection selection(screen.Get(), font.Get());
    SIZE extent{};
    GetTextExtentPoint32W(screen.Get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    return CaptionBox(RECT{0, 0, 135, 36}, extent);
}

} // namespace

// Takes the buttons through their looks in one run, each step starting from the state the last one
// left. Green marks the default button and grey the other, so a change of focus swaps the colours
// of both.
TEST(ButtonPixels, NormalDefaultHoverPressedAndFocusedLooks)
{
    const leaftest::CImage grey = LoadArt(L"button-grey.bmp");
    const leaftest::CImage green = LoadArt(L"button-green.bmp");
    // Three cells of 135 pixels: another width would make Cell cut in the wrong places.
    ASSERT_EQ(grey.Width(), 405);
    ASSERT_EQ(green.Width(), 405);
    CInstalledManual installed;
    CRunningInstaller installer;
    // The pointer is parked in the corner of the screen before the start, so that no button shows
    // the hover look in the first check.
    leaftest::MoveMouse(0, 0);
    ASSERT_TRUE(installer.Start(installed.medium, L"uninstall"));
    ASSERT_TRUE(installer.WaitForMainWindow());
    const HWND page = installer.WaitForPageWith(L"Start this manual uninstalling.");
    ASSERT_TRUE(page);
    const HWND window = installer.MainWindow();
    const HWND cancel = GetDlgItem(page, IDCANCEL);
    const RECT client = leaftest::ClientScreenRectOf(window);

    // Both buttons must match in the same screenshot, so a step that changes one button and
    // wrongly disturbs the other fails too.
    const auto looks = [&](const leaftest::CImage& cancelCell, const leaftest::CImage& uninstallCell) {
        return WaitForPixels(window, [&](const leaftest::CImage& image) {
            return ShowsCell(image, kCancel, cancelCell) && ShowsCell(image, kUninstall, uninstallCell);
        });
    };
    EXPECT_TRUE(looks(Cell(grey, 0), Cell(green, 0))) << "normal grey Cancel, default green Uninstall";

    // 60 and 18 pixels from the corner is a point well inside the 135 x 36 button.
    leaftest::MoveMouse(client.left + kCancel.x + 60, client.top + kCancel.y + 18);
    EXPECT_TRUE(looks(Cell(grey, 2), Cell(green, 0))) << "hover over Cancel";
    leaftest::MoveMouse(client.left + kUninstall.x + 60, client.top + kUninstall.y + 18);
    EXPECT_TRUE(looks(Cell(grey, 0), Cell(green, 2))) << "hover over Uninstall";
    leaftest::MoveMouse(0, 0);
    EXPECT_TRUE(looks(Cell(grey, 0), Cell(green, 0))) << "pointer gone";

    // Pressed: cell 1 with the caption in grey, 2 pixels right and down.
    SendMessageW(cancel, BM_SETSTATE, TRUE, 0);
    // BM_SETSTATE only sets the pushed look and clicks nothing, so the page stays open for the
    // following steps.
    EXPECT_TRUE(looks(Cell(grey, 1), Cell(green, 0))) << "pressed Cancel";
    RECT box = CaptionBoxOf(L"Cancel");
    OffsetRect(&box, kCancel.x + 2, kCancel.y + 2);
    // Kept outside the lambda so that the failure message can tell the last count seen.
    int greyCaption = 0;
    EXPECT_TRUE(WaitForPixels(window, [&](const leaftest::CImage& image) {
        return (greyCaption = image.CountColour(box, RGB(127, 127, 127))) > 20;
    })) << greyCaption << " grey pixels in the caption's box";
    SendMessageW(cancel, BM_SETSTATE, FALSE, 0);
    EXPECT_TRUE(looks(Cell(grey, 0), Cell(green, 0))) << "released";

    // The focus takes the default look with it and draws the dotted box round the caption.
    ASSERT_TRUE(leaftest::PressKey(window, VK_TAB));
    EXPECT_TRUE(looks(Cell(green, 0), Cell(grey, 0))) << "focus on Cancel";
    box = CaptionBoxOf(L"Cancel");
    OffsetRect(&box, kCancel.x, kCancel.y);
    const int width = box.right - box.left;
    // Dotted: about every other pixel of the box's top edge, and nothing above it.
    int dotted = -1;
    int above = -1;
    EXPECT_TRUE(WaitForPixels(window, [&](const leaftest::CImage& image) {
        // One row of pixels, the box's top edge. A solid line would count the full width and a
        // missing one 0; of a box 60 wide, 20 to 40 grey pixels pass.
        dotted = image.CountColour(RECT{box.left, box.top, box.right, box.top + 1}, RGB(127, 127, 127));
        // The row just above, one pixel wider at both ends, catches a box drawn too high or too
        // large.
        above = image.CountColour(RECT{box.left - 1, box.top - 1, box.right + 1, box.top}, RGB(127, 127, 127));
        return dotted >= width / 3 && dotted <= width * 2 / 3 && above == 0;
    })) << dotted << " grey pixels on the top edge of " << width << ", " << above << " above it";
    SaveScreenshot(window, L"uninstall-confirmation-cancel-focused");

    ASSERT_TRUE(leaftest::PressKey(window, VK_TAB, true));
    EXPECT_TRUE(looks(Cell(grey, 0), Cell(green, 0))) << "Shift+Tab back to Uninstall";
    ASSERT_TRUE(leaftest::PressKey(window, VK_TAB));
    EXPECT_TRUE(looks(Cell(green, 0), Cell(grey, 0))) << "Tab to Cancel again";

    // Enter presses the default, now Cancel.
    ASSERT_TRUE(leaftest::PressKey(window, VK_RETURN));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    // Cancelling gives exit code 2. The caller has heard 4 and then 1; the next test sees 4 alone
    // while the window is still open, so the 1 comes with the cancelling.
    EXPECT_EQ(exitCode, 2u);
    EXPECT_EQ(installer.caller.Codes(), std::vector<WPARAM>({4, 1}));
    EXPECT_TRUE(installed.Untouched());
}

// While the mouse button is held, the pointer can leave the button without the usual hover
// changes. The look must fall back to the plain default cell both during the drag and after the
// release.
TEST(ButtonPixels, APressDraggedOffTheButtonLeavesNoHoverLookAfterTheRelease)
{
    const leaftest::CImage grey = LoadArt(L"button-grey.bmp");
    const leaftest::CImage green = LoadArt(L"button-green.bmp");
    CInstalledManual installed;
    CRunningInstaller installer;
    leaftest::MoveMouse(0, 0);
    ASSERT_TRUE(installer.Start(installed.medium, L"uninstall"));
    ASSERT_TRUE(installer.WaitForMainWindow());
    ASSERT_TRUE(installer.WaitForPageWith(L"Start this manual uninstalling."));
    const HWND window = installer.MainWindow();
    const RECT client = leaftest::ClientScreenRectOf(window);
    const auto looks = [&](const leaftest::CImage& cancelCell, const leaftest::CImage& uninstallCell) {
        return WaitForPixels(window, [&](const leaftest::CImage& image) {
            return ShowsCell(image, kCancel, cancelCell) && ShowsCell(image, kUninstall, uninstallCell);
        });
    };
    // Above the buttons, on the page's plain part.
    const POINT offButtons{client.left + kCancel.x + 60, client.top + kCancel.y - 40};

    // A press gives Cancel the focus and so the default look: give it them beforehand.
    ASSERT_TRUE(leaftest::PressKey(window, VK_TAB));
    ASSERT_TRUE(looks(Cell(green, 0), Cell(grey, 0))) << "focus on Cancel";

    // The presses lie apart, so that the second is no double click (which presses nothing).
    const struct {
        // The first case drags the pointer off in steps before letting go; the second makes no
        // separate move, so the release itself is the first the button hears of the pointer being
        // elsewhere.
        const char* name;
        bool moveBeforeRelease;
        int x;
    } cases[] = {{"moved off, then released", true, 40}, {"released off the button", false, 90}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const POINT onCancel{client.left + kCancel.x + test.x, client.top + kCancel.y + 18};
        // Two moves onto the button: on a loaded display one move alone was once seen to leave no hover.
        ASSERT_TRUE(leaftest::MoveMouse(onCancel.x - 1, onCancel.y));
        ASSERT_TRUE(leaftest::MoveMouse(onCancel.x, onCancel.y));
        // Cancel has the focus here, so its hover and pressed looks come from the green bitmap,
        // not the grey one as in the test above.
        ASSERT_TRUE(looks(Cell(green, 2), Cell(grey, 0))) << "hover over Cancel";
        ASSERT_TRUE(leaftest::PressMouseButton(onCancel.x, onCancel.y));
        ASSERT_TRUE(looks(Cell(green, 1), Cell(grey, 0))) << "pressed Cancel";
        if (test.moveBeforeRelease) {
            for (int step = 0; step < 3; ++step) {
                // Each step goes to a different point, 0, 10 and 20 pixels along, so that each is
                // a real move.
                ASSERT_TRUE(leaftest::MoveMouse(offButtons.x + 10 * step, offButtons.y));
                EXPECT_TRUE(looks(Cell(green, 0), Cell(grey, 0))) << "dragged off Cancel";
            }
        }
        ASSERT_TRUE(leaftest::ReleaseMouseButton(offButtons.x, offButtons.y));
        EXPECT_TRUE(looks(Cell(green, 0), Cell(grey, 0))) << "released off Cancel";
    }
    // Released off the button, the press was no click.
    ASSERT_TRUE(leaftest::WaitUntilHandled(installer.process.MainThreadId()));
    // A click on Cancel would have closed the window and sent the caller a second code.
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(installer.caller.Codes(), std::vector<WPARAM>({4}));

    ASSERT_TRUE(leaftest::PressKey(window, VK_ESCAPE));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 2u);
    EXPECT_TRUE(installed.Untouched());
}

// Gives Cancel a caption with '&' and measures the width of the text on the button, which tells
// whether the character was drawn or swallowed as a mnemonic mark.
TEST(ButtonPixels, AnAmpersandInATranslatedCaptionIsShownAsWritten)
{
    const std::wstring caption = L"Go & Stop";
    CInstalledManual installed;
    // The changed text has to be written to the medium before the installer starts, since the
    // program reads its messages from there.
    installed.medium.messages[L"Cancel"] = caption;
    ASSERT_TRUE(installed.medium.Write());
    CRunningInstaller installer;
    leaftest::MoveMouse(0, 0);
    ASSERT_TRUE(installer.Start(installed.medium, L"uninstall"));
    ASSERT_TRUE(installer.WaitForMainWindow());
    ASSERT_TRUE(installer.WaitForPageWith(L"Start this manual uninstalling."));

    // The caption in black as written and with '&' as a mnemonic mark, in the button's font: the
    // two differ by more than a column.
    const CFont font = CreatePointFont(120, FW_BOLD);
    const auto widthOf = [&](UINT format) {
        const leaftest::CImage drawn = leaftest::DrawnText(caption, font.Get(), format, RGB(0, 0, 0), RGB(255, 255, 255));
        return leaftest::InkWidth(drawn, RECT{0, 0, drawn.Width(), drawn.Height()}, RGB(0, 0, 0));
    };
    const int asWritten = widthOf(DT_NOPREFIX);
    const int asMnemonic = widthOf(0);
    // The check below allows one column either way, so the two widths must lie further apart than
    // that. With 80 columns as written, 79 to 81 pass, and a mnemonic drawing of 77 or fewer
    // cannot be taken for it.
    ASSERT_GT(std::abs(asWritten - asMnemonic), 2) << asWritten << " " << asMnemonic;

    const RECT box = CaptionBoxOf(caption);
    int shown = 0;
    EXPECT_TRUE(WaitForPixels(installer.MainWindow(), [&](const leaftest::CImage& image) {
        // The lambda may run for several screenshots, so it moves a fresh copy each time; moving
        // one shared box would push it further off with every try.
        RECT area = box;
        OffsetRect(&area, kCancel.x, kCancel.y);
        shown = leaftest::InkWidth(image, area, RGB(0, 0, 0));
        return std::abs(shown - asWritten) <= 1;
    })) << shown << " columns of text, " << asWritten << " as written, " << asMnemonic << " as a mnemonic";

    ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_ESCAPE));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 2u);
}
