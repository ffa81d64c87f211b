/*
 * Converts in two passes, the first only measuring; the explicit length keeps embedded NULs and
 * adds no closing one.
 */
#include "common/Utf8Text.h"

#include <windows.h>

std::string Utf8Text(const std::wstring& text)
{
    // WideCharToMultiByte fails on a length of 0.
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), length, &bytes[0], size, nullptr, nullptr);
    return bytes;
}
