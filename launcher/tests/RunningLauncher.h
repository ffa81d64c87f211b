#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "launcher/tests/FixtureMedium.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/Image.h"

// The texts of a list box's items, read as a screen reader reads them (LB_GETTEXT); empty when the
// list does not answer.
std::vector<std::wstring> ListItemTexts(HWND list);

// start.exe of a fixture medium, running, with its window and controls found.
class CRunningLauncher {
public:
    static constexpr DWORD kWait = 10000;

    // Starts the launcher and waits for its main window; Window() is null when none came.
    // `environment` entries ("NAME=value") are added to the launcher's environment.
    explicit CRunningLauncher(const CFixtureMedium& medium, const std::vector<std::wstring>& environment = {});

    leaftest::CChildProcess& Process() { return m_process; }
    HWND Window() const { return m_window; }
    HWND View() const { return m_view; }
    HWND List() const { return Control(1000); }
    HWND Control(int id) const;

    // The control's rectangle in the view's client coordinates.
    RECT RectInView(HWND control) const;

    // Clicks the middle of a list row (counted from the top of the list's client area), or of a
    // control.
    bool ClickRow(int row) const;
    bool ClickControl(int id) const;
    // A key for the launcher's focused window, once the focus is in the launcher's window (right
    // after a message box it may still rest on the box).
    bool Press(UINT virtualKey, bool shift = false) const;

    // LB_ERR without a selection, or when the launcher does not answer.
    int Selection() const;
    int ItemCount() const;
    std::vector<std::wstring> ItemTexts() const { return ListItemTexts(List()); }
    bool IsEnabled(int id) const;
    // True once the control is enabled, within the limit. The list shows a new selection before
    // its notification reaches the launcher, and only the notification enables Install and Open.
    bool WaitUntilEnabled(int id, DWORD milliseconds = kWait) const;
    bool IsDefaultButton(int id) const;
    HWND Focus() const;

    // The list's client area as the screen shows it.
    leaftest::CImage CaptureList() const;

    // True once the launcher has ended with `exitCode`, within the limit.
    bool EndsWith(DWORD exitCode, DWORD milliseconds = kWait);

private:
    // LB_ERR when the launcher does not answer.
    LRESULT Ask(HWND window, UINT message) const;

    leaftest::CChildProcess m_process;
    HWND m_window = nullptr;
    HWND m_view = nullptr;
};

// The window class of the launcher's main window.
extern const wchar_t kLauncherWindowClass[];
