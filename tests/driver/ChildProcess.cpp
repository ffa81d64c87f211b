#include "tests/driver/ChildProcess.h"

#include "common/SameTextIgnoringCase.h"
#include "tests/driver/ProcessStart.h"

#include <cwchar>

namespace leaftest {

namespace {

// How long the destructor waits for ended processes to go.
const DWORD kTerminateWaitMilliseconds = 10000;

std::wstring NameOf(const std::wstring& entry)
{
    // A leading '=' belongs to the name (the "=C:" entries of the drive folders).
    return entry.substr(0, entry.find(L'=', 1));
}

// The environment block of this process with `additions` put in: NAME=value entries, each ended
// by a zero, the block by another zero.
std::wstring EnvironmentWith(const std::vector<std::wstring>& additions)
{
    std::vector<std::wstring> entries;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1)
            entries.emplace_back(entry);
        FreeEnvironmentStringsW(block);
    }
    for (const std::wstring& addition : additions) {
        const std::wstring name = NameOf(addition);
        bool replaced = false;
        for (std::wstring& entry : entries) {
            // Names of the environment are not case-sensitive (Path and PATH are one).
            if (SameTextIgnoringCase(NameOf(entry), name)) {
                entry = addition;
                replaced = true;
            }
        }
        if (!replaced)
            entries.push_back(addition);
    }
    std::wstring result;
    for (const std::wstring& entry : entries) {
        result += entry;
        result += L'\0';
    }
    result += L'\0';
    return result;
}

}  // namespace

CChildProcess::~CChildProcess()
{
    Terminate(kTerminateWaitMilliseconds);
}

bool CChildProcess::Start(const std::wstring& program, const std::wstring& arguments,
                         const std::vector<std::wstring>& environment)
{
    if (m_process)
        return false;
    CKernelHandle job(CreateJobObjectW(nullptr, nullptr));
    if (!job)
        return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);

    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    std::wstring environmentBlock;
    if (!environment.empty())
        environmentBlock = EnvironmentWith(environment);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Suspended until it is in the job, so that nothing it starts can escape the job.
    if (!StartProcess(program, commandLine, FALSE, CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT,
                      environmentBlock.empty() ? nullptr : environmentBlock.data(), startup, info))
        return false;
    CKernelHandle thread(info.hThread);
    m_process = CKernelHandle(info.hProcess);
    m_processId = info.dwProcessId;
    m_threadId = info.dwThreadId;
    if (AssignProcessToJobObject(job.Get(), info.hProcess))
        m_job = std::move(job);
    ResumeThread(thread.Get());
    return true;
}

bool CChildProcess::Wait(DWORD milliseconds)
{
    return m_process && WaitForSingleObject(m_process.Get(), milliseconds) == WAIT_OBJECT_0;
}

bool CChildProcess::IsRunning() const
{
    return m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT;
}

DWORD CChildProcess::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    if (m_process)
        GetExitCodeProcess(m_process.Get(), &code);
    return code;
}

bool CChildProcess::WaitForInputIdle(DWORD milliseconds) const
{
    return m_process && ::WaitForInputIdle(m_process.Get(), milliseconds) == 0;
}

bool CChildProcess::Terminate(DWORD milliseconds)
{
    if (!m_process)
        return true;
    if (m_job)
        TerminateJobObject(m_job.Get(), kTerminatedExitCode);
    if (IsRunning())
        TerminateProcess(m_process.Get(), kTerminatedExitCode);
    bool ended = WaitForSingleObject(m_process.Get(), milliseconds) == WAIT_OBJECT_0;
    // Wait for the processes it started too: the job counts those still active.
    if (m_job) {
        ULONGLONG deadline = GetTickCount64() + milliseconds;
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        while (QueryInformationJobObject(m_job.Get(), JobObjectBasicAccountingInformation, &accounting,
                                         sizeof accounting, nullptr) &&
               accounting.ActiveProcesses > 0 && GetTickCount64() < deadline)
            Sleep(10);
        ended = ended && accounting.ActiveProcesses == 0;
    }
    return ended;
}

}  // namespace leaftest
