#include "window/Window.h"

#include "window/Reflection.h"

namespace {

// Our windows are known by this property, which holds the object from WM_NCCREATE to WM_NCDESTROY:
// not by their window procedure, which every subclass (comctl32, an accessibility or a test tool)
// replaces, nor by GWLP_USERDATA, which any code that handles the window may take, nor by the
// atoms of our classes, which would need a table of them.
constexpr wchar_t kObjectProperty[] = L"Leafset.CWindow";

} // namespace

CWindow::~CWindow()
{
    Destroy();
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
    return window ? static_cast<CWindow*>(GetPropW(window, kObjectProperty)) : nullptr;
}

CWindowClass& CWindow::WindowClass()
{
    static CWindowClass windowClass = CWindowClass::Child();
    return windowClass;
}

bool CWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (ReflectNotification(m_window, message, wParam, lParam, result))
        return true;
    if (IsReflectedMessage(message)) {
        result = DefWindowProcW(m_window, message - kReflectedBase, wParam, lParam);
        return true;
    }
    return false;
}

void CWindow::Destroy()
{
    if (m_window)
        DestroyWindow(m_window);
}

LRESULT CWindow::DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(m_defaultProcedure, m_window, message, wParam, lParam);
}

LRESULT CALLBACK CWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindow* object = FromHandle(window);
    if (message == WM_NCCREATE) {
        object = static_cast<CWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (object) {
            // Without the property the object would get none of the window's further messages.
            if (!SetPropW(window, kObjectProperty, object))
                return FALSE;
            object->m_window = window;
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
        RemovePropW(window, kObjectProperty);
        object->m_window = nullptr;
    }
    return result;
}
