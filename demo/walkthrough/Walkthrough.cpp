// Walks through the assembled demonstration medium as a user would and keeps a screenshot (PNG)
// of every step: select the first language, install its manual, open it, quit.
//   demo_walkthrough <medium folder> <screenshot folder>
// Both are Unix paths (or Windows paths). The exit code is 0 when every step worked.
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/driver/ChildProcess.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

const wchar_t kLauncherClass[] = L"Leafrun{B81D4A07-6E2F-4C93-A5D8-17E0C9F3B264}";
const wchar_t kInstallerClass[] = L"Leafset{3F9C1E52-0B7D-4A16-9E3C-5D2B8A41C7F0}";
const DWORD kWait = 15000;
const DWORD kInstallWait = 60000;
// How long the screen must show the same pixels before a screenshot is taken.
const DWORD kStillMilliseconds = 300;

std::wstring WindowsPath(const wchar_t* path)
{
    return path[0] == L'/' ? leaftest::ToWindowsPath(leaftest::ToUtf8(path)) : std::wstring(path);
}

class CWalkthrough {
public:
    CWalkthrough(std::wstring medium, std::wstring screenshots)
        : m_medium(std::move(medium)), m_screenshots(std::move(screenshots))
    {
    }

    bool Run()
    {
        if (!m_launcher.Start(m_medium + L"\\start.exe", L""))
            return Fail("start.exe did not start");
        m_window = leaftest::WaitForTopLevel(m_launcher.Id(), kLauncherClass, kWait);
        if (!m_window)
            return Fail("the launcher's window did not appear");
        m_view = GetWindow(m_window, GW_CHILD);
        m_launcher.WaitForInputIdle(kWait);
        // Wine activates a new window once the X server has shown it.
        if (!leaftest::WaitUntil([&] { return HasFocusWindow(m_launcher.MainThreadId()); }, kWait))
            return Fail("the launcher's window was not activated");
        leaftest::WaitUntilPainted(m_window, kWait);
        WaitUntilStill(leaftest::ScreenRectOf(m_window));
        Save(L"01-launcher", leaftest::Capture(m_window));

        const RECT list = leaftest::ClientScreenRectOf(GetDlgItem(m_view, 1000));
        leaftest::Click(list.left + 60, list.top + 10);
        if (!leaftest::WaitUntil([&] { return IsEnabled(1001) && IsEnabled(1002); }, kWait))
            return Fail("selecting the first language did not enable Install and Open");
        // Away from the buttons, so that none shows the pointer's hover.
        leaftest::MoveMouse(list.left + 60, list.bottom + 60);
        leaftest::WaitUntilPainted(m_window, kWait);
        WaitUntilStill(leaftest::ScreenRectOf(m_window));
        Save(L"02-language-selected", leaftest::Capture(m_window));

        ClickButton(1001);
        const HWND installer = leaftest::WaitForTopLevel(0, kInstallerClass, kWait);
        if (!installer)
            return Fail("the installer's window did not appear");
        // The small manual installs in a moment: keep the last picture of the installer's window.
        leaftest::CImage installing;
        while (IsWindowVisible(installer)) {
            leaftest::CImage picture = leaftest::Capture(installer);
            if (IsWindowVisible(installer) && !picture.Empty())
                installing = std::move(picture);
            leaftest::PumpFor(20);
        }
        Save(L"03-installing", installing);
        const leaftest::MessageBoxInfo completed = leaftest::WaitForMessageBox(m_launcher.Id(), kInstallWait);
        if (!completed.window)
            return Fail("the launcher reported no completed installation");
        std::wprintf(L"The launcher says: %ls\n", completed.text.c_str());
        // Without a window manager the launcher, raised when the installer's window went, can end
        // up above its own message box on the screen.
        SetForegroundWindow(completed.window);
        leaftest::WaitUntil([&] { return GetForegroundWindow() == completed.window; }, kWait);
        WaitUntilStill(Union(m_window, completed.window));
        Save(L"04-install-completed", leaftest::CaptureScreen(Union(m_window, completed.window)));
        leaftest::AnswerMessageBox(completed, IDOK, kWait);

        // The shell hands the page to the browser it associates with HTML. This session has no
        // browser, so the picture shows the launcher after Open, with no error box over it.
        ClickButton(1002);
        leaftest::PumpFor(3000);
        const leaftest::MessageBoxInfo failure = leaftest::FindMessageBox(m_launcher.Id());
        Save(L"05-open-handed-to-the-shell",
             leaftest::CaptureScreen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
        if (failure.window)
            return Fail("opening the manual failed");
        std::wprintf(L"Open handed the manual's first page to the shell without an error (no browser runs in "
                     L"this session, so none shows it)\n");

        ClickButton(1003);
        if (!m_launcher.Wait(kWait))
            return Fail("Quit did not end the launcher");
        std::wprintf(L"start.exe ended with exit code %lu (1 is the launcher's normal exit, after Quit)\n",
                     m_launcher.ExitCode());
        return m_launcher.ExitCode() == 1;
    }

private:
    void ClickButton(int id) const
    {
        const RECT button = leaftest::ScreenRectOf(GetDlgItem(m_view, id));
        leaftest::Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    }

    bool IsEnabled(int id) const { return IsWindowEnabled(GetDlgItem(m_view, id)) != FALSE; }

    static bool HasFocusWindow(DWORD threadId)
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(threadId, &info) && info.hwndFocus != nullptr;
    }

    static bool SamePixels(const leaftest::CImage& a, const leaftest::CImage& b)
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
    static void WaitUntilStill(const RECT& area)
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

    static RECT Union(HWND first, HWND second)
    {
        const RECT a = leaftest::ScreenRectOf(first);
        const RECT b = leaftest::ScreenRectOf(second);
        RECT both = {};
        UnionRect(&both, &a, &b);
        return both;
    }

    void Save(const std::wstring& name, const leaftest::CImage& image) const
    {
        const std::wstring path = m_screenshots + L"\\" + name + L".png";
        if (image.SavePng(path))
            std::wprintf(L"Screenshot %ls.png\n", name.c_str());
        else
            std::wprintf(L"Screenshot %ls.png could not be saved\n", name.c_str());
    }

    static bool Fail(const char* what)
    {
        std::printf("Walk-through failed: %s\n", what);
        return false;
    }

    std::wstring m_medium;
    std::wstring m_screenshots;
    leaftest::CChildProcess m_launcher;
    HWND m_window = nullptr;
    HWND m_view = nullptr;
};

}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::printf("usage: demo_walkthrough <medium folder> <screenshot folder>\n");
        return 2;
    }
    CWalkthrough walkthrough(WindowsPath(argv[1]), WindowsPath(argv[2]));
    return walkthrough.Run() ? 0 : 1;
}
