#pragma once

#include <string>

#include "checker/CheckReport.h"

// Checks the medium whose root (the folder of start.exe) is `medium` with the rules the launcher
// and the installer apply, and sums up what each language would show and install.
void CheckMedium(const std::wstring& medium, CCheckReport& report);
