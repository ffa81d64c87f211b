#pragma once

#include "bench/BenchMedium.h"
#include "bench/RunOutcome.h"

// The bare copy with the files spread over worker threads: the medium's manual listed recursively
// on this thread, each folder made with CreateDirectoryW in the listing's order, then the files
// copied with CopyFileW by `threads` workers that each take the next file from one shared index,
// while this thread waits for them. No progress, no retry, no Cancel: the floor of a threaded copy.
RunOutcome RunThreadedCopy(const CBenchMedium& medium, int threads);
