#pragma once

#include "bench/BenchMedium.h"
#include "bench/RunOutcome.h"

// The floor that the engine's design can reach: the same platform calls and nothing else. The copy
// lists the medium's manual recursively and makes each folder with CreateDirectoryW and each file
// with CopyFileW; the deletion lists the installed manual and removes each file with DeleteFileW
// and each folder, once emptied, with RemoveDirectoryW. No progress, no attributes, no record.
RunOutcome RunBareCopy(const CBenchMedium& medium);
RunOutcome RunBareDelete(const CBenchMedium& medium);
