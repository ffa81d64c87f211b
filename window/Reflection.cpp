/*
 * Sends notifications that a parent receives back to the child they concern. ReflectNotification
 * checks the number, finds the child in the place where that message keeps it, and sends the
 * raised number with the same wParam and lParam, waiting for the answer. IsReflectedMessage
 * recognises the raised numbers on the child's side. Both rely on IsReflectable, so a message
 * added there is known to sender and receiver alike.
 */
#include "window/Reflection.h"

#include <windowsx.h>

#include "window/Window.h"

namespace {

// Holds the plain numbers only, so a message that was already raised is not reflected a second
// time.
bool IsReflectable(UINT message)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

// Null when no control is behind the message, as for WM_COMMAND from a menu or WM_HSCROLL from a
// window's own scroll bar.
HWND SendingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY:
        return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_PARENTNOTIFY: {
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            return reinterpret_cast<HWND>(lParam);
        // A pointer event: lParam is its position in the parent's client area.
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The call returns the parent itself where no child lies under the point.
        const HWND child = ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE);
        return child == parent ? nullptr : child;
    }
    case WM_DRAWITEM:
        // A wParam of 0 marks a menu, whose hwndItem is a menu handle and not a window.
        return wParam != 0 ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM: {
        // The request names no window: the list box may still be inside its own creation.
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return item->CtlType != ODT_MENU ? GetDlgItem(parent, static_cast<int>(item->CtlID)) : nullptr;
    }
    case WM_COMPAREITEM:
        return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
        return reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
    default:
        // WM_COMMAND from a control, the item keys, the scroll bar controls and WM_CTLCOLOR*.
        return reinterpret_cast<HWND>(lParam);
    }
}

} // namespace

bool IsReflectedMessage(UINT message)
{
    return message >= kReflectedBase && IsReflectable(message - kReflectedBase);
}

bool ReflectNotification(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (!IsReflectable(message))
        return false;
    const HWND child = SendingChild(parent, message, wParam, lParam);
    // WM_PARENTNOTIFY climbs to further ancestors and may name a grandchild; only a direct child
    // gets its message back.
    if (!child || GetAncestor(child, GA_PARENT) != parent || !CWindow::FromHandle(child))
        return false;
    // WM_COMMAND (0x0111), for example, arrives at the child as 0x2111.
    result = SendMessageW(child, message + kReflectedBase, wParam, lParam);
    return true;
}
