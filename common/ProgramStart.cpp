/*
 * Lets one instance run at a time through a named mutex; m_firstInstance records whether this one
 * counts as its owner, and Release calls ReleaseMutex only then.
 */
#include "common/ProgramStart.h"

#include "common/LoadDllsFromSystemFolderOnly.h"

CProgramStart::CProgramStart(const wchar_t* instanceName)
{
    LoadDllsFromSystemFolderOnly();

    m_instance = CKernelHandle(CreateMutexW(nullptr, TRUE, instanceName));
    // CreateMutexW also returns a handle for an existing name; only the last error tells the cases
    // apart.
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return;
    m_firstInstance = false;
    if (const HWND first = FindWindowW(instanceName, nullptr))
        SetForegroundWindow(first);
}

bool CProgramStart::WaitUntilFirst(DWORD milliseconds)
{
    if (!m_firstInstance && m_instance.IsValid()) {
        const DWORD waited = WaitForSingleObject(m_instance.Get(), milliseconds);
        // An abandoned mutex, whose owner ended without releasing it, passes to the waiter too.
        m_firstInstance = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    return m_firstInstance;
}

void CProgramStart::Release()
{
    if (m_firstInstance && m_instance.IsValid())
        ReleaseMutex(m_instance.Get());
    m_instance.Reset();
    m_firstInstance = false;
}
