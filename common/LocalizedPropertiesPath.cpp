#include "common/LocalizedPropertiesPath.h"

#include <windows.h>

#include "common/PathHelpers.h"

std::wstring LocalizedPropertiesPath(const std::wstring& folder, const std::wstring& baseName)
{
    const size_t nameStart = baseName.find_last_of(L"\\/");
    const size_t dot = baseName.rfind(L'.');
    const bool hasExtension = dot != std::wstring::npos && (nameStart == std::wstring::npos || dot > nameStart);
    const size_t stemLength = hasExtension ? dot : baseName.size();
    const std::wstring candidate =
        baseName.substr(0, stemLength) + L"_" + UserLanguageAbbreviation() + baseName.substr(stemLength);
    const std::wstring localized = CombinePath(folder, candidate);
    if (FileExists(localized))
        return localized;
    return CombinePath(folder, baseName);
}

std::wstring UserLanguageAbbreviation()
{
    wchar_t abbreviation[4] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, abbreviation, 4) == 0)
        return std::wstring();
    return abbreviation;
}
