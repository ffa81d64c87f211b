/*
 * Runs the real installer as a separate process from a scratch medium and follows it through the
 * codes sent to its caller, its message boxes, its exit code and the files it leaves. Each run is
 * halted at a message box, where the test can look at it while its worker waits, and goes on when
 * the box is answered. Code 4 reports the start and 5 that the run is alive. At the end come 2
 * with exit code 0 for completion, 0 with exit code 1 for failure, or 1 with exit code 2 for a
 * cancel.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "installer/tests/RunningInstaller.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/Wait.h"

namespace {

// Gives the expected codes a vector type, since a bare braced list cannot be an argument of
// EXPECT_EQ.
std::vector<WPARAM> Codes(std::initializer_list<WPARAM> codes)
{
    return codes;
}

// A medium with a small manual whose manual folder is blocked at the destination by a file, so
// that the installation waits in the retry box "Can not create ..." until the file has gone.
struct BlockedInstall {
    BlockedInstall()
    {
        // A constructor cannot contain the return that ASSERT_TRUE makes, so these checks only
        // record a failure and the test goes on.
        EXPECT_TRUE(medium.Write());
        EXPECT_TRUE(medium.WriteManualFile(L"index.html", "<html><body>Guide</body></html>"));
        EXPECT_TRUE(medium.WriteManualFile(L"pages\\one.html", std::string(3000, 'x')));
        // A file under the manual folder's own name: no folder can be created while it is there.
        EXPECT_TRUE(leaftest::WriteBytes(medium.ManualFolder(), "in the way"));
    }

    std::wstring BoxText() const { return L"Can not create \"" + medium.ManualFolder() + L"\"."; }

    CInstallerMedium medium;
};

} // namespace

TEST(Install, ReportsStartedThenAliveWhileARetryBoxWaitsThenCompleted)
{
    BlockedInstall blocked;
    CRunningInstaller installer;
    ASSERT_TRUE(installer.Start(blocked.medium, L"install timeout=1"));
    const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.caption, L"Error");
    EXPECT_EQ(box.text, blocked.BoxText());
    EXPECT_EQ(box.buttons, (std::vector<int>{IDRETRY, IDCANCEL}));
    // Three alive reports after the one start report make up the four entries required below.
    ASSERT_TRUE(installer.caller.WaitForCode(5, 10000, 3));

    // While the box waits: one alive report a second.
    const auto waiting = installer.caller.Notifications();
    ASSERT_GE(waiting.size(), 4u);
    EXPECT_EQ(waiting[0].code, 4u);
    for (size_t i = 1; i < waiting.size(); ++i) {
        EXPECT_EQ(waiting[i].code, 5u);
        EXPECT_EQ(waiting[i].value, 7);
        // The first alive report has only the start report before it, so gaps are measured from
        // the second on. The bounds leave room for a timer of 1000 ms that comes a little early or
        // late.
        if (i >= 2) {
            const ULONGLONG gap = waiting[i].milliseconds - waiting[i - 1].milliseconds;
            EXPECT_GE(gap, 700u);
            EXPECT_LE(gap, 2000u);
        }
    }

    // The file has to go before Retry is answered, or the folder could not be created on the
    // second attempt either.
    ASSERT_TRUE(DeleteFileW(blocked.medium.ManualFolder().c_str()));
    ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDRETRY, kStepLimit));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
    // The number of alive reports depends on how long the box was open, so the ends of the list
    // and single codes are checked instead of the whole list.
    const std::vector<WPARAM> codes = installer.caller.Codes();
    EXPECT_EQ(codes.front(), 4u);
    EXPECT_EQ(codes.back(), 2u);
    EXPECT_EQ(installer.caller.Count(2), 1u);
    EXPECT_EQ(installer.caller.Count(0) + installer.caller.Count(1), 0u);

    std::string page;
    ASSERT_TRUE(leaftest::ReadBytes(blocked.medium.ManualFolder() + L"\\index.html", page));
    EXPECT_EQ(page, "<html><body>Guide</body></html>");
    EXPECT_TRUE(leaftest::PathExists(blocked.medium.ManualFolder() + L"\\pages\\one.html"));
    EXPECT_TRUE(leaftest::PathExists(blocked.medium.DesktopShortcut()));
    EXPECT_TRUE(leaftest::PathExists(blocked.medium.StartMenuShortcut()));
    const std::wstring record = blocked.medium.RecordFile();
    wchar_t value[MAX_PATH];
    // The default is an empty text, so a missing key or a missing record fails the comparison.
    GetPrivateProfileStringW(L"Install", L"DestinationDirectory", L"", value, MAX_PATH, record.c_str());
    EXPECT_EQ(std::wstring(value), blocked.medium.Destination());
    GetPrivateProfileStringW(L"Install", L"ManualName", L"", value, MAX_PATH, record.c_str());
    EXPECT_STREQ(value, L"Test Guide");
    GetPrivateProfileStringW(L"Install", L"TotalSize", L"", value, MAX_PATH, record.c_str());
    // The sizes of the two manual files: 31 bytes of index.html and 3000 of one.html, 3031 in all.
    EXPECT_STREQ(value, std::to_wstring(31 + 3000).c_str());
}

TEST(Install, AFailureReportsCodeZeroAndExitsOne)
{
    CInstallerMedium medium;
    // 10^18 bytes still fit in a signed 64-bit number but exceed the free space of the drive. In
    // the message they become about 953 674 316 406 megabytes of 1 048 576 bytes.
    medium.settings[L"RequireSpace"] = L"1000000000000000000";
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
    CRunningInstaller installer;
    ASSERT_TRUE(installer.Start(medium, L"install"));
    const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
    ASSERT_TRUE(box.window);
    wchar_t expected[128];
    swprintf(expected, 128, L"Not enough drive space. Require %.1f mega bytes.", 1e18 / 1048576.0);
    EXPECT_EQ(box.text, expected);
    ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDOK, kStepLimit));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 1u);
    EXPECT_EQ(installer.caller.Codes(), Codes({4, 0}));
    // The failure must come before anything is installed, so not even the folder may exist.
    EXPECT_FALSE(leaftest::PathExists(medium.ManualFolder()));
}

TEST(Install, CloseRequestsWaitForTheWorkerAndACancelFromTheRetryBoxExitsTwo)
{
    BlockedInstall blocked;
    CRunningInstaller installer;
    ASSERT_TRUE(installer.Start(blocked.medium, L"install"));
    // With the box open the worker is held in the middle of its job, so the close request below is
    // sure to arrive while it runs.
    const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
    ASSERT_TRUE(box.window);
    const HWND mainWindow = installer.WaitForMainWindow();
    ASSERT_TRUE(mainWindow);

    ASSERT_TRUE(leaftest::CloseRequest(mainWindow));
    // The tick is handled after the close request, and a closed window would take no tick.
    ASSERT_TRUE(installer.WaitForTick()) << "closed while the worker runs";
    EXPECT_TRUE(IsWindowVisible(mainWindow)) << "closed while the worker runs";
    EXPECT_TRUE(installer.process.IsRunning());

    ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDCANCEL, kStepLimit));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 2u);
    // No timeout was given, so no alive report comes by itself, as the last test shows. The single
    // 5 belongs to the close request and the tick above.
    EXPECT_EQ(installer.caller.Codes(), Codes({4, 5, 1}));
}

TEST(Install, AFailedLoadReportsFailedThenStartedAndTheProcedureShowsItsOwnFailure)
{
    CInstallerMedium medium;
    // The medium has no file of this name, as Write always calls its own messages.properties, so
    // the load fails.
    medium.settings[L"MessagesFile"] = L"missing.properties";
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
    CRunningInstaller installer;
    ASSERT_TRUE(installer.Start(medium, L"install"));
    const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.caption, L"Error");
    EXPECT_EQ(box.text, L"No destination.");
    // The failed load is reported before the start. The procedure runs all the same and stops for
    // want of a destination, which adds the second 0 once its box is answered.
    EXPECT_EQ(installer.caller.Codes(), Codes({0, 4}));
    // The page is shown and the posted close request waits for the worker.
    EXPECT_TRUE(installer.WaitForMainWindow());

    ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDOK, kStepLimit));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 1u);
    EXPECT_EQ(installer.caller.Codes(), Codes({0, 4, 0}));
}

TEST(Install, NoAliveReportWithoutAPeriodOrForAPeriodBeyondTheTimersRange)
{
    // 4294968 s are 4294968000 ms, which 32 bits would wrap to 704 ms. A negative period must be
    // refused as such: -4294967 s would wrap to 296 ms, where a small one such as -5 s would wrap
    // past the timers' range and SetTimer's cap would hide the fault.
    for (const wchar_t* timeout : {L"", L"timeout=0", L"timeout=-4294967", L"timeout=4294968"}) {
        // Each period gets a medium and a process of its own, and both are gone before the next
        // turn starts.
        BlockedInstall blocked;
        CRunningInstaller installer;
        ASSERT_TRUE(installer.Start(blocked.medium, std::wstring(L"install ") + timeout));
        const leaftest::MessageBoxInfo box = installer.WaitForMessageBox(kStartLimit);
        ASSERT_TRUE(box.window) << timeout;
        // Longer than either wrapped period: a timer of 704 ms would have fired three times by
        // now, one of 296 ms eight times.
        leaftest::PumpFor(2500);
        EXPECT_EQ(installer.caller.Count(5), 0u) << timeout;
        ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDCANCEL, kStepLimit));
        DWORD exitCode = 0;
        ASSERT_TRUE(installer.WaitForExit(exitCode)) << timeout;
        EXPECT_EQ(installer.caller.Codes(), Codes({4, 1})) << timeout;
    }
}
