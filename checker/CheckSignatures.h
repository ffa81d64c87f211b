#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"

// Reports of each program of the medium (full paths, start.exe first) whether it is signed and by
// whom, and warns of each program that is unsigned or signed by another publisher while the
// first signed program is signed: Windows names each program's publisher on its own.
void CheckSignatures(const std::wstring& medium, const std::vector<std::wstring>& programs, CCheckReport& report);
