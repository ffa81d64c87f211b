#pragma once

#include <string>

#include "installer/engine/RunLog.h"

// A removal started from the copy of the installer beside the record (the system's list of
// installed programs runs that one) cannot delete the running program's file. When this program is
// that copy, the copy's files go to a fresh folder below the temporary folder and the removal runs
// on from there with the same command line, once this process has ended. True when it was handed
// over; false when this program is no such copy or the hand-over failed (it is logged), and the
// removal then runs here.
bool HandOverRemoval(const std::wstring& commandLine, const CRunLog& log);
