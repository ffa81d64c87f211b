#pragma once

#include <string>

#include "checker/CheckReport.h"

// The report as text: the findings grouped by file, each "file:line: level: text" ("file: level:
// text" for the whole file), then what each language would do, then a summary line.
std::wstring FormatReportText(const CCheckReport& report);

// The same report as one JSON object.
std::wstring FormatReportJson(const std::wstring& medium, const CCheckReport& report);

// The last line of the text report.
std::wstring SummaryLine(const CCheckReport& report);
