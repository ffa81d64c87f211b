/*
 * Turns a check report into text for reading or into one JSON object. Both forms group the
 * findings by file through GroupedByFile and close with the sentence from SummaryLine. Names and
 * values from the medium pass through VisibleText in the text and through JsonString in the JSON.
 * The JSON is joined by hand, so each step must write its own commas and brackets. It holds the
 * infos every time, the text only when verbose.
 */
#include "checker/ReportOutput.h"

#include <vector>

#include "checker/VisibleText.h"

namespace {

const wchar_t* LevelName(Severity level)
{
    // With no default case, a compiler can warn when a level is added. The return below serves a
    // value outside the enumeration.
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
std::vector<std::vector<const Finding*>> GroupedByFile(const CCheckReport& report, bool withInfos)
{
    // The groups hold pointers, not copies, so the report must outlive them and stay unchanged.
    std::vector<std::vector<const Finding*>> groups;
    for (const Finding& finding : report.Findings()) {
        // Infos are dropped before the grouping, so a file that has nothing else gets no group and
        // no empty block in the text.
        if (finding.Level == Severity::Info && !withInfos)
            continue;
        // A linear search keeps the order of first naming: findings for A, B, A give the groups A
        // (first and third) and B (second). A group is created with one finding, so front() has
        // something to give. Names are compared exactly, with case.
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
    // Only 1 takes the singular: "0 errors", "1 error", "2 errors".
    return std::to_wstring(count) + L" " + (count == 1 ? singular : plural);
}

// Gives a complete JSON string with its quotes, so callers add none. Characters outside the cases
// below are copied unit by unit, which keeps surrogate pairs whole.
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
            // JSON requires the C0 controls escaped; the others are too, so that none reaches a
            // terminal that shows the report.
            if (IsTerminalControl(character)) {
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

// Builds the object of one language. Each optional group begins with its own comma, so it can be
// left out without breaking the JSON; a reader must expect these fields to be absent.
std::wstring JsonLanguage(const LanguageSummary& language)
{
    std::wstring json = L"{\"configuration\": " + JsonString(language.Configuration) +
                        L", \"language\": " + JsonString(language.Language) +
                        L", \"listed\": " + (language.Listed ? L"true" : L"false") +
                        L", \"document\": " + JsonString(language.Document) +
                        L", \"installer\": " + JsonString(language.Installer) +
                        L", \"settings\": " + JsonString(language.Settings) +
                        L", \"installs\": " + (language.Installs ? L"true" : L"false");
    if (language.Installs)
        json += L", \"manual\": " + JsonString(language.Manual) + L", \"destination\": " +
                JsonString(language.Destination) + L", \"version\": " + std::to_wstring(language.Version);
    // Without a measurement the two fields are left out, so that an unmeasured manual does not
    // look like one of 0 files.
    if (language.Installs && language.Measured)
        json += L", \"files\": " + std::to_wstring(language.Files) + L", \"bytes\": " +
                std::to_wstring(language.Bytes);
    // An empty Base means that there are no depth figures to give.
    if (language.Installs && !language.Depth.Base.empty())
        json += L", \"deepest\": " + std::to_wstring(language.Depth.Deepest) + L", \"longest_destination\": " +
                std::to_wstring(language.Depth.LongestDestination);
    return json + L"}";
}

}  // namespace

std::wstring SummaryLine(const CCheckReport& report)
{
    // Errors alone decide the verdict: three warnings and no error still end in "nothing would
    // fail".
    const size_t errors = report.Count(Severity::Error);
    return Counted(errors, L"error", L"errors") + L", " +
           Counted(report.Count(Severity::Warning), L"warning", L"warnings") + L", " +
           Counted(report.Count(Severity::Info), L"info", L"infos") +
           (errors ? L": the medium would fail" : L": nothing would fail");
}

std::wstring FormatReportText(const CCheckReport& report, bool verbose)
{
    // The files' names and the findings' and summary's texts carry names and values from the
    // medium: shown through VisibleText, each stays on its own line.
    std::wstring text;
    for (const std::vector<const Finding*>& group : GroupedByFile(report, verbose)) {
        for (const Finding* finding : group) {
            text += VisibleText(finding->File);
            if (finding->Line != 0)
                text += L":" + std::to_wstring(finding->Line);
            // The first piece must be a std::wstring, since two plain character pointers cannot be
            // added.
            text += std::wstring(L": ") + LevelName(finding->Level) + L": " + VisibleText(finding->Text) + L"\n";
        }
        text += L"\n";
    }
    const size_t infos = report.Count(Severity::Info);
    // Tells the reader that the list above is not complete, for instance "2 infos not shown".
    if (!verbose && infos != 0)
        text += Counted(infos, L"info", L"infos") + L" not shown; --verbose lists them\n\n";
    if (!report.Summary().empty()) {
        text += L"What each language does:\n";
        for (const std::wstring& line : report.Summary())
            text += VisibleText(line) + L"\n";
        text += L"\n";
    }
    return text + SummaryLine(report) + L"\n";
}

std::wstring FormatReportJson(const std::wstring& medium, const CCheckReport& report)
{
    std::wstring json = L"{\n  \"medium\": " + JsonString(medium) + L",\n  \"files\": [";
    bool firstGroup = true;
    for (const std::vector<const Finding*>& group : GroupedByFile(report, true)) {
        // The separator goes before each element, with no comma before the first, because JSON
        // allows none after the last. With no findings the list is just empty brackets.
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
    for (const LanguageSummary& language : report.Languages()) {
        json += (firstLine ? L"\n    " : L",\n    ") + JsonLanguage(language);
        firstLine = false;
    }
    // The counts cover the whole report and are bare numbers; the summary is text and so goes
    // through JsonString.
    json += L"\n  ],\n  \"errors\": " + std::to_wstring(report.Count(Severity::Error)) +
            L",\n  \"warnings\": " + std::to_wstring(report.Count(Severity::Warning)) +
            L",\n  \"infos\": " + std::to_wstring(report.Count(Severity::Info)) + L",\n  \"summary\": " +
            JsonString(SummaryLine(report)) + L"\n}\n";
    return json;
}
