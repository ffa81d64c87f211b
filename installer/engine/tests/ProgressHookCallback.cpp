/*
 * Runs a test's action inside one chosen progress report, after the base class has handled that
 * report.
 */
#include "installer/engine/tests/ProgressHookCallback.h"

void CProgressHookCallback::AtReport(size_t report, std::function<void()> action)
{
    m_report = report;
    m_action = std::move(action);
}

void CProgressHookCallback::SetProgress(int percent)
{
    CScriptedCallback::SetProgress(percent);
    if (m_action && Progress.size() == m_report)
        m_action();
}
