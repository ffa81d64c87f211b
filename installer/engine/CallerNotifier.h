#pragma once

#include <windows.h>

#include <cstdint>

#include "installer/engine/InstallResult.h"

// The window of a caller's 32-bit handle value: handles of 64-bit windows keep their value in the
// low 32 bits and are widened by sign extension, as the system does.
HWND CallerWindow(uint32_t value);

// Posts the caller-notification codes to the calling program's window and keeps the exit code.
// Codes: 0 failed, 1 cancelled, 2 completed, 4 started, 5 alive; lParam is the application id.
class CCallerNotifier {
public:
    // `window` is the 32-bit handle value of the command line.
    CCallerNotifier(uint32_t window, uint32_t message, uint32_t applicationId, int32_t timeoutSeconds);

    void ReportFailed();     // code 0; exit code 1
    void ReportCancelled();  // code 1; exit code 2
    void ReportCompleted();  // code 2
    void ReportStarted();    // code 4
    void ReportAlive();      // code 5
    // The end of a procedure: ReportFailed, ReportCancelled or ReportCompleted by `result`.
    void ReportResult(InstallResult result);

    int GetTimeout() const { return m_timeoutSeconds; }
    // The alive timer's period for a report every GetTimeout() (> 0) seconds, in milliseconds:
    // computed in 64 bits and held at the longest period a timer accepts, so that a large value
    // cannot wrap to a short one.
    UINT GetAlivePeriod() const;
    int GetExitCode() const { return m_exitCode; }

private:
    void Post(WPARAM code) const;

    HWND m_window;
    UINT m_message;
    uint32_t m_applicationId;
    int32_t m_timeoutSeconds;
    int m_exitCode = 0;
};
