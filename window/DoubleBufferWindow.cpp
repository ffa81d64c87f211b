/*
 * Routes painting through an off-screen buffer, or straight to the target when no valid buffer is
 * available.
 */
#include "window/DoubleBufferWindow.h"

#include "window/OffscreenBuffer.h"

void CDoubleBufferWindow::Render(HDC dc, const RECT& area)
{
    const COffscreenBuffer buffer(dc, area);
    if (!buffer.IsValid()) {
        Paint(dc, area);
        return;
    }
    Paint(buffer.Get(), area);
    buffer.CopyToTarget();
}

bool CDoubleBufferWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_ERASEBKGND) {
        // A nonzero result tells Windows that the background needs no further erasing.
        result = 1;
        return true;
    }
    return CPaintedWindow::OnMessage(message, wParam, lParam, result);
}
