#pragma once

#include <windows.h>

// Owns a kernel handle and closes it when it goes; copies do not compile, so nothing is closed twice.
class UniqueHandle {
public:
    explicit UniqueHandle(HANDLE handle) : m_handle(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }

    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};
