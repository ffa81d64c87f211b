/*
 * Ties each device context, or saved state, to an object's lifetime: the constructor obtains it
 * and the destructor gives it back. Moving nulls the source's handle, which the destructors test,
 * so the release happens once.
 */
#include "window/DeviceContext.h"

#include <utility>

CClientDC::CClientDC(HWND window) : m_window(window), m_dc(GetDC(window)) {}

CClientDC::~CClientDC()
{
    if (m_dc)
        ReleaseDC(m_window, m_dc);
}

CClientDC::CClientDC(CClientDC&& other) noexcept
    : m_window(other.m_window), m_dc(std::exchange(other.m_dc, nullptr))
{
}

CPaintDC::CPaintDC(HWND window) : m_window(window), m_paint{}, m_dc(BeginPaint(window, &m_paint)) {}

CPaintDC::~CPaintDC()
{
    if (m_dc)
        EndPaint(m_window, &m_paint);
}

CPaintDC::CPaintDC(CPaintDC&& other) noexcept
    : m_window(other.m_window), m_paint(other.m_paint), m_dc(std::exchange(other.m_dc, nullptr))
{
}

CMemoryDC::CMemoryDC(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith)) {}

CMemoryDC::~CMemoryDC()
{
    if (m_dc)
        DeleteDC(m_dc);
}

CMemoryDC::CMemoryDC(CMemoryDC&& other) noexcept : m_dc(std::exchange(other.m_dc, nullptr)) {}

CSavedDCState::CSavedDCState(HDC dc) : m_dc(dc), m_state(SaveDC(dc)) {}

CSavedDCState::~CSavedDCState()
{
    // SaveDC returns 0 on failure, and then there is no state to restore.
    if (m_dc && m_state != 0)
        RestoreDC(m_dc, m_state);
}

// Nulling the DC alone disarms the source; its state number may stay.
CSavedDCState::CSavedDCState(CSavedDCState&& other) noexcept
    : m_dc(std::exchange(other.m_dc, nullptr)), m_state(other.m_state)
{
}
