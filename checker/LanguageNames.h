#pragma once

#include <set>
#include <string>

#include "checker/LocaleCodes.h"

// The English name of the language of the locale `locale` (fr-CA: "French"); empty when the system
// has no such locale.
std::wstring LanguageOfLocale(const std::wstring& locale);

// The languages of the locales that read a twin of one code (LocaleCodes), by their English names.
std::set<std::wstring> LanguagesOfReaders(const CodeReaders& readers);

// The language that `name` names, by the English or the native name of a language this system has a
// locale of ("German", "deutsch", "Japanese"), as its English name; empty when it names none.
std::wstring LanguageNamed(const std::wstring& name);
