#pragma once

#include <cstddef>

#include "bench/BenchMedium.h"
#include "bench/RunOutcome.h"

// The floor that the engine's design can reach: the same platform calls and nothing else. The copy
// lists the medium's manual recursively and makes each folder with CreateDirectoryW and each file
// with CopyFileW; the deletion lists the installed manual and removes each file with DeleteFileW
// and each folder, once emptied, with RemoveDirectoryW. No progress, no attributes, no record.
RunOutcome RunBareCopy(const CBenchMedium& medium);
// The same copy loop with each file copied by COwnFileCopy through a buffer of `bufferBytes`.
RunOutcome RunOwnRoutineCopy(const CBenchMedium& medium, size_t bufferBytes);
RunOutcome RunBareDelete(const CBenchMedium& medium);
// The deletion loop with each entry opened without following a link, its final path compared with
// the path it was opened by, and deleted through that handle: the calls that a removal checking
// every entry's real location at the moment of its deletion cannot do without.
RunOutcome RunBareCheckedDelete(const CBenchMedium& medium);
