/*
 * Works out a window's position or size from what the system reports and applies it with a single
 * SetWindowPos call that leaves the z-order and the activation alone.
 */
#include "window/WindowPlacement.h"

#include "window/DisplayScale.h"

void CenterOnWorkArea(HWND window)
{
    RECT work;
    RECT frame;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) || !GetWindowRect(window, &frame))
        return;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // A frame 400 wide on a work area from 0 to 1920 goes to 0 + (1920 - 400) / 2 = 760.
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SizeToScale(HWND window, SIZE client)
{
    const SIZE size = CDisplayScale::Of(window)(client);
    RECT rect{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // AdjustWindowRectEx moves the left and top edges below 0 where there is a border, so the
    // outer size is the difference of the edges.
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
