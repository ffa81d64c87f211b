#include "checker/LocaleCodes.h"

#include <windows.h>

#include <algorithm>

namespace {

BOOL CALLBACK AddLocale(LPWSTR name, DWORD, LPARAM codes)
{
    wchar_t code[4] = {};
    if (name[0] != L'\0' && GetLocaleInfoEx(name, LOCALE_SABBREVLANGNAME, code, 4) > 0)
        (*reinterpret_cast<std::map<std::wstring, std::vector<std::wstring>>*>(codes))[code].push_back(name);
    return TRUE;
}

}  // namespace

std::map<std::wstring, std::vector<std::wstring>> LocaleCodes()
{
    std::map<std::wstring, std::vector<std::wstring>> codes;
    // Only specific locales: a user's locale is always one of them.
    EnumSystemLocalesEx(AddLocale, LOCALE_SPECIFICDATA, reinterpret_cast<LPARAM>(&codes), nullptr);
    for (auto& code : codes)
        std::sort(code.second.begin(), code.second.end());
    return codes;
}
