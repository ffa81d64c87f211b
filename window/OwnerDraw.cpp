/*
 * Turns reflected item requests into calls of the virtual item methods, with lParam cast to the
 * structure that belongs to the request. A control must call HandleOwnerDraw before
 * CWindow::OnMessage, which answers reflected numbers itself through DefWindowProcW.
 */
#include "window/OwnerDraw.h"

#include "window/Reflection.h"

void COwnerDraw::MeasureItem(MEASUREITEMSTRUCT&) {}

int COwnerDraw::CompareItem(const COMPAREITEMSTRUCT&)
{
    return 0;
}

void COwnerDraw::DeleteItem(const DELETEITEMSTRUCT&) {}

bool COwnerDraw::HandleOwnerDraw(UINT message, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case kReflectedBase + WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    case kReflectedBase + WM_MEASUREITEM:
        MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    case kReflectedBase + WM_COMPAREITEM:
        // The result is the sort order itself (negative, 0 or positive), not TRUE for handled.
        result = CompareItem(*reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam));
        return true;
    case kReflectedBase + WM_DELETEITEM:
        DeleteItem(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    default:
        return false;
    }
}
