#pragma once

#include "common/KernelHandle.h"

// The start of a program of which one instance runs at a time, made first thing in its entry
// point: restricts the DLL search (LoadDllsFromSystemFolderOnly), then takes the mutex named
// `instanceName`, which it holds until it is destroyed. When another instance holds the name, that
// instance's main window (whose class carries the same name) is brought forward instead, and the
// program should end.
class CProgramStart {
public:
    explicit CProgramStart(const wchar_t* instanceName);

    bool IsFirstInstance() const { return m_firstInstance; }
    // Waits up to `milliseconds` for the instance that holds the name to end; true when this one
    // then holds it.
    bool WaitUntilFirst(DWORD milliseconds);
    // Lets go of the name before this instance ends, so that another can start meanwhile.
    void Release();

private:
    CKernelHandle m_instance;
    bool m_firstInstance = true;
};
