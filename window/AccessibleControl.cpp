#include "window/AccessibleControl.h"

#include <new>
#include <utility>

CAccessibleControl::~CAccessibleControl()
{
    Disconnect();
}

bool CAccessibleControl::HandleAccessibility(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT& result)
{
    if (message == WM_NCDESTROY) {
        Disconnect();
        return false;
    }
    // The object id is 32 bits wide, whatever the sender did with the upper half of lParam.
    if (message != WM_GETOBJECT || static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
        return false;
    if (!m_object) {
        CComReference<IAccessible> standard;
        if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_PPV_ARGS(standard.Receive()))) || !standard)
            return false;
        m_object.Reset(new (std::nothrow) CAccessibleObject(window, *this, std::move(standard)));
        if (!m_object)
            return false;
    }
    // The interface id comes from the header: MinGW's oleacc import library holds IID_IAccessible as
    // a function's entry, not as the id.
    const LRESULT reference = LresultFromObject(__uuidof(IAccessible), wParam, m_object.Get());
    // Without a reference the system's standard object answers instead.
    if (FAILED(static_cast<HRESULT>(reference)))
        return false;
    result = reference;
    return true;
}

void CAccessibleControl::Disconnect()
{
    if (m_object)
        m_object->Disconnect();
    m_object.Reset();
}
