/*
 * Stretches one client window over a top-level frame and passes the focus on to it or to a window
 * inside it. Deactivation records which descendant had the focus, and the next WM_SETFOCUS uses
 * that record once and clears it. A change of resolution runs the OnScaleChanged hook first and
 * resizes the frame after it, so that the layout on WM_SIZE already meets the new scale. Messages
 * not answered here go on to CWindow::OnMessage.
 */
#include "window/FrameWindow.h"

HWND CFrameWindow::CreateFrame(const RECT& rect, const wchar_t* title, DWORD style, DWORD exStyle)
{
    return Create(nullptr, rect, title, style, exStyle != 0 ? exStyle : WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
}

void CFrameWindow::SetClient(HWND client)
{
    m_client = client;
    UpdateLayout();
}

void CFrameWindow::OnScaleChanged(const CDisplayScale&)
{
}

void CFrameWindow::UpdateLayout()
{
    // WM_SIZE can arrive while the frame is being created, before SetClient has run.
    if (!m_client)
        return;
    RECT client;
    GetClientRect(Handle(), &client);
    SetWindowPos(m_client, nullptr, client.left, client.top, client.right - client.left,
                 client.bottom - client.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CFrameWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SIZE:
        // A minimized frame has no useful client area, so the client keeps its last size.
        if (wParam != SIZE_MINIMIZED)
            UpdateLayout();
        return CWindow::OnMessage(message, wParam, lParam, result);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            // Focus on the frame itself or outside it is stored as null, which sends the next
            // WM_SETFOCUS to the client.
            m_lastFocus = focus && IsChild(Handle(), focus) ? focus : nullptr;
        }
        break;
    case WM_SETFOCUS:
        if (!m_client)
            break;
        // A control that went away or can no longer take the focus leaves it to the client.
        if (m_lastFocus && IsChild(Handle(), m_lastFocus) && IsWindowVisible(m_lastFocus) &&
            IsWindowEnabled(m_lastFocus))
            SetFocus(m_lastFocus);
        else
            SetFocus(m_client);
        m_lastFocus = nullptr;
        result = 0;
        return true;
    case WM_DPICHANGED: {
        // Both words of wParam hold the new resolution; lParam the rectangle for it.
        OnScaleChanged(CDisplayScale(HIWORD(wParam)));
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        result = 0;
        return true;
    }
    case WM_ERASEBKGND:
        if (!m_client)
            break;
        result = 1;
        return true;
    case WM_NCDESTROY:
        // Child windows are destroyed before their parent's WM_NCDESTROY, so the handle no longer
        // names a window.
        m_client = nullptr;
        break;
    default:
        break;
    }
    return CWindow::OnMessage(message, wParam, lParam, result);
}
