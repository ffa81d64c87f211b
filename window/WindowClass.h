#pragma once

#include <windows.h>

#include <string>

// A window class of this program, registered on first use. Either a class of our own or a
// superclass of a system class: the system class's registration with our name and our procedure,
// the system procedure kept as the default for every message our object does not consume.
class CWindowClass {
public:
    // An empty name asks for a generated one. `icon`, a resource id of this program's icon or 0 for
    // none, gives the class its large and small icon, as the title bar and the taskbar show them.
    static CWindowClass Own(const wchar_t* name, UINT style, HBRUSH background, const wchar_t* cursor, UINT icon = 0);
    // The usual class of a child window: a generated name, redrawn whole on resizing, double clicks,
    // the window colour as background and the arrow cursor.
    static CWindowClass Child();
    static CWindowClass Superclass(const wchar_t* systemClass, const wchar_t* name);

    // Registers the class with `procedure` once; the atom, or 0 when registration failed.
    ATOM Register(WNDPROC procedure);

    // What answers the messages our window objects leave alone.
    WNDPROC DefaultProcedure() const { return m_defaultProcedure; }

    const std::wstring& Name() const { return m_name; }

private:
    CWindowClass() = default;

    std::wstring m_name;
    std::wstring m_systemClass;  // empty for a class of our own
    UINT m_style = 0;
    HBRUSH m_background = nullptr;
    const wchar_t* m_cursor = nullptr;
    UINT m_icon = 0;
    WNDPROC m_defaultProcedure = DefWindowProcW;
    ATOM m_atom = 0;
};
