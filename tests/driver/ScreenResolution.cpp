/*
 * Reads a resolution from the screen's device context or from the environment.
 */
#include "tests/driver/ScreenResolution.h"

#include <windows.h>

#include <cwchar>

#include "window/DeviceContext.h"

namespace leaftest {

int ScreenDotsPerInch()
{
    const CClientDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

int SessionDotsPerInch()
{
    wchar_t value[16] = {};
    const DWORD length = GetEnvironmentVariableW(L"LEAF_DPI", value, 16);
    // When the value does not fit, length is the size needed, over 16, so 96 is returned.
    return length > 0 && length < 16 ? static_cast<int>(std::wcstol(value, nullptr, 10)) : 96;
}

}  // namespace leaftest
