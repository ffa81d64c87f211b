#include <gtest/gtest.h>

#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/Wait.h"

TEST(Instance, ASecondInstallerEndsAtOnceAndLeavesOneWindow)
{
    CInstalledManual installed;
    CRunningInstaller first;
    ASSERT_TRUE(first.Start(installed.medium, L"uninstall"));
    ASSERT_TRUE(first.WaitForMainWindow());

    CRunningInstaller second;
    ASSERT_TRUE(second.Start(installed.medium, L"install"));
    DWORD exitCode = 1;
    ASSERT_TRUE(second.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(second.caller.Codes().empty());

    size_t windows = 0;
    for (HWND window : leaftest::TopLevelWindows(0))
        windows += leaftest::ClassOf(window) == kMainWindowClass ? 1 : 0;
    EXPECT_EQ(windows, 1u);
    EXPECT_TRUE(first.process.IsRunning());
    EXPECT_TRUE(installed.Untouched());
}
