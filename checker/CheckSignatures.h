#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"

// Verifies the signature of each program of the medium (full paths, start.exe first) as the system
// does when a user runs it (ProgramSignature.h) and reports it: an error for a program changed after
// it was signed, a warning with the reason for a signature the system would not take, and an info
// naming the signer of one it takes. Warns of a program that is unsigned, or signed by another
// publisher, while the first program with a valid signature is signed: Windows names each program's
// publisher on its own.
void CheckSignatures(const std::wstring& medium, const std::vector<std::wstring>& programs, CCheckReport& report);
