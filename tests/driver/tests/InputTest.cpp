/*
 * Sends synthetic keys and mouse actions to the target program and checks what arrived there and
 * in what order. TargetSession's Launch starts the target and waits for its window; the tests then
 * press keys or move the mouse through the driver. The input is handled in another process, so
 * results are awaited, either by polling the target's focus and text or through the notifications
 * it sends to the caller window.
 */
#include "tests/driver/tests/TargetSession.h"

#include "tests/driver/Input.h"

namespace {

// GetFocus sees only the calling thread's own input queue, so the focus of the target's thread is
// asked for by thread id. Null means that the thread has no focus window or that the query failed.
HWND FocusOf(DWORD threadId)
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

}  // namespace

class DriverInput : public TargetSession {
protected:
    // The values of the key reports so far (virtual key, with the Shift flag).
    std::vector<LPARAM> KeyReports()
    {
        std::vector<LPARAM> keys;
        for (const leaftest::Notification& notification : caller.Notifications()) {
            if (notification.code == leaftarget::kEventKeyDown)
                keys.push_back(notification.value);
        }
        return keys;
    }
};

TEST_F(DriverInput, KeysReachTheFocusedControlAsTypedCharacters)
{
    ASSERT_TRUE(Launch());
    HWND edit = leaftest::FindControl(window, leaftarget::kEditId);
    ASSERT_EQ(FocusOf(target.MainThreadId()), edit);
    // The thread, the top-level window and the edit control are each used as the address of one
    // key, and all three must end in the focused edit. Only B is sent with Shift, hence "aBc".
    ASSERT_TRUE(leaftest::PressKey(target.MainThreadId(), 'A'));
    ASSERT_TRUE(leaftest::PressKey(window, 'B', true));
    ASSERT_TRUE(leaftest::PressKey(edit, 'C'));
    EXPECT_TRUE(leaftest::WaitUntil([&] { return leaftest::TextOf(edit) == L"aBc"; }, 5000))
        << "edit holds " << leaftest::TextOf(edit).size() << " characters";
}

TEST_F(DriverInput, ShiftIsHeldForItsKeyOnlyAndKeepsTheOrderOfKeys)
{
    ASSERT_TRUE(Launch());
    HWND edit = leaftest::FindControl(window, leaftarget::kEditId);
    HWND button = leaftest::FindControl(window, leaftarget::kButtonId);
    const LPARAM shiftTab = VK_TAB | leaftarget::kShiftFlag;

    // The target's filter moves the focus on Tab, backwards with Shift, as the programs do.
    ASSERT_TRUE(leaftest::PressKey(target.MainThreadId(), VK_TAB));
    ASSERT_TRUE(leaftest::WaitUntil([&] { return FocusOf(target.MainThreadId()) == button; }, 5000));
    ASSERT_TRUE(leaftest::PressKey(target.MainThreadId(), VK_TAB, true));
    ASSERT_TRUE(leaftest::WaitUntil([&] { return FocusOf(target.MainThreadId()) == edit; }, 5000));

    // Pressed without waiting in between: each key keeps its own Shift state and its place.
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(leaftest::PressKey(target.MainThreadId(), VK_TAB, true));
        ASSERT_TRUE(leaftest::PressKey(target.MainThreadId(), 'X'));
    }
    // Two single Tabs and five rounds of two keys make 2 + 5 * 2 = 12 reports.
    ASSERT_TRUE(caller.WaitForCode(leaftarget::kEventKeyDown, 5000, 12));
    std::vector<LPARAM> expected{VK_TAB, shiftTab};
    for (int round = 0; round < 5; ++round) {
        expected.push_back(shiftTab);
        expected.push_back('X');
    }
    EXPECT_EQ(KeyReports(), expected);
}

TEST_F(DriverInput, PressKeyFailsForAThreadWithoutFocus)
{
    // No caller parameters are passed here, so no start report can be awaited; a fixed pause takes
    // its place.
    ASSERT_TRUE(target.Start(TargetExe(), L"hang"));
    leaftest::PumpFor(200);
    EXPECT_FALSE(leaftest::PressKey(target.MainThreadId(), 'A'));
    EXPECT_FALSE(leaftest::PressKey(target.MainThreadId(), VK_TAB, true));
}

TEST_F(DriverInput, MouseHoversLeavesAndClicks)
{
    ASSERT_TRUE(Launch());
    RECT client = leaftest::ClientScreenRectOf(window);

    ASSERT_TRUE(leaftest::MoveMouse(client.left + 280, client.top + 180));
    ASSERT_TRUE(caller.WaitForCode(leaftarget::kEventMouseEntered, 5000));
    // The mouse is moved in screen coordinates but reported relative to the client area, so the
    // client's origin drops out and (280, 180) remains.
    EXPECT_EQ(LatestValue(caller, leaftarget::kEventMouseEntered), MAKELPARAM(280, 180));
    ASSERT_TRUE(leaftest::MoveMouse(client.right + 100, client.bottom + 100));
    EXPECT_TRUE(caller.WaitForCode(leaftarget::kEventMouseLeft, 5000));

    ASSERT_TRUE(leaftest::Click(client.left + 300, client.top + 20));
    ASSERT_TRUE(caller.WaitForCode(leaftarget::kEventClicked, 5000));
    EXPECT_EQ(LatestValue(caller, leaftarget::kEventClicked), MAKELPARAM(300, 20));

    const RECT& button = leaftarget::kButtonRect;
    // The middle of the button, which reports under a code of its own rather than as a click on
    // the window.
    ASSERT_TRUE(leaftest::Click(client.left + (button.left + button.right) / 2, client.top + (button.top + button.bottom) / 2));
    EXPECT_TRUE(caller.WaitForCode(leaftarget::kEventButtonClicked, 5000));
}
