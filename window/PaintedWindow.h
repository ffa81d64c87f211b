#pragma once

#include "window/Window.h"

// A window that draws itself in one function, for WM_PAINT and for WM_PRINTCLIENT alike.
class CPaintedWindow : public CWindow {
protected:
    // Draws `area` (client coordinates) into `dc`.
    virtual void Paint(HDC dc, const RECT& area) = 0;

    // How a paint request reaches Paint; the off-screen window draws through a buffer.
    virtual void Render(HDC dc, const RECT& area);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};
