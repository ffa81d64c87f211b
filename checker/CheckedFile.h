#pragma once

#include <string>

#include "checker/CheckReport.h"
#include "checker/PropertiesSource.h"

// `path` as the report names it: relative to the medium folder when it lies inside it.
std::wstring MediumRelativeName(const std::wstring& medium, const std::wstring& path);

// The file a setting's `value` names below `folder`, with '/' taken as '\\' as the programs' file
// calls take it, so that the report names it as the backslash spelling.
std::wstring SettingPath(const std::wstring& folder, std::wstring value);

// `text` in single quotes, for the report.
std::wstring Quoted(const std::wstring& text);

// What the user meets when `program` ("launcher" or "installer") cannot load one of its files.
std::wstring LoadFailure(const std::wstring& program);

// Opens the properties file at `path` for `program` ("launcher" or "installer") and reports its
// encoding, and why the program could not read it. True when the program's reader can read it.
bool OpenCheckedFile(const std::wstring& path, const std::wstring& name, const std::wstring& program,
                     CPropertiesSource& source, CCheckReport& report);

// Warns of each key that is none of `keys` but differs from one only by blanks around it, by case
// or by a letter or two, which the program does not find.
void ReportMisspelledKeys(const CPropertiesSource& source, const std::wstring& name,
                          const std::wstring* keys, size_t count, CCheckReport& report);

// The line of the first key that ReportMisspelledKeys takes for a misspelling of `key`; 0 when none.
size_t MisspellingLine(const CPropertiesSource& source, const std::wstring& key, const std::wstring* keys,
                       size_t count);

// Warns of each key given on more than one line: the last one wins.
void ReportRepeatedKeys(const CPropertiesSource& source, const std::wstring& name, CCheckReport& report);
