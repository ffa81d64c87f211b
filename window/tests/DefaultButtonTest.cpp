/*
 * Checks CDefaultButton on two real system buttons in a visible container. The test walks the
 * default style through a short list of moves and after each one reads the styles and update
 * regions back from the windows themselves, so it sees what the system sees and not just what the
 * object remembers.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "window/DefaultButton.h"
#include "window/tests/TestWindows.h"

namespace {

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

HWND CreateButton(HWND parent, int id, DWORD type, int top)
{
    return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | type, 10, top, 80, 24,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
}

}  // namespace

// The part moves from button to button with the system's button style; the others stay, and each
// button is painted in its new look before MoveTo returns.
TEST(DefaultButton, MovesTheDefaultStyleAndKeepsTheOtherStyles)
{
    CRecordingWindow container;
    ASSERT_TRUE(container.Create(nullptr, MakeRect(0, 0, 300, 200), L"container", WS_POPUP | WS_VISIBLE));
    const HWND first = CreateButton(container.Handle(), 11, BS_DEFPUSHBUTTON, 10);
    const HWND second = CreateButton(container.Handle(), 12, BS_PUSHBUTTON, 40);
    ASSERT_TRUE(first && second);
    // Asks for the painting still due from creation before the moves begin, since the update
    // regions are checked after each of them.
    UpdateWindow(container.Handle());

    CDefaultButton button(first);
    EXPECT_EQ(button.Id(), 11);
    const struct {
        HWND to;
        HWND from;
        int id;
    } moves[] = {{second, first, 12}, {second, first, 12}, {first, second, 11}};
    // The second row repeats the first: moving to the button that is the default already must
    // change nothing. The third row goes back to the first button.
    for (const auto& move : moves) {
        SCOPED_TRACE(move.id);
        button.MoveTo(move.to);
        EXPECT_EQ(button.Get(), move.to);
        EXPECT_EQ(button.Id(), move.id);
        // The button type is a number in the masked bits, not a flag, and BS_PUSHBUTTON is 0, so
        // the masked value is compared as a whole.
        EXPECT_EQ(StyleOf(move.to) & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
        EXPECT_EQ(StyleOf(move.from) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
        for (const HWND each : {first, second}) {
            EXPECT_EQ(StyleOf(each) & (WS_TABSTOP | BS_NOTIFY), static_cast<DWORD>(WS_TABSTOP | BS_NOTIFY));
            // GetUpdateRect returns FALSE when no part of the window waits for painting.
            EXPECT_FALSE(GetUpdateRect(each, nullptr, FALSE));
        }
    }
}
