#pragma once

#include <string>

// How the launcher's actions show their messages: the texts arrive translated.
class CLauncherCallback {
public:
    // A message box of `type` (a MessageBoxW type); returns the button the user pressed.
    virtual int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned int type) = 0;

protected:
    ~CLauncherCallback() = default;
};
