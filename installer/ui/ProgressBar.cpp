#include "installer/ui/ProgressBar.h"

#include <commctrl.h>

#include <string>

#include "installer/resources/resource.h"
#include "window/DeviceContext.h"
#include "window/Selection.h"

namespace {

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

} // namespace

int CProgressBar::SetPos(int position)
{
    const int previous = m_position;
    // Most of the engine's reports repeat the percentage; only a change is worth a repaint.
    if (position == previous)
        return previous;
    m_position = position;
    SetWindowTextW(Handle(), PositionText().c_str());
    InvalidateRect(Handle(), nullptr, TRUE);
    UpdateWindow(Handle());
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
    return previous;
}

void CProgressBar::SetName(const std::wstring& name)
{
    m_name = name;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

bool CProgressBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_CREATE) {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        m_frameArt.Reset(LoadBitmapW(instance, MAKEINTRESOURCEW(IDB_PROGRESS_FRAME)));
        m_sliceArt.Reset(LoadBitmapW(instance, MAKEINTRESOURCEW(IDB_PROGRESS_SLICE)));
        SetWindowTextW(Handle(), PositionText().c_str());
        result = 0;
        return true;
    }
    if (message == PBM_GETPOS) {
        result = m_position;
        return true;
    }
    if (HandleAccessibility(Handle(), message, wParam, lParam, result))
        return true;
    return CDoubleBufferWindow::OnMessage(message, wParam, lParam, result);
}

std::wstring CProgressBar::PositionText() const
{
    return std::to_wstring(m_position) + L" %";
}

void CProgressBar::Paint(HDC dc, const RECT&)
{
    RECT client;
    GetClientRect(Handle(), &client);
    const SIZE frame = BitmapSize(m_frameArt.Get());
    const SIZE slice = BitmapSize(m_sliceArt.Get());
    const CMemoryDC artDC(dc);
    {
        const CSelection selection(artDC.Get(), m_frameArt.Get());
        BitBlt(dc, client.left, client.top, frame.cx, frame.cy, artDC.Get(), 0, 0, SRCCOPY);
    }
    const int left = client.left + (frame.cx - 100 * slice.cx) / 2;
    const int top = client.top + (frame.cy - slice.cy) / 2;
    const CSelection selection(artDC.Get(), m_sliceArt.Get());
    for (int i = 0; i < m_position; ++i)
        BitBlt(dc, left + i * slice.cx, top, slice.cx, slice.cy, artDC.Get(), 0, 0, SRCCOPY);
}

std::wstring CProgressBar::AccessibleName(long) const
{
    return m_name;
}

long CProgressBar::AccessibleRole(long) const
{
    return ROLE_SYSTEM_PROGRESSBAR;
}

long CProgressBar::AccessibleState(long) const
{
    return STATE_SYSTEM_READONLY;
}

std::wstring CProgressBar::AccessibleValue(long) const
{
    return PositionText();
}
