#pragma once

#include "window/PaintedWindow.h"

// A painted window that draws off-screen and shows the result in one blit, and never erases its
// background, so that frequent repaints do not flicker.
class CDoubleBufferWindow : public CPaintedWindow {
protected:
    void Render(HDC dc, const RECT& area) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};
