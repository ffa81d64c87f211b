#pragma once

#include <windows.h>

#include "window/WindowClass.h"

// A window object bound to its HWND from WM_NCCREATE (the object comes in lpCreateParams) to
// WM_NCDESTROY. A derived window tests its messages in OnMessage and passes the rest to its base;
// what no level handles goes to the class's default procedure.
class CWindow {
public:
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // Destroys a window that still exists, so that it never calls into a dead object.
    virtual ~CWindow();

    // Creates the window of this object's class; null on failure. For a child, `id` is its
    // control id.
    HWND Create(HWND parent, const RECT& rect, const wchar_t* text, DWORD style, DWORD exStyle = 0,
                UINT id = 0);

    HWND Handle() const { return m_window; }

    // The object bound to `window`, or null when it is not a window of our classes.
    static CWindow* FromHandle(HWND window);

protected:
    CWindow() = default;

    virtual CWindowClass& WindowClass() = 0;

    // True when the message was handled; `result` is then the answer. The base answers reflected
    // notifications (WM_xxx + 0x2000) that no derived level took as the default window procedure
    // answers the original message.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    LRESULT DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    WNDPROC m_defaultProcedure = DefWindowProcW;
};
