#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"
#include "common/ProgramContract.h"

// Checks the messages file at `path` against the English texts that `program` looks up: texts it
// lacks, keys never looked up, placeholders that differ from the key's, trailing blanks the reader
// drops, the encoding and the fit of each translation in its place.
void CheckMessages(const std::wstring& medium, const std::wstring& path, const ProgramContract& program,
                   CCheckReport& report);

// The placeholders of a text in order ("%s", "%.1f"), as the programs fill them.
std::vector<std::wstring> PlaceholdersOf(const std::wstring& text);
