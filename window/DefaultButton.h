#pragma once

#include <windows.h>

// The button that Enter presses in a window of controls that is no dialog box. As in a dialog box
// it follows the focus from button to button: each is told its part with the system's message
// (BM_SETSTYLE with BS_DEFPUSHBUTTON or BS_PUSHBUTTON) and repainted at once.
class CDefaultButton {
public:
    // `button` is the default from the start, created with the default look.
    explicit CDefaultButton(HWND button = nullptr) : m_button(button) {}

    // Makes `button` the default in place of the one before it.
    void MoveTo(HWND button);
    HWND Get() const { return m_button; }
    int Id() const { return GetDlgCtrlID(m_button); }

private:
    HWND m_button;
};
