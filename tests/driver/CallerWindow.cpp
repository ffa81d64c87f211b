/*
 * Creates a window that is never shown and records one chosen message with its arrival time, so
 * that a test can see what another program posts. WindowProcedure appends to m_received while
 * messages are pumped; the query methods pump first and then read it, and WaitForCode repeats such
 * a query. There is no lock, so the object belongs to the thread that made it.
 */
#include "tests/driver/CallerWindow.h"

#include "tests/driver/Wait.h"

#include <cwchar>

namespace leaftest {

namespace {

const wchar_t kClassName[] = L"LeafTestCallerWindow";

}  // namespace

CCallerWindow::CCallerWindow(UINT message) : m_message(message), m_created(GetTickCount64())
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    // A second window in the same process finds the class registered already.
    RegisterClassExW(&windowClass);
    // `this` travels as the creation parameter and reaches WindowProcedure before CreateWindowExW
    // returns, while m_window is still null.
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleW(nullptr), this);
}

CCallerWindow::~CCallerWindow()
{
    // DestroyWindow works only on the thread that created the window.
    if (m_window)
        DestroyWindow(m_window);
}

uint32_t CCallerWindow::HandleValue() const
{
    // Window handles have 32 significant bits even in 64-bit Windows, so the cast loses nothing.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_window));
}

std::wstring CCallerWindow::Parameters(uint32_t applicationId) const
{
    wchar_t text[96];
    // Handle 0x1A2B, message 0x8001 and id 5 give "handle=1A2B messageid=8001 applicationid=5".
    // With eight digits each the text has 57 characters, which fits.
    swprintf(text, sizeof text / sizeof text[0], L"handle=%X messageid=%X applicationid=%X", HandleValue(),
             m_message, applicationId);
    return text;
}

bool CCallerWindow::WaitForCode(WPARAM code, DWORD milliseconds, size_t occurrences)
{
    // Counts from the window's creation and not from this call: to wait for a second arrival, pass
    // 2.
    return WaitUntil([&] { return Count(code) >= occurrences; }, milliseconds);
}

std::vector<Notification> CCallerWindow::Notifications()
{
    PumpMessages();
    return m_received;
}

std::vector<WPARAM> CCallerWindow::Codes()
{
    PumpMessages();
    std::vector<WPARAM> codes;
    for (const Notification& notification : m_received)
        codes.push_back(notification.code);
    return codes;
}

size_t CCallerWindow::Count(WPARAM code)
{
    PumpMessages();
    size_t count = 0;
    for (const Notification& notification : m_received) {
        if (notification.code == code)
            ++count;
    }
    return count;
}

LRESULT CALLBACK CCallerWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<CCallerWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Null for messages that come before WM_NCCREATE; these go to the default procedure.
    auto* self = reinterpret_cast<CCallerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Later messages then find no object.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (self && message == self->m_message) {
        self->m_received.push_back({wParam, lParam, GetTickCount64() - self->m_created});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace leaftest
