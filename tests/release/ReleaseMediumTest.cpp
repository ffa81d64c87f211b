// The demonstration medium of a release, as a user meets it: start.exe installs the English manual
// through the medium's Leafset.exe, and Leafset.exe removes it again. Run by release-test.sh with
// the medium's folder in LEAF_RELEASE_MEDIUM, after it has signed the programs of that medium.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstdlib>
#include <string>

#include "tests/driver/ChildProcess.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

// The test drives the two programs of the medium as child processes, through their windows, with
// mouse clicks and key presses. start.exe must first install the manual; the uninstall run then
// has something to remove, so the two halves can't be swapped or run alone. Both leave their
// results in the current user's real folders, and CDemoInstallation names those places, checks
// them and clears them. Every wait is bounded, so a program that hangs fails the test instead of
// blocking it.
const wchar_t kLauncherClass[] = L"Leafrun{B81D4A07-6E2F-4C93-A5D8-17E0C9F3B264}";
const wchar_t kInstallerClass[] = L"Leafset{3F9C1E52-0B7D-4A16-9E3C-5D2B8A41C7F0}";
constexpr DWORD kWait = 20000;
// Three times kWait, because this one wait spans the whole installation, from the click to the
// closing message box.
constexpr DWORD kInstallWait = 60000;

std::wstring SpecialFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::wstring Medium()
{
    const char* folder = std::getenv("LEAF_RELEASE_MEDIUM");
    // An unset variable becomes an empty path, which the test reports as a failure before it
    // starts anything.
    return folder == nullptr ? std::wstring() : leaftest::ToWindowsPath(folder);
}

// What the English manual of the demonstration medium installs (Setup\English\Leafset.properties),
// removed before and after the test whatever its outcome.
struct CDemoInstallation {
    // Clears what an aborted earlier run left, so that files found later come from this run. The
    // destructor also runs when an ASSERT leaves the test early.
    CDemoInstallation() { Remove(); }
    ~CDemoInstallation() { Remove(); }
    // The destructor of a copy would remove the manual in the middle of the test.
    CDemoInstallation(const CDemoInstallation&) = delete;
    CDemoInstallation& operator=(const CDemoInstallation&) = delete;

    std::wstring ManualFolder() const { return SpecialFolder(CSIDL_PERSONAL) + L"\\Windrose\\WX-20 Manual"; }
    std::wstring DesktopShortcut() const { return SpecialFolder(CSIDL_DESKTOPDIRECTORY) + L"\\WX-20 Manual.lnk"; }
    std::wstring StartMenuShortcut() const { return SpecialFolder(CSIDL_PROGRAMS) + L"\\Windrose\\WX-20 Manual.lnk"; }
    std::wstring RecordFolder() const
    {
        return SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\Windrose Instruments\\WX-20 Weather Station\\WX-20 English";
    }

    bool NothingLeft() const
    {
        // Of the record only Registry.ini counts: a folder that stays behind without it still
        // passes.
        return !leaftest::PathExists(ManualFolder()) && !leaftest::PathExists(DesktopShortcut()) &&
               !leaftest::PathExists(StartMenuShortcut()) && !leaftest::PathExists(RecordFolder() + L"\\Registry.ini");
    }

    void Remove() const
    {
        leaftest::RemoveTree(ManualFolder());
        DeleteFileW(DesktopShortcut().c_str());
        DeleteFileW(StartMenuShortcut().c_str());
        // Wider than RecordFolder(): the whole company folder goes, with any other product
        // recorded below it.
        leaftest::RemoveTree(SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\Windrose Instruments");
    }
};

bool ClickCentre(HWND control)
{
    const RECT rect = leaftest::ScreenRectOf(control);
    return control && leaftest::Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// True once a visible static control of `window` shows `text`.
bool WaitForStatic(HWND window, const std::wstring& text)
{
    return leaftest::WaitUntil(
        [&] {
            // The controls are looked up again on each poll, so a page that replaces its controls
            // while we wait is still seen. The text must match exactly.
            for (HWND control : leaftest::FindControls(window, L"Static")) {
                if (leaftest::TextOf(control) == text)
                    return true;
            }
            return false;
        },
        kWait);
}

TEST(ReleaseMedium, TheLauncherInstallsTheManualAndTheInstallerRemovesIt)
{
    const std::wstring medium = Medium();
    ASSERT_FALSE(medium.empty()) << "LEAF_RELEASE_MEDIUM names no medium";
    // Created only after the medium is known, so a missing variable fails the test without
    // deleting anything in the user's folders.
    CDemoInstallation installation;

    leaftest::CChildProcess launcher;
    ASSERT_TRUE(launcher.Start(medium + L"\\start.exe", L""));
    const HWND window = leaftest::WaitForTopLevel(launcher.Id(), kLauncherClass, kWait);
    ASSERT_TRUE(window);
    // A missing button needs no check here: IsWindowEnabled is false for a null handle, so the
    // wait below fails.
    const HWND install = leaftest::FindControl(window, 1001);
    const RECT list = leaftest::ClientScreenRectOf(leaftest::FindControl(window, 1000));
    // The first row is English.
    ASSERT_TRUE(leaftest::Click(list.left + 60, list.top + 10));
    // The button must be enabled by the selection first; a click on a disabled button does
    // nothing.
    ASSERT_TRUE(leaftest::WaitUntil([&] { return IsWindowEnabled(install) != FALSE; }, kWait));
    ASSERT_TRUE(ClickCentre(install));
    const leaftest::MessageBoxInfo completed = leaftest::WaitForMessageBox(launcher.Id(), kInstallWait);
    ASSERT_TRUE(completed.window);
    EXPECT_EQ(completed.text, L"The manual is installed.");
    // EXPECT rather than ASSERT, so that a missing file is reported and the removal is still
    // tried.
    EXPECT_TRUE(leaftest::PathExists(installation.ManualFolder() + L"\\index.html"));
    EXPECT_TRUE(leaftest::PathExists(installation.DesktopShortcut()));
    EXPECT_TRUE(leaftest::PathExists(installation.StartMenuShortcut()));
    ASSERT_TRUE(leaftest::AnswerMessageBox(completed, IDOK, kWait));
    ASSERT_TRUE(ClickCentre(leaftest::FindControl(window, 1003)));
    ASSERT_TRUE(launcher.Wait(kWait));
    // The launcher is expected to end with 1 after a successful installation, while the installer
    // below must end with 0.
    EXPECT_EQ(launcher.ExitCode(), 1u);

    leaftest::CChildProcess installer;
    ASSERT_TRUE(installer.Start(medium + L"\\Setup\\English\\Leafset.exe", L"uninstall"));
    const HWND removal = leaftest::WaitForTopLevel(installer.Id(), kInstallerClass, kWait);
    ASSERT_TRUE(removal);
    // Return is pressed only once this page shows; sent earlier, the key could reach the window
    // before it can take the answer.
    ASSERT_TRUE(WaitForStatic(removal, L"This manual will be removed from this computer:"));
    ASSERT_TRUE(leaftest::PressKey(removal, VK_RETURN));
    ASSERT_TRUE(WaitForStatic(removal, L"The manual has been removed."));
    // Checked while the installer is still open: everything must be gone by the time it says so,
    // not only after it has ended.
    EXPECT_TRUE(installation.NothingLeft());
    ASSERT_TRUE(leaftest::PressKey(removal, VK_RETURN));
    ASSERT_TRUE(installer.Wait(kWait));
    EXPECT_EQ(installer.ExitCode(), 0u);
}

}  // namespace
