#include "window/DefaultButton.h"

#include "window/RepaintNow.h"

namespace {

// Keeps the button's other styles: the message replaces its type with `type`.
void SetButtonType(HWND button, DWORD type)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
    SendMessageW(button, BM_SETSTYLE, (style & ~BS_TYPEMASK) | type, FALSE);
    RepaintNow(button);
}

}  // namespace

void CDefaultButton::MoveTo(HWND button)
{
    if (button == m_button)
        return;
    if (m_button)
        SetButtonType(m_button, BS_PUSHBUTTON);
    SetButtonType(button, BS_DEFPUSHBUTTON);
    m_button = button;
}
