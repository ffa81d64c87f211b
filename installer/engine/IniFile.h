#pragma once

#include <cstdint>
#include <string>

// Values of an INI file through the platform's profile functions. An empty file path names no file:
// reads give their default and writes fail.

// At most 1024 characters of the value; `defaultValue` when the file, section or key is missing.
std::wstring ReadIniString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& defaultValue, const std::wstring& file);
// The value by ParseInt / ParseUInt64: `fallback` unless it is a plain number other than 0.
int32_t ReadIniInt(const std::wstring& section, const std::wstring& key, int32_t fallback,
                   const std::wstring& file);
uint64_t ReadIniUInt64(const std::wstring& section, const std::wstring& key, uint64_t fallback,
                       const std::wstring& file);

// True when the value was written; numbers are written in plain decimal.
bool WriteIniString(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                    const std::wstring& file);
bool WriteIniInt(const std::wstring& section, const std::wstring& key, int32_t value,
                 const std::wstring& file);
bool WriteIniUInt64(const std::wstring& section, const std::wstring& key, uint64_t value,
                    const std::wstring& file);
