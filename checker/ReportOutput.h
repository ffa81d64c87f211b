#pragma once

#include <string>

#include "checker/CheckReport.h"

// The report as text: the errors and warnings (with `verbose` the infos too) grouped by file, each
// "file:line: level: text" ("file: level: text" for the whole file), the count of infos left out,
// then what each language would do, then a summary line. The files' names and the texts, which
// carry names and values from the medium, are shown through VisibleText (VisibleText.h).
std::wstring FormatReportText(const CCheckReport& report, bool verbose);

// The whole report as one JSON object, with each language's summary as fields.
std::wstring FormatReportJson(const std::wstring& medium, const CCheckReport& report);

// The last line of the text report.
std::wstring SummaryLine(const CCheckReport& report);
