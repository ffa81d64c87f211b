/*
 * Keeps findings in the order they are added; Count goes through the whole list at each call, so
 * no separate totals need updating.
 */
#include "checker/CheckReport.h"

#include <algorithm>

void CCheckReport::Add(const std::wstring& file, size_t line, Severity level, const std::wstring& text)
{
    m_findings.push_back({file, line, level, text});
}

size_t CCheckReport::Count(Severity level) const
{
    return static_cast<size_t>(std::count_if(m_findings.begin(), m_findings.end(),
                                             [level](const Finding& f) { return f.Level == level; }));
}
