/*
 * Wraps CreateProcessW in a bounded retry loop. After a failure it tries again only if the program
 * path names an existing file and the error is not one that IsLastingFailure lists. With three
 * attempts, the pauses add at most about two seconds.
 */
#include "tests/driver/ProcessStart.h"

namespace leaftest {

namespace {

const int kAttempts = 3;
const DWORD kPauseMilliseconds = 1000;

// Errors that say the program itself cannot run: trying again cannot help.
bool IsLastingFailure(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_PARAMETER:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool StartProcess(const std::wstring& program, std::wstring& commandLine, BOOL inheritHandles,
                  DWORD flags, void* environment, STARTUPINFOW& startup, PROCESS_INFORMATION& info)
{
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, inheritHandles, flags,
                           environment, nullptr, &startup, &info))
            return true;
        const DWORD error = GetLastError();
        // The error is saved before this call, which may overwrite the thread's last error.
        const DWORD attributes = GetFileAttributesW(program.c_str());
        const bool isFile = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        if (attempt == kAttempts || !isFile || IsLastingFailure(error)) {
            // Gives the caller the error of CreateProcessW itself, whatever the attribute query
            // left behind.
            SetLastError(error);
            return false;
        }
        Sleep(kPauseMilliseconds);
    }
}

}  // namespace leaftest
