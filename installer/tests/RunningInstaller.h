#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "installer/tests/InstallerMedium.h"
#include "tests/driver/CallerWindow.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/Image.h"
#include "tests/driver/WindowFinder.h"

// Generous limits: Wine is slow to start a program and to show its first window.
constexpr DWORD kStartLimit = 20000;
constexpr DWORD kStepLimit = 10000;

// Leafset.exe of a medium, started with a job word, reporting to a caller window of the test
// thread, and its windows as the test sees them.
class CRunningInstaller {
public:
    // `arguments` follows the caller's notification parameters (application id 7).
    bool Start(const CInstallerMedium& medium, const std::wstring& arguments);

    // The main window once it is visible, or null.
    HWND WaitForMainWindow();
    HWND MainWindow() const { return m_mainWindow; }
    // The main window if it is visible now, or null; does not wait (a run that fails to load
    // closes it at once).
    HWND FindMainWindow();

    // The page now shown, or null.
    HWND VisiblePage() const;
    // Waits until the page shown holds a static text `text`; the page, or null.
    HWND WaitForPageWith(const std::wstring& text, DWORD milliseconds = kStepLimit);
    // The texts of a page's static controls, from the top of the page down.
    static std::vector<std::wstring> StaticTexts(HWND page);
    static std::vector<HWND> Statics(HWND page);

    leaftest::MessageBoxInfo WaitForMessageBox(DWORD milliseconds = kStepLimit) const;

    // True when the process ended within the limit; `exitCode` is then its code.
    bool WaitForExit(DWORD& exitCode, DWORD milliseconds = kStepLimit);

    // Posts one tick of the alive timer to the view and waits for its report (code 5), which
    // comes once the UI thread has handled everything posted to it before. For runs without an
    // alive period, and for when the UI thread has no focus window to take a key (while the
    // worker's message box is active).
    bool WaitForTick(DWORD milliseconds = kStepLimit);

    leaftest::CCallerWindow caller;
    leaftest::CChildProcess process;

private:
    HWND m_mainWindow = nullptr;
};

// The main window's class, which is also the single-instance name.
extern const wchar_t kMainWindowClass[];

// Moves a message box to the screen's top-left corner, off the installer's window, so that the
// page under it can be seen.
void MoveAside(HWND window);

// Waits until `done` holds for a capture of the main window's client area.
bool WaitForPixels(HWND window, const std::function<bool(const leaftest::CImage&)>& done,
                   DWORD milliseconds = kStepLimit);

// Saves the window's screen pixels as build-dir/screenshots/<name>.png.
void SaveScreenshot(HWND window, const std::wstring& name);
