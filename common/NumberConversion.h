#pragma once

#include <cstdint>
#include <string>

// The standard conversions, with one rule: a result counts only when it is not 0 and the whole
// text was consumed; otherwise the fallback is returned. Out-of-range values clamp as the standard
// conversions do.

int32_t ParseInt(const std::wstring& text, int32_t fallback);                   // wcstol, base 10
uint32_t ParseUInt32(const std::wstring& text, uint32_t fallback, int base);    // wcstoul
uint64_t ParseUInt64(const std::wstring& text, uint64_t fallback);              // _wcstoui64, base 10

// Exactly "true" or "false" (case-sensitive); anything else gives the fallback.
bool ParseBool(const std::wstring& text, bool fallback);
