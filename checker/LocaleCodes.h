#pragma once

#include <map>
#include <string>
#include <vector>

// The locales (by name, such as fr-CA) that read a twin file of one three-letter code: the programs
// try LanguageAbbreviations(the user's LANGID) in order, the locale's own code, then the code of
// its language's default region.
struct CodeReaders {
    std::vector<std::wstring> Own;       // the code is the locale's own
    std::vector<std::wstring> Fallback;  // read when no twin of the locale's own code is there
};

// The names of this system's locales (fr-CA), each once: only specific locales, since a user's
// locale is always one of them and every language the system knows has one.
const std::vector<std::wstring>& SystemLocales();

// Every code any locale of this system reads (the _XXX of a twin file), upper case, with its readers,
// each list sorted.
std::map<std::wstring, CodeReaders> LocaleCodes();

// The readers of `code`, compared without regard to case (as file names are); null when no locale
// reads it.
const CodeReaders* ReadersOfCode(const std::map<std::wstring, CodeReaders>& codes, std::wstring code);
