#pragma once

#include <windows.h>

#include <string>

// How the engine, on the worker thread, reaches the user interface. Every call blocks the worker
// until the user interface has answered; the texts are lent for the duration of the call.
class CInstallerCallback {
public:
    // A modal message box over the installer's window; returns the pressed button's id.
    virtual int ShowMessage(const std::wstring& text, const std::wstring& caption, UINT type) = 0;

    // The progress bar shows `percent` (0 to 100) when this returns.
    virtual void SetProgress(int percent) = 0;

    // Writes the shell shortcut `link` to `target` on the thread that initialised COM.
    virtual HRESULT CreateShortcut(const std::wstring& target, const std::wstring& link) = 0;

protected:
    ~CInstallerCallback() = default;
};
