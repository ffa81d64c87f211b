/*
 * Times a program in a process of its own, from just before its start until its end is seen.
 * RunCommand discards the program's output and judges it by its exit code; RunWindowProgram waits
 * for a window, leaves it open for a moment and asks it to close. Both start the stopwatch before
 * the process and hand the waiting to WatchUntilEnd with a time limit.
 */
#include "bench/CommandRun.h"

#include "bench/ProcessWatch.h"
#include "common/KernelHandle.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/ProcessStart.h"
#include "tests/driver/WindowFinder.h"

RunOutcome RunCommand(const std::wstring& program, const std::wstring& arguments,
                      double limitSeconds)
{
    // The commands' own report ("2000 File(s) copied") would mix with the table.
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    // A child can write to this handle only if it inherits it, hence the TRUE in the attributes.
    const CKernelHandle nowhere(CreateFileW(L"NUL", GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                            OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = nowhere.Get();
    startup.hStdError = nowhere.Get();
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION info = {};
    CPeakWorkingSet peak;
    const CStopwatch clock;
    if (!leaftest::StartProcess(program, commandLine, TRUE, 0, nullptr, startup, info))
        return Failure("the program did not start");
    const CKernelHandle process(info.hProcess);
    const CKernelHandle thread(info.hThread);
    if (!WatchUntilEnd(process.Get(), clock, limitSeconds, peak)) {
        TerminateProcess(process.Get(), 1);
        // TerminateProcess returns before the process is gone, so this waits up to ten seconds for
        // its real end.
        WaitForSingleObject(process.Get(), 10000);
        return Failure("the program did not end within its time limit");
    }
    RunOutcome outcome;
    outcome.Seconds = clock.Seconds();
    DWORD exitCode = 1;
    GetExitCodeProcess(process.Get(), &exitCode);
    outcome.Ok = exitCode == 0;
    if (!outcome.Ok)
        outcome.Problem = "exit code " + std::to_string(exitCode);
    return outcome;
}

RunOutcome RunWindowProgram(const std::wstring& program, const std::wstring& windowClass)
{
    leaftest::CChildProcess process;
    CPeakWorkingSet peak;
    const CStopwatch clock;
    if (!process.Start(program, std::wstring()))
        return Failure("the program did not start");
    HWND window = nullptr;
    double shown = -1;
    bool closing = false;
    // Each call does one step: find the window, or post WM_CLOSE once. A window found at 0.2 s is
    // closed at the first call after 0.7 s, so the total time includes that pause.
    WatchUntilEnd(process.Handle(), clock, 30, peak, [&] {
        if (window == nullptr) {
            window = leaftest::FindTopLevel(process.Id(), windowClass);
            if (window != nullptr)
                shown = clock.Seconds();
        } else if (!closing && clock.Seconds() > shown + 0.5) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            closing = true;
        }
    });
    // A program that ended before its window was found fails too, as `shown` would still be -1.
    if (process.IsRunning() || window == nullptr) {
        process.Terminate(10000);
        return Failure("its window did not show, or it did not close");
    }
    RunOutcome outcome;
    outcome.Ok = true;
    outcome.Seconds = clock.Seconds();
    outcome.PeakWorkingSet = peak.Bytes();
    outcome.Phases = {{"start-up", shown}};
    return outcome;
}
