#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "checker/CheckMedium.h"
#include "common/PathHelpers.h"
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

// The longest Documents folder the checker gives is the installer's: a manual whose deepest path
// (the shortcut's target, index.html) leaves just this PC's Documents folder installs whole, and one
// a character deeper is refused before anything is copied, as the checker's error says.
TEST(CheckerPrediction, TheDeepestManualThatFitsThisDocumentsFolderInstalls)
{
    for (const size_t deeper : {0u, 1u}) {
        SCOPED_TRACE(deeper ? "one character too deep" : "just deep enough");
        CInstallerMedium medium;
        const std::wstring documents = medium.Destination();
        const std::wstring file = L"index.html";
        const size_t deepest = MAX_PATH - 2 - documents.size() + deeper;
        const std::wstring parent = medium.Unique() + L"Manual\\";
        const std::wstring folder = parent + std::wstring(deepest - parent.size() - 1 - file.size(), L'd');
        medium.settings[L"InstallDirectory"] = folder;
        ASSERT_TRUE(medium.Write());
        ASSERT_TRUE(medium.WriteManualFile(file, "guide"));

        CCheckReport report;
        CheckInstallerFolder(medium.Folder().Path(), report);
        EXPECT_EQ(report.Count(Severity::Error), deeper);
        ASSERT_EQ(report.Languages().size(), 1u);
        EXPECT_EQ(report.Languages()[0].Depth.Deepest, deepest);
        EXPECT_EQ(report.Languages()[0].Depth.LongestDestination, documents.size() - deeper);

        leaftest::CChildProcess install;
        ASSERT_TRUE(install.Start(medium.Program(), L"install quiet log=\"" + medium.Folder().PathOf(L"install.log") + L"\""));
        ASSERT_TRUE(install.Wait(kStartLimit));
        EXPECT_EQ(install.ExitCode(), deeper ? 1u : 0u);
        EXPECT_EQ(FileExists(documents + L"\\" + folder + L"\\" + file), !deeper);
        EXPECT_EQ(FileExists(documents + L"\\" + medium.Unique() + L"Manual"), !deeper);
    }
}

}  // namespace
