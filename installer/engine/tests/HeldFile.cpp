/*
 * Has another process hold a file, with two named events as the only link to it: the holder sets
 * one when the file is open and ends after the other is set. The constructor waits for the first,
 * and Release sets the second and waits for the process to end.
 */
#include "installer/engine/tests/HeldFile.h"

#include <windows.h>

#include "common/PathHelpers.h"
#include "common/ProgramPath.h"
#include "tests/driver/ProcessStart.h"

namespace {

const DWORD kLimit = 10000;

std::wstring HolderProgram()
{
    return CombinePath(ParentPath(ProgramPath()), L"FileHolder.exe");
}

std::wstring EventName(const wchar_t* role)
{
    // Each object takes two numbers, so names stay unique within the process: the first gets 1 for
    // ready and 2 for release, the next 3 and 4.
    static unsigned counter = 0;
    return L"LeafEngineTest.HeldFile." + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::to_wstring(++counter) + L"." + role;
}

HANDLE StartHolder(const std::wstring& path, const std::wstring& readyName,
                   const std::wstring& releaseName)
{
    const std::wstring program = HolderProgram();
    std::wstring commandLine =
        L"\"" + program + L"\" \"" + path + L"\" " + readyName + L" " + releaseName;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!leaftest::StartProcess(program, commandLine, FALSE, 0, nullptr, startup, info))
        return nullptr;
    // Only the process handle is kept, for the waits; the caller owns it.
    CloseHandle(info.hThread);
    return info.hProcess;
}

}  // namespace

CHeldFile::CHeldFile(const std::wstring& path)
    : m_readyName(EventName(L"ready")),
      m_releaseName(EventName(L"release")),
      m_ready(CreateEventW(nullptr, TRUE, FALSE, m_readyName.c_str())),
      m_release(CreateEventW(nullptr, TRUE, FALSE, m_releaseName.c_str())),
      m_process(m_ready.IsValid() && m_release.IsValid()
                    ? StartHolder(path, m_readyName, m_releaseName)
                    : nullptr)
{
    if (!m_process.IsValid())
        return;
    // The holder ends at once when it cannot open the file.
    const HANDLE either[] = {m_ready.Get(), m_process.Get()};
    // The lowest signalled index is returned, so WAIT_OBJECT_0 means ready; an early end of the
    // holder gives 1 and a timeout neither.
    m_held = WaitForMultipleObjects(2, either, FALSE, kLimit) == WAIT_OBJECT_0;
}

CHeldFile::~CHeldFile()
{
    if (!Release()) {
        TerminateProcess(m_process.Get(), 3);
        WaitForSingleObject(m_process.Get(), kLimit);
    }
}

bool CHeldFile::Release()
{
    if (!m_process.IsValid())
        return true;
    SetEvent(m_release.Get());
    if (WaitForSingleObject(m_process.Get(), kLimit) != WAIT_OBJECT_0)
        return false;
    // With the handle gone, a second Release and the destructor return at once.
    m_process.Reset();
    return true;
}
