#pragma once

#include <string>

#include "window/AccessibleControl.h"
#include "window/DisplayScale.h"
#include "window/DoubleBufferWindow.h"
#include "window/GdiObject.h"

// A bar of identical bitmap slices, one per percent, inside a bitmap frame; painted off-screen.
// For assistive tools it tells its position as a progress bar does (PBM_GETPOS), as its window
// text ("37 %"), which nothing paints, and as the value of its accessible progress bar.
class CProgressBar : public CDoubleBufferWindow, public CAccessibleControl {
public:
    // The bar's size at 96 dots per inch: its frame's.
    static constexpr SIZE kSize{306, 28};

    CProgressBar() = default;

    // Takes the art for `scale` (at its creation, its display's); the caller sizes the bar.
    void SetScale(const CDisplayScale& scale);

    // Shows `position` percent (0 to 100) at once; returns the previous position.
    int SetPos(int position);
    // The name assistive technology gives the bar: what it shows the progress of.
    void SetName(const std::wstring& name);

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint(HDC dc, const RECT& area) override;

    std::wstring AccessibleName(long child) const override;
    long AccessibleRole(long child) const override;
    long AccessibleState(long child) const override;
    std::wstring AccessibleValue(long child) const override;

private:
    std::wstring PositionText() const;

    int m_position = 0;
    std::wstring m_name;
    CBitmap m_frameArt;
    CBitmap m_sliceArt;
    CDisplayScale m_scale{96};
};
