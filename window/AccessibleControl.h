#pragma once

#include <windows.h>

#include "common/ComReference.h"
#include "window/AccessibleFacts.h"
#include "window/AccessibleObject.h"

// Mix-in for a control that answers assistive technology with facts of its own (for a control
// that the system's standard object cannot describe, such as a painted one). One accessible
// object serves all requests of the window's life; it is cut off when the window or this object
// goes, whichever comes first, while clients may go on holding it.
class CAccessibleControl : public CAccessibleFacts {
public:
    CAccessibleControl(const CAccessibleControl&) = delete;
    CAccessibleControl& operator=(const CAccessibleControl&) = delete;

protected:
    CAccessibleControl() = default;
    ~CAccessibleControl();

    // Answers WM_GETOBJECT for the client area; cuts the object off at WM_NCDESTROY, which it
    // leaves to the window as it does every other message (false).
    bool HandleAccessibility(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    void Disconnect();

    CComReference<CAccessibleObject> m_object;
};
