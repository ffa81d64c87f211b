/*
 * Works out which locales look for a twin file of which code, by running LanguageAbbreviations,
 * the lookup shared with the programs, over the system's locales and turning the result round from
 * locale to code.
 */
#include "checker/LocaleCodes.h"

#include <windows.h>

#include <algorithm>

#include "common/LocalizedPropertiesPath.h"

namespace {

BOOL CALLBACK AddLocale(LPWSTR name, DWORD, LPARAM parameter)
{
    // The invariant locale has an empty name and is left out.
    if (name[0] != L'\0')
        reinterpret_cast<std::vector<std::wstring>*>(parameter)->push_back(name);
    // TRUE keeps the enumeration going.
    return TRUE;
}

}  // namespace

const std::vector<std::wstring>& SystemLocales()
{
    static const std::vector<std::wstring> locales = [] {
        std::vector<std::wstring> names;
        EnumSystemLocalesEx(AddLocale, LOCALE_SPECIFICDATA, reinterpret_cast<LPARAM>(&names), nullptr);
        return names;
    }();
    return locales;
}

std::map<std::wstring, CodeReaders> LocaleCodes()
{
    std::map<std::wstring, CodeReaders> codes;
    for (const std::wstring& name : SystemLocales()) {
        const LCID locale = LocaleNameToLCID(name.c_str(), 0);
        // A locale without an identifier of its own has no LANGID for the programs to look up.
        if (locale == 0 || locale == LOCALE_CUSTOM_UNSPECIFIED)
            continue;
        const std::vector<std::wstring> abbreviations = LanguageAbbreviations(LANGIDFROMLCID(locale));
        // The first code is the locale's own, later ones are fallbacks: fr-CA with FRC and FRA
        // goes into Own of FRC and Fallback of FRA.
        for (size_t index = 0; index < abbreviations.size(); ++index) {
            CodeReaders& readers = codes[abbreviations[index]];
            (index == 0 ? readers.Own : readers.Fallback).push_back(name);
        }
    }
    for (auto& code : codes) {
        std::sort(code.second.Own.begin(), code.second.Own.end());
        std::sort(code.second.Fallback.begin(), code.second.Fallback.end());
    }
    return codes;
}

// The result points into `codes`, so the map must outlive it; do not pass a temporary.
const CodeReaders* ReadersOfCode(const std::map<std::wstring, CodeReaders>& codes, std::wstring code)
{
    if (code.empty())
        return nullptr;
    CharUpperBuffW(&code[0], static_cast<DWORD>(code.size()));
    const auto found = codes.find(code);
    return found == codes.end() ? nullptr : &found->second;
}
