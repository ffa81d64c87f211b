#pragma once

#include "window/DisplayScale.h"
#include "window/Window.h"

// A top-level window filled by one client window: the client is kept as large as the client area,
// gets the focus when the frame gets it, and nothing is erased under it. As a dialog does, the frame
// gives the focus back to the control that had it when the frame lost the activation. Moved to a
// display of another scale, it has its client laid out again and takes the rectangle the system
// suggests for it.
class CFrameWindow : public CWindow {
public:
    // Without an extended style the frame is an application window with a taskbar button
    // (WS_EX_APPWINDOW | WS_EX_WINDOWEDGE).
    HWND CreateFrame(const RECT& rect, const wchar_t* title, DWORD style, DWORD exStyle = 0);

protected:
    // Makes `client` the client window and sizes it at once.
    void SetClient(HWND client);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The display's scale changed to `scale`, before the frame takes its new size.
    virtual void OnScaleChanged(const CDisplayScale& scale);

private:
    void UpdateLayout();

    HWND m_client = nullptr;
    HWND m_lastFocus = nullptr;  // a window below the frame that had the focus at the last deactivation
};
