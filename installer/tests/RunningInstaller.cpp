/*
 * Drives an installer process from a test and reads its windows from outside. Start launches the
 * program, and WaitForMainWindow or FindMainWindow then stores the main window's handle, which the
 * page lookups and WaitForTick need: with a null handle they find no page and post no tick. Pages
 * are told apart by visibility and by the texts of their static controls. The free functions at
 * the end capture or move a window.
 */
#include "installer/tests/RunningInstaller.h"

#include <algorithm>

#include "common/SameTextIgnoringCase.h"
#include "installer/ui/InstallerWindowMessages.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScreenCapture.h"
#include "tests/driver/Wait.h"

const wchar_t kMainWindowClass[] = L"Leafset{3F9C1E52-0B7D-4A16-9E3C-5D2B8A41C7F0}";

bool CRunningInstaller::Start(const CInstallerMedium& medium, const std::wstring& arguments)
{
    return process.Start(medium.Program(), caller.Parameters(7) + L" " + arguments);
}

HWND CRunningInstaller::WaitForMainWindow()
{
    m_mainWindow = leaftest::WaitForTopLevel(process.Id(), kMainWindowClass, kStartLimit);
    return m_mainWindow;
}

HWND CRunningInstaller::FindMainWindow()
{
    if (!m_mainWindow)
        m_mainWindow = leaftest::FindTopLevel(process.Id(), kMainWindowClass);
    return m_mainWindow;
}

HWND CRunningInstaller::VisiblePage() const
{
    // The pages are grandchildren of the main window: its first child is the view, whose children
    // are searched for the first visible one. A null handle at either level ends in null.
    const HWND view = GetWindow(m_mainWindow, GW_CHILD);
    for (HWND page = GetWindow(view, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT)) {
        if (IsWindowVisible(page))
            return page;
    }
    return nullptr;
}

std::vector<HWND> CRunningInstaller::Statics(HWND page)
{
    std::vector<HWND> statics;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (SameTextIgnoringCase(leaftest::ClassOf(child), L"Static"))
            statics.push_back(child);
    }
    // Siblings come in z-order, which need not match the layout, so they are sorted by their top
    // edge on the screen.
    std::sort(statics.begin(), statics.end(),
              [](HWND a, HWND b) { return leaftest::ScreenRectOf(a).top < leaftest::ScreenRectOf(b).top; });
    return statics;
}

std::vector<std::wstring> CRunningInstaller::StaticTexts(HWND page)
{
    std::vector<std::wstring> texts;
    for (HWND control : Statics(page))
        texts.push_back(leaftest::TextOf(control));
    return texts;
}

HWND CRunningInstaller::WaitForPageWith(const std::wstring& text, DWORD milliseconds)
{
    HWND found = nullptr;
    leaftest::WaitUntil(
        [&] {
            const HWND page = VisiblePage();
            for (const std::wstring& shown : StaticTexts(page)) {
                // The whole text must match, not a part of it. With no page shown the list is
                // empty and the wait goes on.
                if (shown == text)
                    found = page;
            }
            return found != nullptr;
        },
        milliseconds);
    return found;
}

leaftest::MessageBoxInfo CRunningInstaller::WaitForMessageBox(DWORD milliseconds) const
{
    return leaftest::WaitForMessageBox(process.Id(), milliseconds);
}

bool CRunningInstaller::WaitForExit(DWORD& exitCode, DWORD milliseconds)
{
    // The caller window must go on receiving while the process ends.
    if (!leaftest::WaitUntil([&] { return !process.IsRunning(); }, milliseconds))
        return false;
    // Read only after the process has ended; on a timeout the caller's variable keeps its value.
    exitCode = process.ExitCode();
    return true;
}

bool CRunningInstaller::WaitForTick(DWORD milliseconds)
{
    const HWND view = GetWindow(m_mainWindow, GW_CHILD);
    // Counted before the post, so that an earlier report cannot pass for this one: after 3 reports
    // the wait is for the 4th.
    const size_t ticks = caller.Count(5);
    return view && PostMessageW(view, WM_TIMER, kAliveTimerId, 0) && caller.WaitForCode(5, milliseconds, ticks + 1);
}

void MoveAside(HWND window)
{
    // The flags make the call ignore the zero size and the null z-order handle, so only the
    // position changes.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool WaitForPixels(HWND window, const std::function<bool(const leaftest::CImage&)>& done, DWORD milliseconds)
{
    // Each try takes a new capture and calls `done` again, so counters it adds to must be reset
    // inside it.
    return leaftest::WaitUntil([&] { return done(leaftest::CaptureClient(window)); }, milliseconds);
}

void SaveScreenshot(HWND window, const std::wstring& name)
{
    const std::wstring folder = leaftest::ToWindowsPath(LEAF_SCREENSHOT_DIR);
    leaftest::MakeFolders(folder);
    leaftest::Capture(window).SavePng(folder + L"\\" + name + L".png");
}
