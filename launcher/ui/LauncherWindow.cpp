/*
 * Ties the frame to the launcher's view, which it creates as its client and to which it passes
 * scale changes and, as a filter of the message loop, the messages to be translated.
 */
#include "launcher/ui/LauncherWindow.h"

#include "launcher/LauncherInstanceName.h"
#include "launcher/resources/resource.h"

bool CLauncherWindow::PreTranslateMessage(MSG& message)
{
    return m_view.PreTranslateMessage(message);
}

CWindowClass& CLauncherWindow::WindowClass()
{
    // System colours are passed as a class brush by their index plus one.
    static CWindowClass windowClass
        = CWindowClass::Own(kLauncherInstanceName, 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), IDC_ARROW,
                            IDR_MAINFRAME);
    return windowClass;
}

void CLauncherWindow::OnScaleChanged(const CDisplayScale& scale)
{
    m_view.LayOut(scale);
}

bool CLauncherWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CREATE:
        // The frame sizes the view to its client area.
        SetClient(m_view.Create(Handle(), RECT{}, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
        m_loop.AddMessageFilter(this);
        result = 0;
        return true;
    // Mirrors WM_CREATE: the loop must not keep a filter whose window is gone.
    case WM_DESTROY:
        m_loop.RemoveMessageFilter(this);
        PostQuitMessage(1);
        result = 0;
        return true;
    default:
        return CFrameWindow::OnMessage(message, wParam, lParam, result);
    }
}
