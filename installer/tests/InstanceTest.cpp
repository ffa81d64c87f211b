/*
 * Keeps one uninstall run open at its window and starts further runs from the same medium, which
 * must give way to it. A plain second run ends with exit code 0, a quiet one with 1 and a reason
 * in its log. In both cases the first run goes on and the installed manual stays whole.
 */
#include <gtest/gtest.h>

#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/driver/Wait.h"

TEST(Instance, ASecondInstallerEndsAtOnceAndLeavesOneWindow)
{
    CInstalledManual installed;
    CRunningInstaller first;
    ASSERT_TRUE(first.Start(installed.medium, L"uninstall"));
    // The first window must be there before the second process starts, or the order of the two
    // would be left to chance.
    ASSERT_TRUE(first.WaitForMainWindow());

    CRunningInstaller second;
    ASSERT_TRUE(second.Start(installed.medium, L"install"));
    // Starts at 1, so that the 0 expected below has to come from the process.
    DWORD exitCode = 1;
    ASSERT_TRUE(second.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
    // The second run reports nothing to its caller, not even a start.
    EXPECT_TRUE(second.caller.Codes().empty());

    size_t windows = 0;
    for (HWND window : leaftest::TopLevelWindows(0))
        windows += leaftest::ClassOf(window) == kMainWindowClass ? 1 : 0;
    EXPECT_EQ(windows, 1u);
    EXPECT_TRUE(first.process.IsRunning());
    EXPECT_TRUE(installed.Untouched());
}

TEST(Instance, AQuietRunBesideAnOpenWindowFailsAndSaysWhyInItsLog)
{
    CInstalledManual installed;
    CRunningInstaller first;
    ASSERT_TRUE(first.Start(installed.medium, L"uninstall"));
    ASSERT_TRUE(first.WaitForMainWindow());

    leaftest::CScratchFolder logs;
    // Both jobs are tried, as either would alter the installed manual if it ran.
    for (const wchar_t* job : {L"install", L"uninstall"}) {
        SCOPED_TRACE(testing::Message() << job);
        const std::wstring log = logs.PathOf(std::wstring(job) + L".log");
        leaftest::CChildProcess quiet;
        ASSERT_TRUE(quiet.Start(installed.medium.Program(), std::wstring(job) + L" quiet log=" + log));
        ASSERT_TRUE(quiet.Wait(kStepLimit));
        EXPECT_EQ(quiet.ExitCode(), 1u);
        std::string bytes;
        ASSERT_TRUE(leaftest::ReadBytes(log, bytes));
        // The log is in UTF-8 and is converted before the wide texts are looked for.
        const std::wstring text = leaftest::FromUtf8(bytes);
        EXPECT_NE(text.find(L"Another run of the installer is open: this one does nothing.\r\n"), std::wstring::npos);
        EXPECT_NE(text.find(L"Exit code 1\r\n"), std::wstring::npos);
    }
    EXPECT_TRUE(first.process.IsRunning());
    EXPECT_TRUE(installed.Untouched());
}
