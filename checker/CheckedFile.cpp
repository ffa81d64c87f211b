#include "checker/CheckedFile.h"

#include <windows.h>

#include "common/PathHelpers.h"

namespace {

bool SameTextIgnoringCase(const std::wstring& first, const std::wstring& second)
{
    return CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

std::wstring TrimBlanks(const std::wstring& text)
{
    const size_t start = text.find_first_not_of(L" \t");
    if (start == std::wstring::npos)
        return std::wstring();
    return text.substr(start, text.find_last_not_of(L" \t") - start + 1);
}

}  // namespace

std::wstring MediumRelativeName(const std::wstring& medium, const std::wstring& path)
{
    const std::wstring full = NormalizePath(path);
    const std::wstring root = NormalizePath(medium) + L"\\";
    if (full.size() > root.size() && SameTextIgnoringCase(full.substr(0, root.size()), root))
        return full.substr(root.size());
    return full.empty() ? path : full;
}

std::wstring Quoted(const std::wstring& text)
{
    return L"'" + text + L"'";
}

bool OpenCheckedFile(const std::wstring& path, const std::wstring& name, const std::wstring& program,
                     CPropertiesSource& source, CCheckReport& report)
{
    if (!source.Open(path)) {
        report.Add(name, 0, Severity::Error,
                   L"cannot be read: the " + program + L" would close without a word");
        return false;
    }
    switch (source.Encoding()) {
    case TextEncoding::Utf16BigEndian:
        report.Add(name, 0, Severity::Error,
                   L"is UTF-16 big-endian (starts with FE FF), which the " + program +
                       L" cannot read: save it as UTF-8");
        return false;
    case TextEncoding::Utf16LittleEndian:
        report.Add(name, 0, Severity::Info, L"is UTF-16 little-endian (byte-order mark FF FE)");
        break;
    case TextEncoding::Utf8WithMark:
        report.Add(name, 0, Severity::Info, L"is UTF-8 with a byte-order mark");
        break;
    case TextEncoding::Utf8:
        break;
    }
    if (!source.IsReadable()) {
        report.Add(name, 0, Severity::Error,
                   L"cannot be opened for reading (another program may hold it open for writing)");
        return false;
    }
    return true;
}

void ReportMisspelledKeys(const CPropertiesSource& source, const std::wstring& name,
                          const std::wstring* keys, size_t count, CCheckReport& report)
{
    for (const PropertiesLine& line : source.Lines()) {
        std::wstring key;
        std::wstring value;
        if (!ParsePropertiesLine(line.Text, key, value))
            continue;
        for (size_t index = 0; index < count; ++index) {
            if (key == keys[index])
                break;
            if (TrimBlanks(key) == keys[index]) {
                report.Add(name, line.Number, Severity::Warning,
                           Quoted(key) + L" is not " + keys[index] +
                               L": blanks around a key belong to it");
                break;
            }
            if (SameTextIgnoringCase(key, keys[index])) {
                report.Add(name, line.Number, Severity::Warning,
                           Quoted(key) + L" is not " + keys[index] + L": keys are case-sensitive");
                break;
            }
        }
    }
}
