#include "launcher/tests/ScaleChange.h"

bool SendScaleChange(HANDLE process, HWND window, int dotsPerInch, const RECT& rect)
{
    void* remote = VirtualAllocEx(process, nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote)
        return false;
    SIZE_T written = 0;
    DWORD_PTR answer = 0;
    const WPARAM resolution = MAKEWPARAM(dotsPerInch, dotsPerInch);
    const bool sent = WriteProcessMemory(process, remote, &rect, sizeof rect, &written) && written == sizeof rect &&
                      SendMessageTimeoutW(window, WM_DPICHANGED, resolution, reinterpret_cast<LPARAM>(remote),
                                          SMTO_ABORTIFHUNG, 10000, &answer) != 0;
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return sent;
}
