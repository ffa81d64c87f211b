/*
 * Draws a superclassed system button and tells assistive technology about its changes. OnMessage
 * keeps the default and hover flags up to date and leaves pressing to the system procedure.
 * LoadLook supplies art, font and scale on WM_CREATE and again from Place, so DrawItem finds them
 * ready. DrawItem and AccessibleState read the same two flags, so the look and the announced state
 * agree.
 */
#include "installer/ui/HotButton.h"

#include <windowsx.h>

#include <string>

#include "installer/resources/resource.h"
#include "installer/ui/CaptionBox.h"
#include "window/DeviceContext.h"
#include "window/FitPicture.h"
#include "window/PointFont.h"
#include "window/RepaintNow.h"
#include "window/ScaledPicture.h"
#include "window/Selection.h"
#include "window/WindowText.h"

namespace {

// Tells assistive technology to read the button's states again.
void NotifyStateChange(HWND button)
{
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, button, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace

void CHotButton::SetDefault(bool isDefault)
{
    if (isDefault == m_default)
        return;
    m_default = isDefault;
    NotifyStateChange(Handle());
}

void CHotButton::Place(const CDisplayScale& scale, POINT topLeft)
{
    // Loaded before the window is resized, so a repaint caused by the resize already uses the new
    // art and font.
    LoadLook(scale);
    const RECT box = scale.Box(topLeft.x, topLeft.y, kSize);
    SetWindowPos(Handle(), nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A call with unchanged size and position may still have brought new art, so the repaint is
    // requested explicitly.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CHotButton::LoadLook(const CDisplayScale& scale)
{
    m_scale = scale;
    // The art is the nearest available scale and may be stretched when drawn; the font is made for
    // the exact scale. Both colours are loaded, so a change of default needs no loading.
    const int art = NearestArtDotsPerInch(scale.DotsPerInch());
    m_greenArt = LoadArt(IDB_BUTTON_GREEN, art);
    m_greyArt = LoadArt(IDB_BUTTON_GREY, art);
    m_captionFont = CreatePointFont(InstallerGeometry::kButtonFont.Tenths, InstallerGeometry::kButtonFont.Weight,
                                    scale.DotsPerInch());
}

CWindowClass& CHotButton::WindowClass()
{
    // Created on the first call and shared by all buttons.
    static CWindowClass windowClass = CWindowClass::Superclass(L"BUTTON", L"HotButton");
    return windowClass;
}

bool CHotButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_CREATE:
        LoadLook(CDisplayScale::Of(Handle()));
        result = 0;
        return true;
    case WM_MOUSEMOVE: {
        // While the button holds the capture (pressed, then dragged off) the moves come from
        // anywhere and no leave notification may follow: the pointer's position decides.
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client{};
        GetClientRect(Handle(), &client);
        const bool inside = PtInRect(&client, point) != FALSE;
        // A leave request is used up by the one WM_MOUSELEAVE it produces, so it is made anew on
        // each entry, while m_hover is still false.
        if (inside && !m_hover) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), HOVER_DEFAULT};
            TrackMouseEvent(&track);
        }
        SetHover(inside);
        return false;  // the system button does its own tracking of the press
    }
    // The capture can end with the pointer anywhere, so the hover look is taken from its real
    // position.
    case WM_CAPTURECHANGED:
        SetHover(PointerIsOver());
        return false;
    case WM_MOUSELEAVE:
        SetHover(false);
        return false;
    case WM_SETTEXT:
        // The caption is the button's name.
        result = DefaultProcedure(message, wParam, lParam);
        // Sent after the system procedure has stored the text, so a reader that asks at once gets
        // the new caption.
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
        return true;
    // Not passed on: the default and owner-drawn types share the BS_TYPEMASK bits, so the system
    // button would give up owner drawing.
    case BM_SETSTYLE:
        SetDefault((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        if (lParam)
            RepaintNow(Handle());
        result = 0;
        return true;
    case BM_SETSTATE: {
        // The system button presses and releases itself with this message, from the mouse and the keys.
        const LRESULT before = SendMessageW(Handle(), BM_GETSTATE, 0, 0);
        result = DefaultProcedure(message, wParam, lParam);
        // The exclusive or leaves BST_PUSHED set only if that bit changed; pressing an already
        // pressed button sends no event.
        if ((SendMessageW(Handle(), BM_GETSTATE, 0, 0) ^ before) & BST_PUSHED)
            NotifyStateChange(Handle());
        return true;
    }
    default:
        if (HandleOwnerDraw(message, lParam, result) || HandleAccessibility(Handle(), message, wParam, lParam, result))
            return true;
        return CWindow::OnMessage(message, wParam, lParam, result);
    }
}

void CHotButton::SetHover(bool hover)
{
    // Mouse moves arrive in a stream, so an unchanged value must not repaint or notify.
    if (hover == m_hover)
        return;
    m_hover = hover;
    RepaintNow(Handle());
    NotifyStateChange(Handle());
}

bool CHotButton::PointerIsOver() const
{
    // All in screen coordinates. WindowFromPoint rules out a pointer inside the rectangle but over
    // another window that covers the button.
    POINT point{};
    RECT rect{};
    return GetCursorPos(&point) && GetWindowRect(Handle(), &rect) && PtInRect(&rect, point)
           && WindowFromPoint(point) == Handle();
}

void CHotButton::DrawItem(const DRAWITEMSTRUCT& item)
{
    const HDC dc = item.hDC;
    const RECT& area = item.rcItem;
    const CSavedDCState savedState(dc);

    const HBITMAP art = m_default ? m_greenArt.Get() : m_greyArt.Get();
    BITMAP artInfo{};
    GetObjectW(art, sizeof(artInfo), &artInfo);
    // Three cells lie side by side: a bitmap 225 wide has normal at 0, pressed at 75 and hover at
    // 150.
    const int cellWidth = artInfo.bmWidth / 3;

    const std::wstring caption = WindowText(Handle());

    // Selected before measuring, since the extent depends on the font in the device context.
    const CSelection font(dc, m_captionFont.Get());
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    RECT box = CaptionBox(area, extent);
    // CaptionBox has already grown the box by 2 pixels; this adds the rest of the scaled margin.
    // Where m_scale(2) is 4, 2 more are added; at 96 dots per inch, none.
    InflateRect(&box, m_scale(2) - 2, m_scale(2) - 2);

    int cellLeft = 0;
    COLORREF textColour = RGB(0, 0, 0);
    // Pressed wins over hover, and the box moves with the press, taking caption, relief and focus
    // frame along.
    if (item.itemState & ODS_SELECTED) {
        cellLeft = cellWidth;
        textColour = RGB(127, 127, 127);
        OffsetRect(&box, m_scale(2), m_scale(2));
    } else if (m_hover) {
        cellLeft = cellWidth * 2;
    }

    {
        // A cell of the art for the nearest scale, scaled where the button's size differs from it.
        const CMemoryDC artDC(dc);
        const CSelection artSelection(artDC.Get(), art);
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        const bool fits = cellWidth == width && artInfo.bmHeight == height;
        DrawPicture(dc, area, artDC.Get(),
                    RECT{cellLeft, 0, cellLeft + (fits ? width : cellWidth), fits ? height : artInfo.bmHeight});
    }

    SetBkMode(dc, TRANSPARENT);
    RECT relief = box;
    OffsetRect(&relief, m_scale(1), m_scale(1));
    // A translation's '&' is shown as written: these buttons have no mnemonics.
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    // The white relief goes first, so the caption drawn next covers it except at the shifted edge.
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &relief, format);
    SetTextColor(dc, textColour);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &box, format);

    if (item.itemState & ODS_FOCUS) {
        const CPen pen(CreatePen(PS_DOT, 1, RGB(127, 127, 127)));
        const CSelection penSelection(dc, pen.Get());
        // Rectangle fills its inside with the current brush; the hollow one keeps the caption
        // visible.
        const CSelection brushSelection(dc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    }
}

std::wstring CHotButton::AccessibleName(long) const
{
    return WindowText(Handle());
}

long CHotButton::AccessibleRole(long) const
{
    return ROLE_SYSTEM_PUSHBUTTON;
}

long CHotButton::AccessibleState(long) const
{
    long state = STATE_SYSTEM_FOCUSABLE;
    if (m_default)
        state |= STATE_SYSTEM_DEFAULT;
    if (m_hover)
        state |= STATE_SYSTEM_HOTTRACKED;
    // The pressed state is asked of the system button, which keeps it; this class holds no copy.
    if (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED)
        state |= STATE_SYSTEM_PRESSED;
    return state;
}
