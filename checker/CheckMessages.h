#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"

// Checks the messages file at `path` against `texts`, the English texts that `program` ("launcher"
// or "installer") looks up: texts it lacks, keys never looked up, placeholders that differ from the
// key's, trailing blanks the reader drops, and the encoding.
void CheckMessages(const std::wstring& medium, const std::wstring& path,
                   const std::vector<std::wstring>& texts, const std::wstring& program,
                   CCheckReport& report);

// The placeholders of a text in order ("%s", "%.1f"), as the programs fill them.
std::vector<std::wstring> PlaceholdersOf(const std::wstring& text);
