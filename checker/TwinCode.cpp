#include "checker/TwinCode.h"

#include <windows.h>

namespace {

struct CodeSearch {
    std::wstring Code;
    std::vector<std::wstring> Locales;
};

BOOL CALLBACK CollectLocale(LPWSTR name, DWORD, LPARAM parameter)
{
    CodeSearch& search = *reinterpret_cast<CodeSearch*>(parameter);
    wchar_t code[16] = {};
    // A user's locale always names a region; neutral ones ("fr") share the code of a specific one.
    if (std::wstring(name).find(L'-') == std::wstring::npos ||
        GetLocaleInfoEx(name, LOCALE_SABBREVLANGNAME, code, 16) == 0)
        return TRUE;
    if (CompareStringOrdinal(code, -1, search.Code.c_str(), -1, TRUE) == CSTR_EQUAL)
        search.Locales.push_back(name);
    return TRUE;
}

}  // namespace

std::vector<std::wstring> LocalesWithCode(const std::wstring& code)
{
    CodeSearch search{code, {}};
    EnumSystemLocalesEx(CollectLocale, LOCALE_WINDOWS, reinterpret_cast<LPARAM>(&search), nullptr);
    return search.Locales;
}

void ReportTwinCode(const std::wstring& name, CCheckReport& report)
{
    const size_t slash = name.find_last_of(L"\\/");
    const std::wstring fileName = slash == std::wstring::npos ? name : name.substr(slash + 1);
    const size_t mark = fileName.rfind(L'_');
    const size_t dot = fileName.rfind(L'.');
    if (mark == std::wstring::npos || dot == std::wstring::npos || dot < mark)
        return;
    const std::wstring code = fileName.substr(mark + 1, dot - mark - 1);
    const std::vector<std::wstring> locales = LocalesWithCode(code);
    if (locales.empty()) {
        report.Add(name, 0, Severity::Error,
                   L"no locale of this system has the language code '" + code +
                       L"', so no user ever reads this file: the code is three letters, such as ENU, "
                       L"FRA or DEU");
        return;
    }
    std::wstring names;
    for (const std::wstring& locale : locales)
        names += (names.empty() ? L"" : L", ") + locale;
    report.Add(name, 0, Severity::Info,
               L"read for users whose locale has exactly the code '" + code + L"': " + names);
}
