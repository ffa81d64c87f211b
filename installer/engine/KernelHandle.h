#pragma once

#include <windows.h>

// Owns a kernel object handle (mutex, file, process) and closes it once.
class CKernelHandle {
public:
    explicit CKernelHandle(HANDLE handle = nullptr) : m_handle(handle) {}
    ~CKernelHandle() { Close(); }

    CKernelHandle(const CKernelHandle&) = delete;
    CKernelHandle& operator=(const CKernelHandle&) = delete;

    HANDLE Get() const { return m_handle; }
    bool IsValid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }

    void Close()
    {
        if (IsValid())
            CloseHandle(m_handle);
        m_handle = nullptr;
    }

private:
    HANDLE m_handle;
};
