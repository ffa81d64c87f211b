#pragma once

#include <string>

#include "common/ProgramStart.h"
#include "installer/engine/RunLog.h"

// What HandOverRemoval returns when the removal runs here.
constexpr int kNotHandedOver = -1;

// A removal started from the copy of the installer beside the record (the system's list of
// installed programs runs that one) cannot delete the running program's file. When this program is
// that copy, the copy's files go to a fresh folder below the temporary folder and the removal runs
// on from there with the same command line. This program steps its own file aside into that folder
// (a running program's file can be moved, not deleted), lets go of the single-instance name, waits
// for the removal and returns its exit code, so that whoever ran the entry learns the result; when
// the removal did not take the copy, the file goes back to its place, so that the entry still
// works. Where the file cannot be moved (the temporary folder on another drive), the removal is
// handed over as before and 0 is returned at once. kNotHandedOver when this program is no such copy
// or the hand-over failed (it is logged), and the removal then runs here.
int HandOverRemoval(const std::wstring& commandLine, const CRunLog& log, CProgramStart& start);
