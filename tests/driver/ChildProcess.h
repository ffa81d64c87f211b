#pragma once

#include "common/KernelHandle.h"

#include <windows.h>

#include <string>
#include <vector>

namespace leaftest {

// One run of a program under test. The process and every process it starts belong to a job of
// this object: the destructor ends any of them still running and waits for them, because the
// programs are single-instance and a leftover would spoil the next test.
class CChildProcess {
public:
    // The exit code of a process that this object had to end.
    static constexpr DWORD kTerminatedExitCode = 1000;

    CChildProcess() = default;
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Runs `program` (a full path) with the command line `"program" arguments`; `arguments` goes
    // as written, so it may hold any spacing. `environment` entries ("NAME=value") are added to,
    // or replace, this process's environment. False when the process did not start or this
    // object already ran one.
    bool Start(const std::wstring& program, const std::wstring& arguments,
               const std::vector<std::wstring>& environment = {});

    // True when the process has ended within `milliseconds`.
    bool Wait(DWORD milliseconds);
    bool IsRunning() const;

    // STILL_ACTIVE while it runs.
    DWORD ExitCode() const;

    // True once the program has first waited for input (WaitForInputIdle), within the limit. Under
    // Wine this happens only once: later input is not waited for.
    bool WaitForInputIdle(DWORD milliseconds) const;

    // Ends the process and the processes it started, and waits up to `milliseconds` for them.
    bool Terminate(DWORD milliseconds);

    DWORD Id() const { return m_processId; }
    DWORD MainThreadId() const { return m_threadId; }
    HANDLE Handle() const { return m_process.Get(); }

private:
    CKernelHandle m_job;
    CKernelHandle m_process;
    DWORD m_processId = 0;
    DWORD m_threadId = 0;
};

}  // namespace leaftest
