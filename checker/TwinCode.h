#pragma once

#include <string>

#include "checker/CheckReport.h"

// For a twin file `name` (Stem_XXX.properties): an error when no locale of this system reads the code
// XXX (see LocaleCodes), so that no user ever reads the file, else an info naming the locales that
// read it.
void ReportTwinCode(const std::wstring& name, CCheckReport& report);
