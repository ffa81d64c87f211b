#include "installer/ui/ProgressBar.h"

#include <commctrl.h>

#include <string>

#include "installer/resources/resource.h"
#include "window/DeviceContext.h"
#include "window/FitPicture.h"
#include "window/ScaledPicture.h"
#include "window/Selection.h"

namespace {

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// At 96 dots per inch: each percent's slice is 3 x 22 pixels, the first 3 pixels in from the
// frame's upper left corner.
constexpr int kInset = 3;
constexpr int kSliceWidth = 3;
constexpr int kSliceHeight = 22;

} // namespace

void CProgressBar::SetScale(const CDisplayScale& scale)
{
    m_scale = scale;
    const int art = NearestArtDotsPerInch(scale.DotsPerInch());
    m_frameArt = LoadArt(IDB_PROGRESS_FRAME, art);
    m_sliceArt = LoadArt(IDB_PROGRESS_SLICE, art);
    InvalidateRect(Handle(), nullptr, TRUE);
}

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
        SetScale(CDisplayScale::Of(Handle()));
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
    // The art for the nearest scale, scaled where the bar's size differs from it. Every column of
    // a slice is the same, so that a slice of another width takes as many columns or is stretched.
    const SIZE frame = BitmapSize(m_frameArt.Get());
    const SIZE slice = BitmapSize(m_sliceArt.Get());
    const CMemoryDC artDC(dc);
    {
        const CSelection selection(artDC.Get(), m_frameArt.Get());
        DrawPicture(dc, client, artDC.Get(), RECT{0, 0, frame.cx, frame.cy});
    }
    const int top = client.top + m_scale(kInset);
    const int bottom = client.top + m_scale(kInset + kSliceHeight);
    const CSelection selection(artDC.Get(), m_sliceArt.Get());
    for (int i = 0; i < m_position; ++i) {
        const int left = client.left + m_scale(kInset + i * kSliceWidth);
        const int right = client.left + m_scale(kInset + (i + 1) * kSliceWidth);
        const int columns = right - left <= slice.cx ? right - left : slice.cx;
        DrawPicture(dc, RECT{left, top, right, bottom}, artDC.Get(), RECT{0, 0, columns, slice.cy});
    }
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
