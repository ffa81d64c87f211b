#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"
#include "checker/PropertiesSource.h"
#include "common/ProgramContract.h"

// `path` as the report names it: relative to the medium folder when it lies inside it.
std::wstring MediumRelativeName(const std::wstring& medium, const std::wstring& path);

// The file a setting's `value` names below `folder`, with '/' taken as '\\' as the programs' file
// calls take it, so that the report names it as the backslash spelling.
std::wstring SettingPath(const std::wstring& folder, std::wstring value);

// `text` in single quotes, for the report.
std::wstring Quoted(const std::wstring& text);

// Opens the properties file at `path` for `program` and reports its encoding, and why the program
// could not read it. True when the program's reader can read it.
bool OpenCheckedFile(const std::wstring& path, const std::wstring& name, const ProgramContract& program,
                     CPropertiesSource& source, CCheckReport& report);

// The names of the program's keys that a file gives as they are written: not those of each listed
// name (Languages_<name>.LabelFile).
std::vector<std::wstring> PlainKeyNames(const ProgramContract& program);

// Warns of each key that is none of `keys` but differs from one only by blanks around it, by case
// or by a letter or two, which the program does not find.
void ReportMisspelledKeys(const CPropertiesSource& source, const std::wstring& name,
                          const std::vector<std::wstring>& keys, CCheckReport& report);

// The line of the first key that ReportMisspelledKeys takes for a misspelling of `key`; 0 when none.
size_t MisspellingLine(const CPropertiesSource& source, const std::wstring& key,
                       const std::vector<std::wstring>& keys);

// Warns of each key given on more than one line: the last one wins.
void ReportRepeatedKeys(const CPropertiesSource& source, const std::wstring& name, CCheckReport& report);
