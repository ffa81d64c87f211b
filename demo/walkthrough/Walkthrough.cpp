// Walks through the assembled demonstration medium as a user would and keeps a screenshot (PNG)
// of every step: select the first language, install its manual, open it in the browser and again
// through the desktop shortcut the installation made, install the Japanese manual, quit; then the
// same medium with the publisher's own art, and the removal of the manuals.
//   demo_walkthrough <medium folder> <screenshot folder> [<pictures folder>]
// With a pictures folder (./dev pictures gives docs/) it also writes the README's pictures there,
// under their own names, once every step has worked. The folders are Unix paths (or Windows paths).
// The exit code is 0 when every step worked.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/PathHelpers.h"
#include "common/PropertyMap.h"
#include "common/ReadPropertiesFile.h"
#include "demo/walkthrough/BrandArt.h"
#include "tests/browser/PageTitle.h"
#include "tests/browser/SessionBrowser.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

const wchar_t kLauncherClass[] = L"Leafrun{B81D4A07-6E2F-4C93-A5D8-17E0C9F3B264}";
const wchar_t kInstallerClass[] = L"Leafset{3F9C1E52-0B7D-4A16-9E3C-5D2B8A41C7F0}";
const DWORD kWait = 15000;
const DWORD kInstallWait = 60000;
// The browser's first start in a fresh profile takes a few seconds.
const DWORD kPageWait = 45000;
// How long the screen must show the same pixels before a screenshot is taken.
const DWORD kStillMilliseconds = 300;
// The launcher's list and buttons; a label picture is 20 pixels high.
const int kList = 1000;
const int kInstall = 1001;
const int kOpen = 1002;
const int kQuit = 1003;
const int kRowHeight = 20;

std::wstring WindowsPath(const wchar_t* path)
{
    return path[0] == L'/' ? leaftest::ToWindowsPath(leaftest::ToUtf8(path)) : std::wstring(path);
}

std::wstring SpecialFolder(int csidl)
{
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return path;
}

RECT WholeScreen()
{
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool SamePixels(const leaftest::CImage& a, const leaftest::CImage& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
        }
    }
    return true;
}

// Waits until the screen has shown the same pixels in `area` for a while: the last step's
// repainting is over, and a screenshot shows its result rather than a window half repainted.
void WaitUntilStill(const RECT& area)
{
    leaftest::CImage last = leaftest::CaptureScreen(area);
    ULONGLONG since = GetTickCount64();
    leaftest::WaitUntil(
        [&] {
            leaftest::CImage now = leaftest::CaptureScreen(area);
            if (!SamePixels(now, last)) {
                last = std::move(now);
                since = GetTickCount64();
            }
            return GetTickCount64() - since >= kStillMilliseconds;
        },
        kWait);
}

// The smallest rectangle holding every pixel that differs between two pictures of the screen:
// where a window that is no Wine window (the browser's) appeared.
RECT ChangedArea(const leaftest::CImage& before, const leaftest::CImage& after)
{
    RECT changed = {after.Width(), after.Height(), 0, 0};
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            if (before.Pixel(x, y) != after.Pixel(x, y)) {
                changed = {std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                           std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
            }
        }
    }
    return changed;
}

RECT Union(HWND first, HWND second)
{
    const RECT a = leaftest::ScreenRectOf(first);
    const RECT b = leaftest::ScreenRectOf(second);
    RECT both = {};
    UnionRect(&both, &a, &b);
    return both;
}

void ClickCentre(HWND control)
{
    const RECT box = leaftest::ScreenRectOf(control);
    leaftest::Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

bool HasFocusWindow(DWORD threadId)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(threadId, &info) && info.hwndFocus != nullptr;
}

bool Fail(const char* what)
{
    std::printf("Walk-through failed: %s\n", what);
    return false;
}

// A medium's start.exe, its window shown and ready for the pointer.
class CLauncherRun {
public:
    bool Start(const std::wstring& medium)
    {
        if (!m_process.Start(medium + L"\\start.exe", L""))
            return Fail("start.exe did not start");
        m_window = leaftest::WaitForTopLevel(m_process.Id(), kLauncherClass, kWait);
        if (!m_window)
            return Fail("the launcher's window did not appear");
        m_view = GetWindow(m_window, GW_CHILD);
        m_process.WaitForInputIdle(kWait);
        // Wine activates a new window once the X server has shown it.
        if (!leaftest::WaitUntil([&] { return HasFocusWindow(m_process.MainThreadId()); }, kWait))
            return Fail("the launcher's window was not activated");
        WaitUntilShown();
        return true;
    }

    // Selects a row of the language list, which enables Install and Open.
    bool Select(int row)
    {
        const RECT list = leaftest::ClientScreenRectOf(GetDlgItem(m_view, kList));
        leaftest::Click(list.left + 60, list.top + kRowHeight / 2 + row * kRowHeight);
        if (!leaftest::WaitUntil([&] { return IsEnabled(kInstall) && IsEnabled(kOpen); }, kWait))
            return Fail("selecting a language did not enable Install and Open");
        // Away from the buttons, so that none shows the pointer's hover.
        leaftest::MoveMouse(list.left + 60, list.bottom + 60);
        WaitUntilShown();
        return true;
    }

    void Press(int id) const { ClickCentre(GetDlgItem(m_view, id)); }

    // Presses Install and keeps the last picture of the installer's window before it closes; then
    // waits for the launcher's report and answers it. `completed` shows the report over the launcher.
    bool Install(leaftest::CImage& installing, leaftest::CImage& completed)
    {
        Press(kInstall);
        const HWND installer = leaftest::WaitForTopLevel(0, kInstallerClass, kWait);
        if (!installer)
            return Fail("the installer's window did not appear");
        // The small manual installs in a moment.
        while (IsWindowVisible(installer)) {
            leaftest::CImage picture = leaftest::Capture(installer);
            if (IsWindowVisible(installer) && !picture.Empty())
                installing = std::move(picture);
            leaftest::PumpFor(20);
        }
        const leaftest::MessageBoxInfo report = leaftest::WaitForMessageBox(m_process.Id(), kInstallWait);
        if (!report.window)
            return Fail("the launcher reported no completed installation");
        std::wprintf(L"The launcher says: %ls\n", report.text.c_str());
        // Without a window manager the launcher, raised when the installer's window went, can end
        // up above its own message box on the screen.
        SetForegroundWindow(report.window);
        leaftest::WaitUntil([&] { return GetForegroundWindow() == report.window; }, kWait);
        WaitUntilStill(Union(m_window, report.window));
        completed = leaftest::CaptureScreen(Union(m_window, report.window));
        return leaftest::AnswerMessageBox(report, IDOK, kWait) || Fail("the report did not close");
    }

    bool Quit()
    {
        Press(kQuit);
        if (!m_process.Wait(kWait))
            return Fail("Quit did not end the launcher");
        std::wprintf(L"start.exe ended with exit code %lu (1 is the launcher's normal exit, after Quit)\n",
                     m_process.ExitCode());
        return m_process.ExitCode() == 1 || Fail("start.exe ended with another exit code");
    }

    // An error box of the launcher, if one is up.
    bool ShowsError() const { return leaftest::FindMessageBox(m_process.Id()).window != nullptr; }

    leaftest::CImage Picture() const { return leaftest::Capture(m_window); }

    void WaitUntilShown() const
    {
        leaftest::WaitUntilPainted(m_window, kWait);
        WaitUntilStill(leaftest::ScreenRectOf(m_window));
    }

private:
    bool IsEnabled(int id) const { return IsWindowEnabled(GetDlgItem(m_view, id)) != FALSE; }

    leaftest::CChildProcess m_process;
    HWND m_window = nullptr;
    HWND m_view = nullptr;
};

class CWalkthrough {
public:
    CWalkthrough(std::wstring medium, std::wstring screenshots, std::wstring pictures)
        : m_medium(std::move(medium)), m_screenshots(std::move(screenshots)), m_pictures(std::move(pictures))
    {
    }

    bool Run()
    {
        CLauncherRun launcher;
        if (!launcher.Start(m_medium))
            return false;
        Save(L"01-launcher", launcher.Picture());
        if (!launcher.Select(0))
            return false;
        Save(L"02-language-selected", launcher.Picture(), L"launcher");
        leaftest::CImage installing;
        leaftest::CImage completed;
        if (!launcher.Install(installing, completed))
            return false;
        Save(L"03-installing", installing, L"installer-progress");
        Save(L"04-install-completed", completed, L"install-completed");

        if (!OpenTheManual(launcher))
            return false;

        if (!launcher.Select(2) || !launcher.Install(installing, completed))
            return false;
        Save(L"07-installing-in-japanese", installing, L"install-progress-japanese");
        if (!launcher.Quit())
            return false;

        return WalkTheBrandedMedium() && RemoveTheManuals() && WritePictures();
    }

private:
    // Open shows the medium's start page in the session's browser, the desktop shortcut the
    // installed one. Where no browser can start, Open must still hand the page on without an error.
    bool OpenTheManual(CLauncherRun& launcher)
    {
        if (!leaftest::CSessionBrowser::IsInstalled()) {
            launcher.Press(kOpen);
            leaftest::PumpFor(3000);
            if (launcher.ShowsError())
                return Fail("opening the manual failed");
            std::printf("No browser can start here: Debian's chromium is not installed (./dev installs it when run "
                        "as root). Open handed the manual's start page to the shell without an error, but nothing "
                        "shows it, so there is no picture of the manual.\n");
            m_missing = "pictures of the manual in the browser (chromium is not installed)";
            return true;
        }
        const leaftest::CSessionBrowser browser;
        if (!ShowInBrowser(browser, L"05-open-shows-the-manual", L"manual-in-browser",
                           m_medium + L"\\Manual\\English\\index.html", [&] {
                               launcher.Press(kOpen);
                               return true;
                           }))
            return false;
        if (launcher.ShowsError())
            return Fail("the launcher reported an error after Open");

        PropertyMap settings;
        if (!ReadPropertiesFile(m_medium + L"\\Setup\\English\\Leafset.properties", settings))
            return Fail("the English installer's settings did not load");
        const std::wstring shortcut =
            CombinePath(SpecialFolder(CSIDL_DESKTOPDIRECTORY), settings.Get(L"DesktopShortcutName"));
        const std::wstring installed = CombinePath(
            CombinePath(SpecialFolder(CSIDL_PERSONAL), settings.Get(L"InstallDirectory")), settings.Get(L"ShortcutFile"));
        return ShowInBrowser(browser, L"06-desktop-shortcut-shows-the-manual", L"", installed, [&] {
            return reinterpret_cast<INT_PTR>(
                       ShellExecuteW(nullptr, L"open", shortcut.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
        });
    }

    // Opens `page` in a browser of its own and keeps a picture of the browser's window once it
    // shows the page, found as what changed on the screen.
    bool ShowInBrowser(const leaftest::CSessionBrowser& browser, const std::wstring& name, const std::wstring& picture,
                       const std::wstring& page, const std::function<bool()>& open)
    {
        if (!browser.Stop())
            return Fail("the browser of an earlier step did not end");
        WaitUntilStill(WholeScreen());
        const leaftest::CImage before = leaftest::CaptureScreen(WholeScreen());
        if (!open())
            return Fail("the shell did not open the manual");
        const std::wstring title = leaftest::TitleOfPage(page);
        if (!browser.WaitForPage(page, title, kPageWait)) {
            std::wprintf(L"The browser showed no %ls titled \"%ls\" within %lu seconds. It shows:\n%ls(its output: %ls)\n",
                         page.c_str(), title.c_str(), kPageWait / 1000,
                         leaftest::Describe(browser.Pages()).c_str(), browser.LogFile().c_str());
            return Fail("the browser did not show the manual");
        }
        WaitUntilStill(WholeScreen());
        const RECT changed = ChangedArea(before, leaftest::CaptureScreen(WholeScreen()));
        if (IsRectEmpty(&changed))
            return Fail("the browser's window did not appear on the screen");
        Save(name, leaftest::CaptureScreen(changed), picture);
        std::wprintf(L"The browser shows %ls\n", page.c_str());
        return true;
    }

    // The medium once more, with the publisher's own background and side art: its labels and
    // installer as a branded medium shows them.
    bool WalkTheBrandedMedium()
    {
        const leaftest::CScratchFolder branded;
        bool copied = !branded.Path().empty();
        leaftest::WalkTree(m_medium, [&](const std::wstring& relative, const WIN32_FIND_DATAW& found) {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                copied = branded.Copy(m_medium + L"\\" + relative, relative) && copied;
        });
        const std::wstring configuration = branded.PathOf(L"Configuration\\Leafrun.properties");
        const std::wstring settings = branded.PathOf(L"Setup\\English\\Leafset.properties");
        std::string configurationText;
        std::string settingsText;
        if (!copied || !leaftest::ReadBytes(configuration, configurationText) ||
            !leaftest::ReadBytes(settings, settingsText) ||
            !branded.Write(L"Pictures\\windrose-background.bmp", BrandBackgroundFile()) ||
            !branded.Write(L"Setup\\English\\windrose-side.bmp", BrandSideArtFile()) ||
            !leaftest::WriteBytes(configuration, configurationText + "\nBackgroundFile=Pictures\\windrose-background.bmp\n") ||
            !leaftest::WriteBytes(settings, settingsText + "\nInstallArtFile=windrose-side.bmp\n"))
            return Fail("the branded medium could not be made");

        CLauncherRun launcher;
        if (!launcher.Start(branded.Path()) || !launcher.Select(0))
            return false;
        Save(L"08-branded-launcher", launcher.Picture(), L"branded-launcher");
        leaftest::CImage installing;
        leaftest::CImage completed;
        if (!launcher.Install(installing, completed))
            return false;
        Save(L"09-branded-installing", installing, L"branded-install");
        return launcher.Quit();
    }

    // The English manual goes as a user removes it, through the confirmation; the Japanese one
    // quietly, so that the walk leaves nothing installed.
    bool RemoveTheManuals()
    {
        leaftest::CChildProcess removal;
        if (!removal.Start(m_medium + L"\\Setup\\English\\Leafset.exe", L"uninstall"))
            return Fail("the removal did not start");
        const HWND window = leaftest::WaitForTopLevel(removal.Id(), kInstallerClass, kWait);
        HWND button = nullptr;
        if (!window || !leaftest::WaitUntil(
                           [&] {
                               button = leaftest::FindControl(window, IDOK);
                               return button && leaftest::TextOf(button) == L"Uninstall";
                           },
                           kWait))
            return Fail("the removal's confirmation did not appear");
        leaftest::MoveMouse(0, 0);
        leaftest::WaitUntilPainted(window, kWait);
        WaitUntilStill(leaftest::ScreenRectOf(window));
        Save(L"10-uninstall-confirmation", leaftest::Capture(window), L"uninstall-confirmation");
        ClickCentre(button);
        if (!leaftest::WaitUntil(
                [&] {
                    button = leaftest::FindControl(window, IDOK);
                    return button && leaftest::TextOf(button) == L"OK";
                },
                kInstallWait))
            return Fail("the removal did not complete");
        ClickCentre(button);
        if (!removal.Wait(kWait) || removal.ExitCode() != 0)
            return Fail("the removal did not end with exit code 0");

        leaftest::CChildProcess quiet;
        if (!quiet.Start(m_medium + L"\\Setup\\Japanese\\Leafset.exe", L"uninstall quiet") ||
            !quiet.Wait(kInstallWait) || quiet.ExitCode() != 0)
            return Fail("the Japanese manual was not removed");
        std::printf("Both manuals are removed again\n");
        return true;
    }

    void Save(const std::wstring& name, const leaftest::CImage& image, const std::wstring& picture = L"")
    {
        if (image.SavePng(m_screenshots + L"\\" + name + L".png"))
            std::wprintf(L"Screenshot %ls.png\n", name.c_str());
        else
            std::wprintf(L"Screenshot %ls.png could not be saved\n", name.c_str());
        if (!picture.empty())
            m_pictureImages.emplace_back(picture, image);
    }

    // The README's pictures, all from this one walk, or none.
    bool WritePictures() const
    {
        if (m_pictures.empty())
            return true;
        if (!m_missing.empty()) {
            std::printf("The README's pictures were not written: this walk has no %s\n", m_missing.c_str());
            return false;
        }
        for (const auto& [name, image] : m_pictureImages) {
            const std::wstring path = m_pictures + L"\\" + name + L".png";
            if (!image.SavePng(path)) {
                std::wprintf(L"%ls could not be written\n", path.c_str());
                return false;
            }
            std::wprintf(L"Picture %ls\n", path.c_str());
        }
        return true;
    }

    std::wstring m_medium;
    std::wstring m_screenshots;
    std::wstring m_pictures;
    std::vector<std::pair<std::wstring, leaftest::CImage>> m_pictureImages;
    std::string m_missing;
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 && argc != 4) {
        std::printf("usage: demo_walkthrough <medium folder> <screenshot folder> [<pictures folder>]\n");
        return 2;
    }
    CWalkthrough walkthrough(WindowsPath(argv[1]), WindowsPath(argv[2]), argc == 4 ? WindowsPath(argv[3]) : L"");
    return walkthrough.Run() ? 0 : 1;
}
