/*
 * Runs the checker as a separate process and hands back its exit code and everything it printed.
 * The output goes through a file in a scratch folder rather than a pipe, so the child cannot stall
 * on a full pipe while this side merely waits. The file is read only after the process has ended.
 */
#include "checker/tests/CheckerRun.h"

#include <windows.h>

#include "common/KernelHandle.h"
#include "tests/driver/ProcessStart.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScratchFolder.h"

namespace {

// Applies to each wait separately, so a run that has to be ended can take up to twice this long.
const DWORD kRunLimitMilliseconds = 60000;

}  // namespace

bool RunChecker(const std::wstring& arguments, CheckerRun& run)
{
    leaftest::CScratchFolder folder;
    const std::wstring outputPath = folder.PathOf(L"output.txt");
    // The TRUE makes the handle inheritable; without it the child could not write to the file.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    CKernelHandle output(CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!output.IsValid())
        return false;
    const std::wstring program = leaftest::ToWindowsPath(LEAFCHECK_EXE);
    // The quotes keep a program path with spaces in one piece. The arguments are appended as they
    // are, so the caller quotes them where needed.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.Get();
    startup.hStdError = output.Get();
    PROCESS_INFORMATION started = {};
    if (!leaftest::StartProcess(program, commandLine, TRUE, DETACHED_PROCESS, nullptr, startup, started))
        return false;
    const CKernelHandle process(started.hProcess);
    const CKernelHandle thread(started.hThread);
    // The write handle must be gone before the file is reopened below, because that open shares
    // reading only and fails while a writer remains.
    output.Reset();
    if (WaitForSingleObject(process.Get(), kRunLimitMilliseconds) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 1000);
        // TerminateProcess only requests the end, so this waits until the process is really gone.
        WaitForSingleObject(process.Get(), kRunLimitMilliseconds);
        return false;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.Get(), &exitCode);
    // True tells only that the checker ended in time; its verdict is in the exit code. Output is
    // appended to whatever `run` already holds.
    run.ExitCode = exitCode;
    const CKernelHandle input(CreateFileW(outputPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    char buffer[4096];
    DWORD read = 0;
    while (input.IsValid() && ReadFile(input.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        run.Output.append(buffer, read);
    return true;
}
