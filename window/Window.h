#pragma once

#include <windows.h>

#include "window/WindowClass.h"

// A window object bound to its HWND from WM_NCCREATE (the object comes in lpCreateParams) to
// WM_NCDESTROY. A derived window tests its messages in OnMessage and passes the rest to its base;
// the base sends its children's notifications back to them (window/Reflection.h), and what no
// level handles goes to the class's default procedure.
class CWindow {
public:
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // Destroys a window that still exists, so that it never calls into a dead object. By then the
    // derived parts of the object are gone: only CWindow's own handling and the default procedure
    // answer the destruction's messages, and no derived WM_DESTROY or WM_NCDESTROY handler runs.
    // A window whose handlers must see its end calls Destroy in its own destructor.
    virtual ~CWindow();

    // Creates the window of this object's class; null on failure. For a child, `id` is its
    // control id.
    HWND Create(HWND parent, const RECT& rect, const wchar_t* text, DWORD style, DWORD exStyle = 0,
                UINT id = 0);

    HWND Handle() const { return m_window; }

    // The object bound to `window`, or null when it is not a window of ours (or not bound yet, or
    // no more). A window stays ours when something subclasses it.
    static CWindow* FromHandle(HWND window);

protected:
    CWindow() = default;

    // The class the window is created with: by default the usual child class
    // (CWindowClass::Child), one registration for all our children, since the object, not the
    // class, tells them apart. A superclass or a class with a name of its own overrides it.
    virtual CWindowClass& WindowClass();

    // True when the message was handled; `result` is then the answer. The base reflects what no
    // derived level took of the notifications from its children that are windows of ours, and
    // answers reflected notifications (WM_xxx + 0x2000) that no derived level took as the default
    // window procedure answers the original message.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    LRESULT DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam);

    // Destroys the window if it still exists.
    void Destroy();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    WNDPROC m_defaultProcedure = DefWindowProcW;
};
