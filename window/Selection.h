#pragma once

#include <windows.h>

#include <utility>

// Selects a GDI object into a DC and puts the previous one back on destruction. Declare it after
// the owner of the object, so that the object is deselected before it is deleted.
class CSelection {
public:
    CSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~CSelection()
    {
        if (m_dc && m_previous)
            SelectObject(m_dc, m_previous);
    }
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;
    CSelection(CSelection&& other) noexcept
        : m_dc(std::exchange(other.m_dc, nullptr)), m_previous(other.m_previous)
    {
    }
    CSelection& operator=(CSelection&&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};
