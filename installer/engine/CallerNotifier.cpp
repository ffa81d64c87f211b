/*
 * Posts progress and result codes to a caller's window and keeps the matching exit code. The codes
 * are posted, not sent, so a caller that hangs cannot hold up the run. The exit code is set even
 * when nothing is posted, and ReportCompleted leaves it as it stands.
 */
#include "installer/engine/CallerNotifier.h"

#include <cstdint>

// The protocol carries the handle in 32 bits; window handles are shared between 32- and 64-bit
// processes by sign extension.
HWND CallerWindow(uint32_t value)
{
    // In a 64-bit process 0xFFFF8000 widens to 0xFFFFFFFFFFFF8000.
    return static_cast<HWND>(LongToHandle(static_cast<LONG>(value)));
}

CCallerNotifier::CCallerNotifier(uint32_t window, uint32_t message, uint32_t applicationId,
                                 int32_t timeoutSeconds)
    : m_window(CallerWindow(window)),
      m_message(message),
      m_applicationId(applicationId),
      m_timeoutSeconds(timeoutSeconds)
{
}

UINT CCallerNotifier::GetAlivePeriod() const
{
    const int64_t milliseconds = static_cast<int64_t>(m_timeoutSeconds) * 1000;
    // 2147484 seconds make 2147484000 ms, just over the limit of 2147483647, and are held there.
    return milliseconds > USER_TIMER_MAXIMUM ? USER_TIMER_MAXIMUM : static_cast<UINT>(milliseconds);
}

void CCallerNotifier::ReportFailed()
{
    Post(0);
    m_exitCode = 1;
}

void CCallerNotifier::ReportCancelled()
{
    Post(1);
    m_exitCode = 2;
}

void CCallerNotifier::ReportCompleted()
{
    Post(2);
}

void CCallerNotifier::ReportStarted()
{
    Post(4);
}

void CCallerNotifier::ReportAlive()
{
    Post(5);
}

void CCallerNotifier::ReportResult(InstallResult result)
{
    switch (result) {
    case InstallResult::Failed:
        ReportFailed();
        break;
    case InstallResult::Cancelled:
        ReportCancelled();
        break;
    case InstallResult::Completed:
        ReportCompleted();
        break;
    }
}

void CCallerNotifier::Post(WPARAM code) const
{
    // A zero in any of the three turns posting off.
    if (m_window != nullptr && m_message != 0 && m_applicationId != 0)
        PostMessageW(m_window, m_message, code, static_cast<LPARAM>(m_applicationId));
}
