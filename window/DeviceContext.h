#pragma once

#include <windows.h>

// Move-only owners of device contexts, each releasing its DC the way it was obtained.

// GetDC / ReleaseDC: a window's client-area DC (the screen's for a null window).
class CClientDC {
public:
    explicit CClientDC(HWND window);
    ~CClientDC();
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;
    CClientDC(CClientDC&& other) noexcept;
    CClientDC& operator=(CClientDC&&) = delete;

    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// BeginPaint / EndPaint, for WM_PAINT.
class CPaintDC {
public:
    explicit CPaintDC(HWND window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    CPaintDC(CPaintDC&& other) noexcept;
    CPaintDC& operator=(CPaintDC&&) = delete;

    HDC Get() const { return m_dc; }
    const RECT& Area() const { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint;
    HDC m_dc;
};

// CreateCompatibleDC / DeleteDC: a memory DC.
class CMemoryDC {
public:
    explicit CMemoryDC(HDC compatibleWith);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    CMemoryDC(CMemoryDC&& other) noexcept;
    CMemoryDC& operator=(CMemoryDC&&) = delete;

    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// SaveDC / RestoreDC: everything selected or set in between is undone on destruction.
class CSavedDCState {
public:
    explicit CSavedDCState(HDC dc);
    ~CSavedDCState();
    CSavedDCState(const CSavedDCState&) = delete;
    CSavedDCState& operator=(const CSavedDCState&) = delete;
    CSavedDCState(CSavedDCState&& other) noexcept;
    CSavedDCState& operator=(CSavedDCState&&) = delete;

private:
    HDC m_dc;
    int m_state;
};
