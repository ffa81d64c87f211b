#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "checker/CheckMedium.h"
#include "installer/tests/RunningInstaller.h"

namespace {

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// What leafcheck predicts for settings that fail to load is what the real installer shows: Install
// the page with "No destination.", then it closes; Uninstall closes without asking anything.
TEST(CheckerPrediction, AFailedLoadShowsWhatTheInstallerShows)
{
    CInstallerMedium medium;
    medium.settings[L"InstalDirectory"] = medium.settings[L"InstallDirectory"];
    medium.settings.erase(L"InstallDirectory");
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));

    CCheckReport report;
    CheckInstallerFolder(medium.Folder().Path(), report);
    const std::wstring predicted =
        L"InstallDirectory is missing (this line's key is not it): the installer would fail: Install shows "
        L"\"No destination.\" and closes, Uninstall closes without a word";
    bool found = false;
    for (const Finding& finding : report.Findings())
        found = found || (finding.Level == Severity::Error && finding.Line != 0 && finding.Text == predicted);
    ASSERT_TRUE(found) << Narrow(predicted);

    CRunningInstaller install;
    ASSERT_TRUE(install.Start(medium, L"install"));
    const leaftest::MessageBoxInfo box = install.WaitForMessageBox(kStartLimit);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.text, L"No destination.");
    EXPECT_TRUE(install.WaitForMainWindow());
    ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDOK, kStepLimit));
    DWORD exitCode = 0;
    ASSERT_TRUE(install.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 1u);

    // A message box would hold the process until answered: it ends on its own.
    CRunningInstaller uninstall;
    ASSERT_TRUE(uninstall.Start(medium, L"uninstall"));
    ASSERT_TRUE(uninstall.WaitForExit(exitCode, kStartLimit));
    EXPECT_EQ(exitCode, 1u);
}

}  // namespace
