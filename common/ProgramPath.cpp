#include "common/ProgramPath.h"

#include <windows.h>

std::wstring ProgramPath()
{
    // One more than the longest path taken, so that a path cut at that length tells itself apart.
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
    if (length == 0 || length >= MAX_PATH + 1)
        return std::wstring();
    return std::wstring(buffer, length);
}
