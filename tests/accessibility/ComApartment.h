#pragma once

#include <windows.h>
#include <objbase.h>

// Makes the calling thread a single-threaded apartment for the object's life, as a client of
// accessible objects needs.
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
