/*
 * Reads and writes single values of an INI file, all of it through one string reader and one
 * string writer. The number functions convert on top of these, so the check for an empty file path
 * and the length limit hold for them too. Nothing is kept between calls.
 */
#include "installer/engine/IniFile.h"

#include <windows.h>

#include "common/NumberConversion.h"

std::wstring ReadIniString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& defaultValue, const std::wstring& file)
{
    // An empty name would make the profile functions read win.ini.
    if (file.empty())
        return defaultValue;
    wchar_t buffer[1025] = {};
    // The returned length leaves out the terminating null, so the 1025 units hold at most 1024
    // characters and a longer value comes back cut.
    const DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(),
                                                  defaultValue.c_str(), buffer, 1025, file.c_str());
    return std::wstring(buffer, length);
}

int32_t ReadIniInt(const std::wstring& section, const std::wstring& key, int32_t fallback,
                   const std::wstring& file)
{
    // The default is empty text, so a missing file, section or key reaches ParseInt as text
    // without a number and ends in `fallback`.
    return ParseInt(ReadIniString(section, key, std::wstring(), file), fallback);
}

uint64_t ReadIniUInt64(const std::wstring& section, const std::wstring& key, uint64_t fallback,
                       const std::wstring& file)
{
    return ParseUInt64(ReadIniString(section, key, std::wstring(), file), fallback);
}

bool WriteIniString(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                    const std::wstring& file)
{
    if (file.empty())
        return false;
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
           FALSE;
}

bool WriteIniInt(const std::wstring& section, const std::wstring& key, int32_t value,
                 const std::wstring& file)
{
    return WriteIniString(section, key, std::to_wstring(value), file);
}

bool WriteIniUInt64(const std::wstring& section, const std::wstring& key, uint64_t value,
                    const std::wstring& file)
{
    return WriteIniString(section, key, std::to_wstring(value), file);
}
