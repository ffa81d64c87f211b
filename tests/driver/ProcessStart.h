#pragma once

#include <windows.h>

#include <string>

namespace leaftest {

// CreateProcessW for tests and the benchmark, with the same arguments. Under a loaded Wine the
// start of a new process now and then fails although the program is fine; such a failure is tried
// again a few times, a second apart. A program that is missing or no program fails at once, and a
// failure that persists still fails. `commandLine` may be written to, as CreateProcessW does.
bool StartProcess(const std::wstring& program, std::wstring& commandLine, BOOL inheritHandles,
                  DWORD flags, void* environment, STARTUPINFOW& startup, PROCESS_INFORMATION& info);

}  // namespace leaftest
