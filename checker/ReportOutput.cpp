#include "checker/ReportOutput.h"

#include <vector>

namespace {

const wchar_t* LevelName(Severity level)
{
    switch (level) {
    case Severity::Error:
        return L"error";
    case Severity::Warning:
        return L"warning";
    case Severity::Info:
        return L"info";
    }
    return L"";
}

// The files in the order they were first named, each with its findings in the order found.
std::vector<std::vector<const Finding*>> GroupedByFile(const CCheckReport& report)
{
    std::vector<std::vector<const Finding*>> groups;
    for (const Finding& finding : report.Findings()) {
        auto group = groups.begin();
        while (group != groups.end() && group->front()->File != finding.File)
            ++group;
        if (group == groups.end())
            groups.push_back({&finding});
        else
            group->push_back(&finding);
    }
    return groups;
}

std::wstring Counted(size_t count, const wchar_t* singular, const wchar_t* plural)
{
    return std::to_wstring(count) + L" " + (count == 1 ? singular : plural);
}

std::wstring JsonString(const std::wstring& text)
{
    std::wstring quoted = L"\"";
    for (const wchar_t character : text) {
        switch (character) {
        case L'"':
            quoted += L"\\\"";
            break;
        case L'\\':
            quoted += L"\\\\";
            break;
        case L'\n':
            quoted += L"\\n";
            break;
        case L'\r':
            quoted += L"\\r";
            break;
        case L'\t':
            quoted += L"\\t";
            break;
        default:
            if (character < 0x20) {
                wchar_t escape[8] = {};
                swprintf(escape, 8, L"\\u%04x", static_cast<unsigned>(character));
                quoted += escape;
            } else {
                quoted += character;
            }
        }
    }
    return quoted + L"\"";
}

}  // namespace

std::wstring SummaryLine(const CCheckReport& report)
{
    const size_t errors = report.Count(Severity::Error);
    return Counted(errors, L"error", L"errors") + L", " +
           Counted(report.Count(Severity::Warning), L"warning", L"warnings") + L", " +
           Counted(report.Count(Severity::Info), L"info", L"infos") +
           (errors ? L": the medium would fail" : L": nothing would fail");
}

std::wstring FormatReportText(const CCheckReport& report)
{
    std::wstring text;
    for (const std::vector<const Finding*>& group : GroupedByFile(report)) {
        for (const Finding* finding : group) {
            text += finding->File;
            if (finding->Line != 0)
                text += L":" + std::to_wstring(finding->Line);
            text += std::wstring(L": ") + LevelName(finding->Level) + L": " + finding->Text + L"\n";
        }
        text += L"\n";
    }
    if (!report.Summary().empty()) {
        text += L"What each language does:\n";
        for (const std::wstring& line : report.Summary())
            text += line + L"\n";
        text += L"\n";
    }
    return text + SummaryLine(report) + L"\n";
}

std::wstring FormatReportJson(const std::wstring& medium, const CCheckReport& report)
{
    std::wstring json = L"{\n  \"medium\": " + JsonString(medium) + L",\n  \"files\": [";
    bool firstGroup = true;
    for (const std::vector<const Finding*>& group : GroupedByFile(report)) {
        json += (firstGroup ? L"\n" : L",\n");
        firstGroup = false;
        json += L"    {\"file\": " + JsonString(group.front()->File) + L", \"findings\": [";
        bool firstFinding = true;
        for (const Finding* finding : group) {
            json += (firstFinding ? L"\n" : L",\n");
            firstFinding = false;
            json += L"      {\"line\": " + std::to_wstring(finding->Line) + L", \"level\": \"" +
                    LevelName(finding->Level) + L"\", \"text\": " + JsonString(finding->Text) + L"}";
        }
        json += L"\n    ]}";
    }
    json += L"\n  ],\n  \"languages\": [";
    bool firstLine = true;
    for (const std::wstring& line : report.Summary()) {
        json += (firstLine ? L"\n    " : L",\n    ") + JsonString(line);
        firstLine = false;
    }
    json += L"\n  ],\n  \"errors\": " + std::to_wstring(report.Count(Severity::Error)) +
            L",\n  \"warnings\": " + std::to_wstring(report.Count(Severity::Warning)) +
            L",\n  \"infos\": " + std::to_wstring(report.Count(Severity::Info)) + L",\n  \"summary\": " +
            JsonString(SummaryLine(report)) + L"\n}\n";
    return json;
}
