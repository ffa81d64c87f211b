#include "common/NumberConversion.h"

#include <cstdlib>

namespace {

// The whole text, not only up to an embedded NUL, must have been consumed.
bool ConsumedAll(const std::wstring& text, const wchar_t* end)
{
    return end == text.c_str() + text.size();
}

}  // namespace

int32_t ParseInt(const std::wstring& text, int32_t fallback)
{
    wchar_t* end = nullptr;
    // `long` is 32 bits on Windows, so the conversion itself clamps to the int32_t range.
    const long value = wcstol(text.c_str(), &end, 10);
    return value != 0 && ConsumedAll(text, end) ? static_cast<int32_t>(value) : fallback;
}

uint32_t ParseUInt32(const std::wstring& text, uint32_t fallback, int base)
{
    wchar_t* end = nullptr;
    const unsigned long value = wcstoul(text.c_str(), &end, base);
    return value != 0 && ConsumedAll(text, end) ? static_cast<uint32_t>(value) : fallback;
}

uint64_t ParseUInt64(const std::wstring& text, uint64_t fallback)
{
    wchar_t* end = nullptr;
    const unsigned long long value = _wcstoui64(text.c_str(), &end, 10);
    return value != 0 && ConsumedAll(text, end) ? static_cast<uint64_t>(value) : fallback;
}

bool ParseBool(const std::wstring& text, bool fallback)
{
    if (text == L"true")
        return true;
    if (text == L"false")
        return false;
    return fallback;
}
