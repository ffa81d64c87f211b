/*
 * Drives the progress bar, the hot button and the installer's window class inside the test
 * process. The controls are children of a visible host window, and two subclasses count the calls
 * of the paint override. A step notes the count, acts and reads the count again, which tells a
 * repaint made within the call from one left pending. What reached the screen is then captured
 * from the host and compared with the art files, with a wait of up to five seconds, so pixel
 * positions are the control's own plus its offset in the host.
 */
#include <gtest/gtest.h>

#include "installer/tests/ArtFile.h"
#include "installer/engine/CallerNotifier.h"
#include "installer/engine/RunLog.h"
#include "installer/ui/HotButton.h"
#include "installer/ui/InstallerWindow.h"
#include "installer/ui/ProgressBar.h"
#include "tests/driver/Input.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"
#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/MessageLoop.h"
#include "window/tests/TestWindows.h"

namespace {

// A visible window that reflects its children's notifications, as the pages do.
struct CHostWindow : CRecordingWindow {
    // The host's corner is at (300, 300), so the pointer that the button tests park at (0, 0) lies
    // outside it.
    CHostWindow()
    {
        Create(nullptr, MakeRect(300, 300, 700, 500), L"host", WS_POPUP | WS_VISIBLE);
    }
};

class CCountingButton : public CHotButton {
public:
    int paints = 0;

protected:
    void DrawItem(const DRAWITEMSTRUCT& item) override
    {
        // Counted before the base class draws, so the count tells of calls and not of what they
        // drew.
        ++paints;
        CHotButton::DrawItem(item);
    }
};

class CCountingBar : public CProgressBar {
public:
    int paints = 0;

protected:
    void Paint(HDC dc, const RECT& area) override
    {
        ++paints;
        CProgressBar::Paint(dc, area);
    }
};

leaftest::CImage Cell(const wchar_t* art, int cell)
{
    // The cells stand side by side, each 135 by 36 pixels: cell 1 starts at x = 135. The size
    // equals that of the buttons below, 20 to 155 by 20 to 56, so a cell can be compared with a
    // whole button.
    return Crop(LoadArt(art), RECT{135 * cell, 0, 135 * cell + 135, 36});
}

} // namespace

TEST(ProgressBarControl, SetPosAnswersThePreviousPositionAndRepaintsAtOnce)
{
    // The host is declared first and so destroyed last, after its child control.
    CHostWindow host;
    CCountingBar bar;
    ASSERT_TRUE(bar.Create(host.Handle(), MakeRect(10, 10, 316, 38), nullptr, WS_CHILD | WS_VISIBLE));
    // The first paint is over before the counting starts.
    UpdateWindow(host.Handle());
    const leaftest::CImage slice = LoadArt(L"progress-slice.bmp");

    // Each `previous` is the position of the row before, so the rows depend on their order. They
    // cover growth, the full bar, the way back to empty and a new start, and leave the bar at 37
    // for the repeated call after the loop.
    const struct {
        int position;
        int previous;
    } steps[] = {{1, 0}, {50, 1}, {100, 50}, {0, 100}, {37, 0}};
    for (const auto& step : steps) {
        const int paints = bar.paints;
        EXPECT_EQ(bar.SetPos(step.position), step.previous);
        // Painted before SetPos returns, with no message handled in between.
        EXPECT_EQ(bar.paints, paints + 1) << step.position;
        // The left edge of the last filled slice in host coordinates: the bar starts at 10, has a
        // margin of 3 and grows by 3 pixels per position. Position 50 gives 10 + 3 + 147 = 160.
        // Position 0 gives 10, so that the pixel at +4 is 14, the middle of the first slice.
        const int lastSlice = 10 + 3 + 3 * (step.position - 1);
        EXPECT_TRUE(leaftest::WaitUntil([&] {
            const leaftest::CImage image = leaftest::CaptureClient(host.Handle());
            // Row 23 of the host is row 10 of the slice, as the bar starts at 10 and its margin
            // takes 3. An empty bar has no last slice to look at.
            const bool filled = step.position == 0 || image.Pixel(lastSlice + 1, 23) == slice.Pixel(1, 10);
            // The middle of the next slice must not be filled. At 100 that pixel is x = 314, in
            // the margin before the bar's right edge at 316.
            return filled && image.Pixel(lastSlice + 4, 23) != slice.Pixel(1, 10);
        }, 5000)) << step.position;
    }

    // The engine repeats most percentages: a repeated one answers alike and costs no repaint.
    const int paints = bar.paints;
    EXPECT_EQ(bar.SetPos(37), 37);
    EXPECT_EQ(bar.paints, paints);

    // WM_ERASEBKGND carries a device context in wParam. The answer 1 says that the background is
    // dealt with, so the system does not erase it and cause flicker.
    const CClientDC dc(bar.Handle());
    EXPECT_EQ(SendMessageW(bar.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0), 1);
}

TEST(HotButtonControl, RepaintsOnceOnEnteringAndOnceOnLeaving)
{
    // The pointer stays away: the button sees only the moves given here (the real program's
    // pixel test moves the real pointer).
    leaftest::MoveMouse(0, 0);
    CHostWindow host;
    CCountingButton button;
    ASSERT_TRUE(button.Create(host.Handle(), MakeRect(20, 20, 155, 56), L"Press", CHotButton::kStyle, 0, 5));
    // The first paint is over before the counting starts.
    UpdateWindow(host.Handle());
    const int before = button.paints;

    // `paints` is a running total since `before`, not a count per message. The points are client
    // coordinates of the 135 by 36 button, so x = 200 is outside: that move alone counts as
    // leaving, and the capture change after it must add nothing.
    const struct {
        UINT message;
        LPARAM point;
        int paints;  // after the message
        const char* what;
    } steps[] = {
        {WM_MOUSEMOVE, MAKELPARAM(10, 10), 1, "entering"},
        {WM_MOUSEMOVE, MAKELPARAM(40, 20), 1, "moving inside"},
        {WM_MOUSEMOVE, MAKELPARAM(90, 25), 1, "moving inside"},
        {WM_MOUSELEAVE, 0, 2, "leaving"},
        {WM_MOUSELEAVE, 0, 2, "a second leave"},
        {WM_MOUSEMOVE, MAKELPARAM(60, 20), 3, "entering again"},
        {WM_MOUSEMOVE, MAKELPARAM(200, 20), 4, "a move off the button, as the capture brings it"},
        {WM_CAPTURECHANGED, 0, 4, "the capture's release with the pointer elsewhere"},
    };
    for (const auto& step : steps) {
        // SendMessageW returns after the message is handled and no queue is pumped before the
        // check, so the repaint has to happen within the handler.
        SendMessageW(button.Handle(), step.message, 0, step.point);
        EXPECT_EQ(button.paints, before + step.paints) << step.what;
    }
}

TEST(HotButtonControl, TheDefaultLookWaitsForARepaint)
{
    leaftest::MoveMouse(0, 0);
    CHostWindow host;
    CCountingButton button;
    // With an empty caption no text covers the art, and every pixel of the cell can be compared.
    ASSERT_TRUE(button.Create(host.Handle(), MakeRect(20, 20, 155, 56), L"", CHotButton::kStyle, 0, 5));
    const leaftest::CImage grey = Cell(L"button-grey.bmp", 0);
    // The grey look must have reached the screen before the default is set, or the later check for
    // unchanged grey would prove nothing.
    ASSERT_TRUE(leaftest::WaitUntil([&] {
        return CountDifferences(leaftest::CaptureClient(host.Handle()), 20, 20, grey) == 0;
    }, 5000));
    const int before = button.paints;

    button.SetDefault(true);
    // Whatever SetDefault made invalid would be painted now.
    UpdateWindow(host.Handle());
    EXPECT_EQ(button.paints, before);
    EXPECT_EQ(CountDifferences(leaftest::CaptureClient(host.Handle()), 20, 20, grey), 0);

    // RDW_UPDATENOW paints before the call returns, so the count can be checked at once. The
    // screen may follow later, hence the wait for the green art.
    RedrawWindow(button.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(button.paints, before + 1);
    const leaftest::CImage green = Cell(L"button-green.bmp", 0);
    EXPECT_TRUE(leaftest::WaitUntil([&] {
        return CountDifferences(leaftest::CaptureClient(host.Handle()), 20, 20, green) == 0;
    }, 5000));
}

// The default look as a system button is given it: the button stays owner-drawn, repainted only
// when the message asks for it.
TEST(HotButtonControl, TheDefaultStyleMessageChoosesTheLook)
{
    leaftest::MoveMouse(0, 0);
    CHostWindow host;
    CCountingButton button;
    ASSERT_TRUE(button.Create(host.Handle(), MakeRect(20, 20, 155, 56), L"", CHotButton::kStyle, 0, 5));
    // The order matters: the second row changes the type without a redraw, so the green of the
    // first row must stay. The third sends the same type with a redraw, and only then does the
    // button turn grey.
    const struct {
        const char* what;
        DWORD type;
        BOOL redraw;
        const wchar_t* art;
    } steps[] = {
        {"default, repainted", BS_DEFPUSHBUTTON, TRUE, L"button-green.bmp"},
        {"plain, not yet repainted", BS_PUSHBUTTON, FALSE, L"button-green.bmp"},
        {"plain, repainted", BS_PUSHBUTTON, TRUE, L"button-grey.bmp"},
    };
    // Finishes the first paint, which would otherwise be counted in the first step.
    UpdateWindow(host.Handle());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = button.paints;
        // The message takes a whole button style, so the type bits of kStyle are cleared before
        // the new type goes in.
        SendMessageW(button.Handle(), BM_SETSTYLE, (CHotButton::kStyle & ~BS_TYPEMASK) | step.type, step.redraw);
        EXPECT_EQ(button.paints, before + (step.redraw ? 1 : 0));
        // BS_OWNERDRAW must survive in the type bits, because without it the system would draw the
        // button and send no more WM_DRAWITEM.
        EXPECT_EQ(GetWindowLongPtrW(button.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
        const leaftest::CImage look = Cell(step.art, 0);
        EXPECT_TRUE(leaftest::WaitUntil([&] {
            return CountDifferences(leaftest::CaptureClient(host.Handle()), 20, 20, look) == 0;
        }, 5000));
    }
}

TEST(HotButtonControl, AnEmptyCaptionWithTheFocusDrawsOnlyASmallDottedSquare)
{
    leaftest::MoveMouse(0, 0);
    CHostWindow host;
    CHotButton button;
    ASSERT_TRUE(button.Create(host.Handle(), MakeRect(20, 20, 155, 56), L"", CHotButton::kStyle, 0, 5));
    SetForegroundWindow(host.Handle());
    SetFocus(button.Handle());
    ASSERT_TRUE(leaftest::WaitUntil([&] { return GetFocus() == button.Handle(); }, 5000));

    const leaftest::CImage cell = Cell(L"button-grey.bmp", 0);
    // The box of an empty caption: the centre (67, 18) grown by 2, so (65, 16) to (69, 20).
    int outside = -1;
    int dotted = 0;
    EXPECT_TRUE(leaftest::WaitUntil([&] {
        const leaftest::CImage image = leaftest::CaptureClient(host.Handle());
        // Both counts start afresh for each capture, so a failure message describes the last one.
        outside = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 135; ++x) {
                // The right and bottom edges are exclusive: x runs from 65 to 68 and y from 16 to
                // 19, a square of 4 by 4.
                const bool inSquare = x >= 65 && x < 69 && y >= 16 && y < 20;
                if (!inSquare && image.Pixel(20 + x, 20 + y) != cell.Pixel(x, y))
                    ++outside;
            }
        }
        // The same square in host coordinates, moved by the button's offset of 20: 65 + 20 = 85
        // and 16 + 20 = 36.
        dotted = image.CountColour(RECT{85, 36, 89, 40}, RGB(127, 127, 127));
        return outside == 0 && dotted > 0;
    }, 5000)) << outside << " pixels outside the square differ from the art; " << dotted << " dotted";
}

namespace {

// The size of an icon of this process; {0, 0} for none.
SIZE IconSize(HICON icon)
{
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return SIZE{0, 0};
    // GetIconInfo hands out copies of the icon's bitmaps.
    const CBitmap mask(info.hbmMask);
    // The caller of GetIconInfo owns both bitmaps, so each goes into an object of its own before
    // anything else is done.
    const CBitmap colour(info.hbmColor);
    BITMAP bitmap{};
    // The size is read from the colour bitmap. An icon without one leaves `bitmap` zeroed and
    // gives {0, 0}, the same answer as for no icon.
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

}  // namespace

// The main window's class carries the program's icon, large for the taskbar and Alt+Tab and small for
// the title bar.
TEST(InstallerWindowClass, CarriesTheProgramsIconLargeAndSmall)
{
    CCallerNotifier notifier(0, 0, 0, 0);
    const CRunLog log;
    CMessageLoop loop;
    // The window is given the addresses of the notifier, the log and the loop, which are declared
    // before it and so outlive it.
    CInstallerWindow window(RunMode::None, &notifier, &log, &loop, L"");
    const HWND frame = window.CreateFrame(RECT{0, 0, 200, 100}, L"", WS_POPUP);
    ASSERT_TRUE(frame);
    // The icons are read from the window class, not from the window. A missing one has size {0, 0}
    // and fails the comparisons with the system's icon sizes.
    const SIZE large = IconSize(reinterpret_cast<HICON>(GetClassLongPtrW(frame, GCLP_HICON)));
    const SIZE small = IconSize(reinterpret_cast<HICON>(GetClassLongPtrW(frame, GCLP_HICONSM)));
    EXPECT_EQ(large.cx, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(large.cy, GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(small.cx, GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(small.cy, GetSystemMetrics(SM_CYSMICON));
}
