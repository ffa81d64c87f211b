#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The file to read for `baseName` (which may hold a folder part) below `folder`: the first of its
// localized twins stem + "_" + abbreviation + extension that exists, trying the abbreviations of
// LanguageAbbreviations(GetUserDefaultLangID()) in order, else `baseName` itself.
std::wstring LocalizedPropertiesPath(const std::wstring& folder, const std::wstring& baseName);
// The same with the abbreviations given.
std::wstring LocalizedPropertiesPath(const std::wstring& folder, const std::wstring& baseName,
                                     const std::vector<std::wstring>& abbreviations);

// The abbreviations whose files serve `language`, best first: its own (FRC for French as used in
// Canada), then that of its primary language's default region (FRA) when it differs, so that one
// file serves every region of a language. Empty abbreviations are left out.
std::vector<std::wstring> LanguageAbbreviations(LANGID language);
