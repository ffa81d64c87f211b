#include "window/HandleDialogKeys.h"

namespace {

void Click(HWND container, int buttonId)
{
    SendMessageW(container, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
}

HWND NextTabStop(HWND container, bool backwards)
{
    const HWND focus = GetFocus();
    if (IsChild(container, focus))
        return GetNextDlgTabItem(container, focus, backwards);
    // From none of its controls the search finds the first one; the last is the one before it
    // (searched backwards from none, Wine finds nothing).
    const HWND first = GetNextDlgTabItem(container, nullptr, FALSE);
    return (first && backwards) ? GetNextDlgTabItem(container, first, TRUE) : first;
}

} // namespace

bool HandleDialogKeys(HWND container, const MSG& message, int defaultButtonId, int escapeButtonId)
{
    if (message.message != WM_KEYDOWN)
        return false;
    switch (message.wParam) {
    case VK_TAB: {
        const HWND next = NextTabStop(container, GetKeyState(VK_SHIFT) < 0);
        if (!next)
            return false;
        SetFocus(next);
        return true;
    }
    case VK_RETURN:
        Click(container, defaultButtonId);
        return true;
    case VK_ESCAPE:
        if (escapeButtonId == 0)
            return false;
        Click(container, escapeButtonId);
        return true;
    default:
        return false;
    }
}
