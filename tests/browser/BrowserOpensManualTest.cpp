// After an installation by the real programs, every way a user opens the manual brings up the
// session's browser with that document: the desktop and the Start-menu shortcut, opened as the
// shell opens them, show the installed start page, and the launcher's Open the medium's.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>

#include "tests/browser/InstalledDemo.h"
#include "tests/browser/PageTitle.h"
#include "tests/browser/SessionBrowser.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

const wchar_t kLauncherClass[] = L"Leafrun{B81D4A07-6E2F-4C93-A5D8-17E0C9F3B264}";
constexpr DWORD kWindowLimit = 20000;
// The browser's first start in a fresh profile takes a few seconds, more on a loaded machine.
constexpr DWORD kPageLimit = 30000;

bool OpenInShell(const std::wstring& file)
{
    return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

void ClickCentre(HWND control)
{
    const RECT box = leaftest::ScreenRectOf(control);
    leaftest::Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// Starts the medium's launcher, selects the first language (English, for this session's user) and
// presses Open.
bool OpenWithTheLauncher(const CInstalledDemo& demo, leaftest::CChildProcess& launcher)
{
    if (!launcher.Start(demo.Medium().PathOf(L"start.exe"), L""))
        return false;
    const HWND window = leaftest::WaitForTopLevel(launcher.Id(), kLauncherClass, kWindowLimit);
    if (!window)
        return false;
    launcher.WaitForInputIdle(kWindowLimit);
    const HWND view = GetWindow(window, GW_CHILD);
    const RECT list = leaftest::ClientScreenRectOf(GetDlgItem(view, 1000));
    const HWND open = GetDlgItem(view, 1002);
    // Wine takes a click only once the X server has shown the window: click until it is taken.
    if (!leaftest::WaitUntil(
            [&] {
                if (IsWindowEnabled(open))
                    return true;
                leaftest::Click(list.left + 60, list.top + 10);
                return leaftest::WaitUntil([&] { return IsWindowEnabled(open) != FALSE; }, 1000);
            },
            kWindowLimit))
        return false;
    ClickCentre(open);
    return true;
}

}  // namespace

TEST(BrowserOpensManual, TheShortcutsAndTheLaunchersOpenShowTheirDocument)
{
    ASSERT_TRUE(leaftest::CSessionBrowser::IsInstalled())
        << "Debian's chromium is not installed: ./dev installs it when run as root";
    const CInstalledDemo demo({L"English"});
    ASSERT_TRUE(demo.Installed());

    const struct {
        const char* name;
        std::function<bool(leaftest::CChildProcess&)> open;
        std::wstring document;
    } cases[] = {
        {"desktop shortcut", [&](leaftest::CChildProcess&) { return OpenInShell(demo.DesktopShortcut(L"English")); },
         demo.ShortcutTarget(L"English")},
        {"Start-menu shortcut",
         [&](leaftest::CChildProcess&) { return OpenInShell(demo.StartMenuShortcut(L"English")); },
         demo.ShortcutTarget(L"English")},
        {"the launcher's Open",
         [&](leaftest::CChildProcess& launcher) { return OpenWithTheLauncher(demo, launcher); },
         demo.Medium().PathOf(L"Manual\\English\\index.html")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring title = leaftest::TitleOfPage(test.document);
        ASSERT_FALSE(title.empty());
        // A browser of its own for each way, so that the page it shows can only be this one's.
        const leaftest::CSessionBrowser browser;
        ASSERT_TRUE(browser.Stop());
        leaftest::CChildProcess launcher;
        ASSERT_TRUE(test.open(launcher));
        EXPECT_TRUE(browser.WaitForPage(test.document, title, kPageLimit))
            << "expected " << leaftest::ToUtf8(test.document) << " titled \"" << leaftest::ToUtf8(title)
            << "\"; the browser shows:\n"
            << leaftest::ToUtf8(leaftest::Describe(browser.Pages())) << "(its output: " << leaftest::ToUtf8(browser.LogFile())
            << ")";
        if (launcher.IsRunning()) {
            EXPECT_FALSE(leaftest::FindMessageBox(launcher.Id()).window) << "the launcher reported an error";
        }
    }
}
