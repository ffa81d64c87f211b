/*
 * Runs the launcher on a fixture medium that carries the real installer, and checks that a click
 * on Install ends with the manual's pages in the user's documents folder. The test writes the
 * medium, drives the launcher's window by mouse, then waits for the installer's window and after
 * it for a message box of the launcher's process. CInstalledManual supplies the name that goes
 * into the installer's properties and also into the paths checked and removed, so that these
 * agree. It is declared first and therefore destroyed last, after the launcher and the medium.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <string>

#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/RunningLauncher.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/WindowFinder.h"

namespace {

// Milliseconds. Longer than CRunningLauncher::kWait, because the box it is used for comes only
// when the whole installation is over.
constexpr DWORD kInstallWait = 30000;
const wchar_t kInstallerWindowClass[] = L"Leafset{3F9C1E52-0B7D-4A16-9E3C-5D2B8A41C7F0}";

std::wstring SpecialFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// What one installation leaves in the user's folders, removed again whatever the test's outcome.
class CInstalledManual {
public:
    // Process id and tick count keep runs apart: process 4312 at tick 90500 gives "Launcher test
    // 4312-90500".
    CInstalledManual()
        : m_name(L"Launcher test " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount()))
    {
    }
    ~CInstalledManual()
    {
        leaftest::RemoveTree(Folder());
        leaftest::RemoveTree(SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\Leaf Tests\\" + m_name);
        // Removes the shared parent only when it is empty, so entries of another run keep it in
        // place.
        RemoveDirectoryW((SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\Leaf Tests").c_str());
    }
    // A copy would delete the installed folders as soon as it was destroyed.
    CInstalledManual(const CInstalledManual&) = delete;
    CInstalledManual& operator=(const CInstalledManual&) = delete;

    const std::wstring& Name() const { return m_name; }
    std::wstring Folder() const { return SpecialFolder(CSIDL_PERSONAL) + L"\\" + m_name; }

private:
    std::wstring m_name;
};

TEST(LauncherRealInstaller, InstallsTheManualAndReportsCompletion)
{
    CInstalledManual installed;
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}, L"Languages_English.InstallerFile=Setup\\English\\Leafset.exe\n"));
    ASSERT_TRUE(medium.Folder().Copy(leaftest::LeafsetExe(), L"Setup\\English\\Leafset.exe"));
    ASSERT_TRUE(medium.WriteText(L"Setup\\English\\Messages.properties", L""));
    // Seen from Setup\English, ..\..\Manual is the Manual folder at the root of the medium, which
    // is filled below.
    ASSERT_TRUE(medium.WriteText(L"Setup\\English\\Leafset.properties",
                                 L"CompanyName=Leaf Tests\n"
                                 L"ProductName="
                                     + installed.Name()
                                     + L"\n"
                                       L"ModelName=English\n"
                                       L"Administrator=false\n"
                                       L"MessagesFile=Messages.properties\n"
                                       L"SourceDirectory=..\\..\\Manual\n"
                                       L"InstallDirectory="
                                     + installed.Name()
                                     + L"\n"
                                       L"ManualName=Launcher test manual\n"
                                       L"Version=1\n"
                                       L"RequireSpace=1024\n"));
    ASSERT_TRUE(medium.WriteText(L"Manual\\index.html", L"<html><body>Manual</body></html>"));
    ASSERT_TRUE(medium.WriteText(L"Manual\\pages\\use.html", L"<html><body>Use</body></html>"));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_TRUE(launcher.ClickRow(0));
    ASSERT_TRUE(launcher.WaitUntilEnabled(1001));

    ASSERT_TRUE(launcher.ClickControl(1001));
    // The installer is a process of its own whose id the test does not have, so the window class
    // has to identify it.
    EXPECT_TRUE(leaftest::WaitForTopLevel(0, kInstallerWindowClass, CRunningLauncher::kWait));
    const leaftest::MessageBoxInfo box = leaftest::WaitForMessageBox(launcher.Process().Id(), kInstallWait);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.caption, L"Information");
    EXPECT_EQ(box.text, L"Install completed.");
    // Looked up once, without waiting: the installer's window must already be gone when the
    // launcher reports completion.
    EXPECT_FALSE(leaftest::FindTopLevel(0, kInstallerWindowClass));
    EXPECT_TRUE(leaftest::PathExists(installed.Folder() + L"\\index.html"));
    EXPECT_TRUE(leaftest::PathExists(installed.Folder() + L"\\pages\\use.html"));
    EXPECT_TRUE(leaftest::AnswerMessageBox(box, IDOK, CRunningLauncher::kWait));
    ASSERT_TRUE(launcher.ClickControl(1003));
    EXPECT_TRUE(launcher.EndsWith(1));
}

}
