#pragma once

#include <string>

#include "bench/RunOutcome.h"

// A Windows program run to its end, timed from the start of its process; it counts when it exits
// with 0.
RunOutcome RunCommand(const std::wstring& program, const std::wstring& arguments,
                      double limitSeconds);

// A program that shows one window and runs until it is closed: its peak working set once the
// window has shown for a moment.
RunOutcome RunWindowProgram(const std::wstring& program, const std::wstring& windowClass);
