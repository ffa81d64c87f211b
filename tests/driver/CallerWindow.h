#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace leaftest {

// One posted notification: the code (wParam), the value (lParam, the installer's application
// id) and when it arrived, in milliseconds after the window was created.
struct Notification {
    WPARAM code;
    LPARAM value;
    ULONGLONG milliseconds;
};

// A hidden top-level window of the calling thread that stands in for a program calling the
// installer: it records every message `message` that is posted to it. It receives only while
// its thread handles messages, which the waits here (and those of Wait.h) do.
class CCallerWindow {
public:
    // WM_APP + 1.
    static constexpr UINT kDefaultMessage = 0x8001;

    explicit CCallerWindow(UINT message = kDefaultMessage);
    ~CCallerWindow();
    CCallerWindow(const CCallerWindow&) = delete;
    CCallerWindow& operator=(const CCallerWindow&) = delete;

    HWND Handle() const { return m_window; }
    // The handle as the 32-bit value that the installer's command line carries.
    uint32_t HandleValue() const;
    UINT Message() const { return m_message; }

    // "handle=<hex> messageid=<hex> applicationid=<hex>" for the installer's command line.
    std::wstring Parameters(uint32_t applicationId) const;

    // True once `code` has arrived `occurrences` times in all, within `milliseconds`.
    bool WaitForCode(WPARAM code, DWORD milliseconds, size_t occurrences = 1);

    // What has arrived so far, after handling the messages waiting now.
    std::vector<Notification> Notifications();
    std::vector<WPARAM> Codes();
    size_t Count(WPARAM code);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    UINT m_message;
    ULONGLONG m_created;
    std::vector<Notification> m_received;
};

}  // namespace leaftest
