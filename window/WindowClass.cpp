/*
 * Collects the settings of a window class by value and hands them to the system on the first
 * successful Register call. The factories only store settings; Register turns them into a
 * WNDCLASSEXW, either from those settings or from a system class's own data, puts in the caller's
 * procedure and keeps the atom. For a superclass, DefaultProcedure gives the system's procedure
 * only once Register has run, so registration comes first.
 */
#include "window/WindowClass.h"

#include <cwchar>

CWindowClass CWindowClass::Own(const wchar_t* name, UINT style, HBRUSH background, const wchar_t* cursor, UINT icon)
{
    CWindowClass windowClass;
    windowClass.m_name = name;
    windowClass.m_style = style;
    windowClass.m_background = background;
    windowClass.m_cursor = cursor;
    windowClass.m_icon = icon;
    return windowClass;
}

CWindowClass CWindowClass::Child()
{
    return Own(L"", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), IDC_ARROW);
}

CWindowClass CWindowClass::Superclass(const wchar_t* systemClass, const wchar_t* name)
{
    CWindowClass windowClass;
    windowClass.m_name = name;
    windowClass.m_systemClass = systemClass;
    return windowClass;
}

ATOM CWindowClass::Register(WNDPROC procedure)
{
    // A repeated call returns the stored atom and ignores its procedure. After a failure the atom
    // is still 0, so the next call tries again.
    if (m_atom != 0)
        return m_atom;
    if (m_name.empty()) {
        // Unique within the process: the address of this registration.
        wchar_t generated[32];
        // Made here and not in the factories, which return by value: the address has to be that of
        // the object that stays.
        swprintf(generated, 32, L"Leaf:%p", static_cast<void*>(this));
        m_name = generated;
    }

    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    if (m_systemClass.empty()) {
        info.style = m_style;
        info.hCursor = m_cursor ? LoadCursorW(nullptr, m_cursor) : nullptr;
        info.hbrBackground = m_background;
        if (m_icon != 0) {
            // Shared icons belong to the module: nothing to destroy.
            const HINSTANCE module = GetModuleHandleW(nullptr);
            info.hIcon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(m_icon), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                                       LR_SHARED));
            info.hIconSm = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(m_icon), IMAGE_ICON,
                                                         GetSystemMetrics(SM_CXSMICON),
                                                         GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        }
    } else {
        // Overwrites the structure with the system class's data, including the extra window bytes
        // its procedure relies on, so our own procedure, instance and name are put in afterwards.
        if (!GetClassInfoExW(nullptr, m_systemClass.c_str(), &info))
            return 0;
        m_defaultProcedure = info.lpfnWndProc;
        // The copy belongs to this program, not to every process that loads it.
        info.style &= ~CS_GLOBALCLASS;
    }
    info.lpfnWndProc = procedure;
    info.hInstance = GetModuleHandleW(nullptr);
    info.lpszClassName = m_name.c_str();
    info.lpszMenuName = nullptr;
    m_atom = RegisterClassExW(&info);
    return m_atom;
}
