#include "window/Window.h"

#include "window/Reflection.h"

CWindow::~CWindow()
{
    if (m_window)
        DestroyWindow(m_window);
}

HWND CWindow::Create(HWND parent, const RECT& rect, const wchar_t* text, DWORD style, DWORD exStyle,
                     UINT id)
{
    CWindowClass& windowClass = WindowClass();
    const ATOM atom = windowClass.Register(&CWindow::Procedure);
    if (atom == 0)
        return nullptr;
    m_defaultProcedure = windowClass.DefaultProcedure();
    const HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    CreateWindowExW(exStyle, MAKEINTATOM(atom), text, style, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, menu,
                    GetModuleHandleW(nullptr), this);
    return m_window;
}

CWindow* CWindow::FromHandle(HWND window)
{
    if (!window || GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&CWindow::Procedure))
        return nullptr;
    return reinterpret_cast<CWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool CWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (IsReflectedMessage(message)) {
        result = DefWindowProcW(m_window, message - kReflectedBase, wParam, lParam);
        return true;
    }
    return false;
}

LRESULT CWindow::DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(m_defaultProcedure, m_window, message, wParam, lParam);
}

LRESULT CALLBACK CWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* object = reinterpret_cast<CWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        object = static_cast<CWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (object) {
            object->m_window = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        }
    }
    // Before WM_NCCREATE only a top-level window's WM_GETMINMAXINFO arrives, which every system
    // procedure leaves to DefWindowProcW as well.
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);

    LRESULT result = 0;
    if (!object->OnMessage(message, wParam, lParam, result))
        result = object->DefaultProcedure(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        object->m_window = nullptr;
    }
    return result;
}
