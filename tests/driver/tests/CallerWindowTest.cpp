/*
 * Checks a caller window that records the messages posted to it: the command-line text it hands to
 * a program, the order and values of posts from another process, and the filtering and time limit
 * of its waits. The second test launches the target program and presses keys in it; the third
 * posts to the window itself.
 */
#include "tests/driver/tests/TargetSession.h"

#include "tests/driver/Input.h"

#include <cwchar>

using leaftest::CCallerWindow;
using leaftest::Notification;

class DriverCallerWindow : public TargetSession {};

TEST_F(DriverCallerWindow, ParametersCarryTheHandleAsThirtyTwoBitHex)
{
    CCallerWindow window(0x8123);
    ASSERT_NE(window.Handle(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(window.Handle()), static_cast<uintptr_t>(window.HandleValue()));
    EXPECT_EQ(window.Message(), 0x8123u);
    wchar_t expected[96];
    swprintf(expected, 96, L"handle=%X messageid=8123 applicationid=7FFFFFFF", window.HandleValue());
    EXPECT_EQ(window.Parameters(0x7FFFFFFF), expected);
    EXPECT_TRUE(window.Codes().empty());
}

TEST_F(DriverCallerWindow, RecordsThePostsOfAnotherProcessInOrderWithTheirValues)
{
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(leaftest::PressKey(target.MainThreadId(), 'Q'));
    ASSERT_TRUE(leaftest::PressKey(target.MainThreadId(), 'R'));
    ASSERT_TRUE(caller.WaitForCode(leaftarget::kEventKeyDown, 5000, 2));

    std::vector<Notification> received = caller.Notifications();
    // One report of the start and two of the keys; the assertion also guards the indexing below.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].code, leaftarget::kEventStarted);
    EXPECT_EQ(received[0].value, static_cast<LPARAM>(kApplicationId));
    EXPECT_EQ(received[1].code, leaftarget::kEventKeyDown);
    EXPECT_EQ(received[1].value, 'Q');
    EXPECT_EQ(received[2].value, 'R');
    EXPECT_LE(received[0].milliseconds, received[1].milliseconds);
    EXPECT_LE(received[1].milliseconds, received[2].milliseconds);
    EXPECT_EQ(caller.Count(leaftarget::kEventKeyDown), 2u);
    EXPECT_EQ(caller.Codes(), (std::vector<WPARAM>{leaftarget::kEventStarted, leaftarget::kEventKeyDown,
                                                   leaftarget::kEventKeyDown}));
}

TEST_F(DriverCallerWindow, IgnoresOtherMessagesAndWaitsNoLongerThanItsLimit)
{
    // Both carry code 9 but the wrong message number, so neither may satisfy the wait below.
    PostMessageW(caller.Handle(), caller.Message() + 1, 9, 1);
    PostMessageW(caller.Handle(), WM_USER, 9, 2);
    ULONGLONG before = GetTickCount64();
    EXPECT_FALSE(caller.WaitForCode(9, 300));
    ULONGLONG waited = GetTickCount64() - before;
    // The tick count moves in coarse steps, so a wait of 300 may measure slightly less.
    EXPECT_GE(waited, 290u);
    EXPECT_LT(waited, 2000u);

    PostMessageW(caller.Handle(), caller.Message(), 9, 3);
    EXPECT_TRUE(caller.WaitForCode(9, 1000));
    // One matching post has arrived, so asking for two must run into the limit.
    EXPECT_FALSE(caller.WaitForCode(9, 100, 2));
    std::vector<Notification> received = caller.Notifications();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].value, 3);
}
