/*
 * Turns a language into a short list of abbreviations and probes the disk for a twin of the base
 * name carrying each one. The order of the list decides which twin wins, since the search stops at
 * the first that exists. The plain name is returned without a check, so a missing file shows only
 * when the caller opens it.
 */
#include "common/LocalizedPropertiesPath.h"

#include <algorithm>

#include "common/FileNameOf.h"
#include "common/PathHelpers.h"

namespace {

std::wstring AbbreviationOf(LCID locale)
{
    // Room for three letters and the closing NUL.
    wchar_t abbreviation[4] = {};
    if (GetLocaleInfoW(locale, LOCALE_SABBREVLANGNAME, abbreviation, 4) == 0)
        return std::wstring();
    return abbreviation;
}

} // namespace

std::wstring LocalizedPropertiesPath(const std::wstring& folder, const std::wstring& baseName)
{
    return LocalizedPropertiesPath(folder, baseName, LanguageAbbreviations(GetUserDefaultLangID()));
}

std::wstring LocalizedPropertiesPath(const std::wstring& folder, const std::wstring& baseName,
                                     const std::vector<std::wstring>& abbreviations)
{
    // A dot in a folder's name starts no extension.
    const size_t nameStart = baseName.size() - FileNameOf(baseName).size();
    // For "sub.dir\app" the last dot is at 3 but the name starts at 8, so the suffix goes at the
    // end: "sub.dir\app_FRA".
    const size_t dot = baseName.rfind(L'.');
    const bool hasExtension = dot != std::wstring::npos && dot >= nameStart;
    const size_t stemLength = hasExtension ? dot : baseName.size();
    for (const std::wstring& abbreviation : abbreviations) {
        const std::wstring candidate =
            baseName.substr(0, stemLength) + L"_" + abbreviation + baseName.substr(stemLength);
        // A candidate too long for CombinePath comes back empty, which FileExists rejects, so it
        // is passed over.
        const std::wstring localized = CombinePath(folder, candidate);
        if (FileExists(localized))
            return localized;
    }
    return CombinePath(folder, baseName);
}

std::vector<std::wstring> LanguageAbbreviations(LANGID language)
{
    std::vector<std::wstring> abbreviations;
    const LANGID defaultRegion = MAKELANGID(PRIMARYLANGID(language), SUBLANG_DEFAULT);
    for (const LANGID candidate : {language, defaultRegion}) {
        const std::wstring abbreviation = AbbreviationOf(MAKELCID(candidate, SORT_DEFAULT));
        if (!abbreviation.empty()
            && std::find(abbreviations.begin(), abbreviations.end(), abbreviation) == abbreviations.end())
            abbreviations.push_back(abbreviation);
    }
    return abbreviations;
}
