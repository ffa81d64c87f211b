#pragma once

#include <string>
#include <vector>

enum class Severity { Error, Warning, Info };

// One finding about a file of the medium. Line is the file's line from 1, or 0 for the whole file.
struct Finding {
    std::wstring File;  // relative to the medium folder
    size_t Line;
    Severity Level;
    std::wstring Text;
};

// What a check of one medium found, in the order it was found, and what each language would do.
class CCheckReport {
public:
    void Add(const std::wstring& file, size_t line, Severity level, const std::wstring& text);
    void AddSummary(const std::wstring& text) { m_summary.push_back(text); }

    const std::vector<Finding>& Findings() const { return m_findings; }
    const std::vector<std::wstring>& Summary() const { return m_summary; }
    size_t Count(Severity level) const;

private:
    std::vector<Finding> m_findings;
    std::vector<std::wstring> m_summary;
};
