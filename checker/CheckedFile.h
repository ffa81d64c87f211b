#pragma once

#include <string>

#include "checker/CheckReport.h"
#include "checker/PropertiesSource.h"

// `path` as the report names it: relative to the medium folder when it lies inside it.
std::wstring MediumRelativeName(const std::wstring& medium, const std::wstring& path);

// `text` in single quotes, for the report.
std::wstring Quoted(const std::wstring& text);

// Opens the properties file at `path` for `program` ("launcher" or "installer") and reports its
// encoding, and why the program could not read it. True when the program's reader can read it.
bool OpenCheckedFile(const std::wstring& path, const std::wstring& name, const std::wstring& program,
                     CPropertiesSource& source, CCheckReport& report);

// Warns of each key that differs from one of `keys` only by blanks around it or by case, which
// the program does not find.
void ReportMisspelledKeys(const CPropertiesSource& source, const std::wstring& name,
                          const std::wstring* keys, size_t count, CCheckReport& report);
