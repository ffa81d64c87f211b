/*
 * Sends both kinds of paint request through Render, which a derived class can override to put a
 * step before Paint.
 */
#include "window/PaintedWindow.h"

#include "window/DeviceContext.h"

void CPaintedWindow::Render(HDC dc, const RECT& area)
{
    Paint(dc, area);
}

bool CPaintedWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_PAINT: {
        const CPaintDC dc(Handle());
        Render(dc.Get(), dc.Area());
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(Handle(), &client);
        // The sender lends its DC in wParam, and with no update region to go by, the whole client
        // area is drawn.
        Render(reinterpret_cast<HDC>(wParam), client);
        result = 0;
        return true;
    }
    default:
        return CWindow::OnMessage(message, wParam, lParam, result);
    }
}
