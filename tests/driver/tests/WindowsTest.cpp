/*
 * Checks how the driver finds, reads, answers and closes windows that belong to another process.
 * Most tests use the target that Launch starts, while the message box test starts its own process
 * for each answer. Searches are checked for what they find and for what they must not find, and
 * waits for both their result and their limit.
 */
#include "tests/driver/tests/TargetSession.h"

#include "tests/driver/Input.h"

using leaftest::MessageBoxInfo;

class DriverWindows : public TargetSession {};

TEST_F(DriverWindows, FindsTheWindowAndItsControlsAndReadsThem)
{
    ASSERT_TRUE(Launch());
    EXPECT_EQ(leaftest::FindTopLevel(target.Id(), leaftarget::kWindowClass), window);
    // With process id 0 the class name alone is enough to find the same window.
    EXPECT_EQ(leaftest::FindTopLevel(0, leaftarget::kWindowClass), window);
    EXPECT_EQ(leaftest::TextOf(window), L"Driver target");
    EXPECT_EQ(leaftest::TopLevelWindows(target.Id()), std::vector<HWND>{window});

    HWND edit = leaftest::FindControl(window, leaftarget::kEditId);
    HWND button = leaftest::FindControl(window, leaftarget::kButtonId);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    // An id that no control has gives null rather than some other control.
    EXPECT_EQ(leaftest::FindControl(window, 999), nullptr);
    EXPECT_EQ(leaftest::FindControls(window, L"button"), std::vector<HWND>{button});
    EXPECT_EQ(leaftest::TextOf(button), L"Press");
    // An edit control's text is not its window title: it must be asked for.
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed"), SMTO_ABORTIFHUNG, 2000, nullptr);
    EXPECT_EQ(leaftest::TextOf(edit), L"typed");

    RECT client = leaftest::ClientScreenRectOf(window);
    EXPECT_EQ(client.left, leaftarget::kWindowLeft);
    EXPECT_EQ(client.top, leaftarget::kWindowTop);
    EXPECT_EQ(client.right - client.left, leaftarget::kWindowWidth);
    EXPECT_EQ(client.bottom - client.top, leaftarget::kWindowHeight);
    // While no box is open the returned record has a null window, which is how callers tell.
    EXPECT_EQ(leaftest::FindMessageBox(target.Id()).window, nullptr);
}

TEST_F(DriverWindows, WaitsForAWindowNoLongerThanItsLimit)
{
    ASSERT_TRUE(Launch());
    ULONGLONG before = GetTickCount64();
    EXPECT_EQ(leaftest::WaitForTopLevel(target.Id(), L"NoSuchClass", 300), nullptr);
    EXPECT_EQ(leaftest::WaitForMessageBox(target.Id(), 300).window, nullptr);
    ULONGLONG waited = GetTickCount64() - before;
    // Two waits of 300 ms run one after the other, 600 ms in all. The lower bound leaves 20 ms
    // because the tick count advances in steps of some milliseconds.
    EXPECT_GE(waited, 580u);
    EXPECT_LT(waited, 3000u);
}

TEST_F(DriverWindows, MessageBoxIsReadAndEachButtonAnswersIt)
{
    // An answer closes the box, so each one needs a new process, with its own caller window to
    // keep the reports apart.
    for (int answer : {IDRETRY, IDCANCEL}) {
        SCOPED_TRACE(testing::Message() << "answer " << answer);
        leaftest::CChildProcess process;
        leaftest::CCallerWindow reports;
        ASSERT_TRUE(process.Start(TargetExe(), reports.Parameters(kApplicationId) + L" box"));
        MessageBoxInfo box = leaftest::WaitForMessageBox(process.Id(), kStartMilliseconds);
        ASSERT_NE(box.window, nullptr);
        EXPECT_EQ(box.caption, leaftarget::kBoxCaption);
        EXPECT_EQ(box.text, leaftarget::kBoxText);
        EXPECT_EQ(box.buttons, (std::vector<int>{IDRETRY, IDCANCEL}));
        // The box has no OK button. The attempt must fail and leave the box open for the real
        // answer that follows.
        EXPECT_FALSE(leaftest::PressDialogButton(box.window, IDOK));

        EXPECT_TRUE(leaftest::AnswerMessageBox(box, answer, 5000));
        ASSERT_TRUE(reports.WaitForCode(leaftarget::kEventBoxAnswered, 5000));
        EXPECT_EQ(LatestValue(reports, leaftarget::kEventBoxAnswered), answer);
        // The handle must be dead and a new search must find nothing, so the box is gone and not
        // just answered.
        EXPECT_FALSE(IsWindow(box.window));
        EXPECT_EQ(leaftest::FindMessageBox(process.Id()).window, nullptr);
    }
}

TEST_F(DriverWindows, CloseRequestClosesTheWindowAsTheSystemWould)
{
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(leaftest::CloseRequest(window));
    EXPECT_TRUE(caller.WaitForCode(leaftarget::kEventCloseRequested, 5000));
    // The window goes first and the process ends afterwards, so the two are awaited in that order
    // before the exit code is read.
    EXPECT_TRUE(leaftest::WaitUntilGone(window, 5000));
    ASSERT_TRUE(target.Wait(5000));
    EXPECT_EQ(target.ExitCode(), static_cast<DWORD>(leaftarget::kClosedExitCode));
}
