#include "common/ProgramStart.h"

#include "common/LoadDllsFromSystemFolderOnly.h"

CProgramStart::CProgramStart(const wchar_t* instanceName)
{
    LoadDllsFromSystemFolderOnly();

    m_instance = CKernelHandle(CreateMutexW(nullptr, TRUE, instanceName));
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return;
    m_firstInstance = false;
    if (const HWND first = FindWindowW(instanceName, nullptr))
        SetForegroundWindow(first);
}
