/*
 * Move-only owner of a HANDLE. Null means that nothing is owned, and a move leaves its source
 * null, so one object at a time is due to close the handle.
 */
#pragma once

#include <windows.h>

namespace leaftest {

// Owns a kernel handle (process, thread, file, event) and closes it once.
class OwnedHandle {
public:
    OwnedHandle() = default;
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, CreateEventW as null; folding both into
    // null lets one test cover them.
    explicit OwnedHandle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~OwnedHandle() { Reset(); }

    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    OwnedHandle(OwnedHandle&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    OwnedHandle& operator=(OwnedHandle&& other) noexcept
    {
        // Without this test a self-move would close the handle and lose it.
        if (this != &other) {
            Reset();
            m_handle = other.m_handle;
            other.m_handle = nullptr;
        }
        return *this;
    }

    HANDLE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    void Reset()
    {
        if (m_handle)
            CloseHandle(m_handle);
        m_handle = nullptr;
    }

private:
    HANDLE m_handle = nullptr;
};

}  // namespace leaftest
