#pragma once

#include <string>

// The file to read for `baseName` (which may hold a folder part) below `folder`: its localized twin
// stem + "_" + UserLanguageAbbreviation() + extension when that file exists, else `baseName` itself.
std::wstring LocalizedPropertiesPath(const std::wstring& folder, const std::wstring& baseName);

// The three-letter language abbreviation of the user's default locale (ENU, DEU, JPN, ...); empty when
// the platform gives none.
std::wstring UserLanguageAbbreviation();
