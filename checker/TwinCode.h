#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"

// The locales of this system (by name, such as fr-FR) whose three-letter language code, the one
// the programs put into a twin file's name, is `code`; compared without regard to case.
std::vector<std::wstring> LocalesWithCode(const std::wstring& code);

// For a twin file `name` (Stem_XXX.properties): an error when no locale of this system has the code
// XXX, so that no user ever reads the file, else an info naming the locales that read it.
void ReportTwinCode(const std::wstring& name, CCheckReport& report);
