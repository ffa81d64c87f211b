#pragma once

#include "installer/contract/InstallerGeometry.h"
#include "window/AccessibleControl.h"
#include "window/DisplayScale.h"
#include "window/GdiObject.h"
#include "window/OwnerDraw.h"
#include "window/Window.h"

// A push button drawn from bitmap art: a normal, a pressed and a hover cell, grey or green (the
// default look), the caption in bold with a white relief. A superclass of the system button, so
// focus, keys, clicks and notifications are the system's. Its parent, a window of ours, reflects
// WM_DRAWITEM to it. Assistive technology sees a push button with its caption and its default,
// pressed and hover states, which only this object knows.
class CHotButton : public CWindow, public COwnerDraw, public CAccessibleControl {
public:
    // How the pages create it: a tab stop that reports its focus and is drawn by its owner.
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | BS_OWNERDRAW;

    // A button's size at 96 dots per inch: one cell of its art.
    static constexpr SIZE kSize = InstallerGeometry::kButtonSize;

    CHotButton() = default;

    // Chooses the green art; the caller repaints the button. BM_SETSTYLE with BS_DEFPUSHBUTTON or
    // BS_PUSHBUTTON does the same, as of a system button, and leaves the style owner-drawn.
    void SetDefault(bool isDefault);
    // Puts the button's top left corner at `topLeft` of 96 dots per inch, at its size, both at
    // `scale`, with its art and caption font for that scale.
    void Place(const CDisplayScale& scale, POINT topLeft);

protected:
    CWindowClass& WindowClass() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    std::wstring AccessibleName(long child) const override;
    long AccessibleRole(long child) const override;
    long AccessibleState(long child) const override;

private:
    // The art and the caption font for `scale`.
    void LoadLook(const CDisplayScale& scale);
    // Repaints when the hover look changes.
    void SetHover(bool hover);
    bool PointerIsOver() const;

    bool m_default = false;
    bool m_hover = false;
    CBitmap m_greenArt;
    CBitmap m_greyArt;
    CFont m_captionFont;
    CDisplayScale m_scale{96};
};
