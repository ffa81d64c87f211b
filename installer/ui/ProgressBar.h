#pragma once

#include "window/DoubleBufferWindow.h"
#include "window/GdiObject.h"

// A bar of identical bitmap slices, one per percent, inside a bitmap frame; painted off-screen.
// For assistive tools it tells its position as a progress bar does (PBM_GETPOS) and as its window
// text ("37 %"), which nothing paints.
class CProgressBar : public CDoubleBufferWindow {
public:
    CProgressBar() = default;

    // Shows `position` percent (0 to 100) at once; returns the previous position.
    int SetPos(int position);

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint(HDC dc, const RECT& area) override;

private:
    void ShowPositionAsText();

    int m_position = 0;
    CBitmap m_frameArt;
    CBitmap m_sliceArt;
};
