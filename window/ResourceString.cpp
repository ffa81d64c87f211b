#include "window/ResourceString.h"

std::wstring LoadResourceString(UINT id)
{
    // With a length of 0 the function lends a pointer to the resource text itself.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}
