#pragma once

#include <windows.h>
#include <objbase.h>

// Makes the calling thread a single-threaded apartment for the object's life: the shell's link
// object, and accessible objects whose calls come through the thread's messages, need one.
class CComApartment {
public:
    CComApartment() : m_initialized(SUCCEEDED(CoInitialize(nullptr))) {}
    ~CComApartment()
    {
        if (m_initialized)
            CoUninitialize();
    }
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;

    bool Initialized() const { return m_initialized; }

private:
    bool m_initialized;
};
