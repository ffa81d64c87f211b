/*
 * Holds the steps that checks of a properties file share: naming the file in the report, opening
 * it, and looking for misspelt or repeated keys. OpenCheckedFile fills the CPropertiesSource, and
 * the key functions then walk its lines, so it has to succeed before they are called.
 * ReportMisspelledKeys and MisspellingLine both ask MisspellingOf and try the known keys in the
 * order given; with the same list they agree on which key a misspelling stands for.
 */
#include "checker/CheckedFile.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "common/PathHelpers.h"
#include "common/SameTextIgnoringCase.h"

namespace {

std::wstring TrimBlanks(const std::wstring& text)
{
    const size_t start = text.find_first_not_of(L" \t");
    if (start == std::wstring::npos)
        return std::wstring();
    // The text holds at least one other character by now, so the search from the end finds one
    // too.
    return text.substr(start, text.find_last_not_of(L" \t") - start + 1);
}

// The fewest single-letter insertions, removals, replacements and swaps of neighbours that turn
// `first` into `second`.
size_t EditDistance(const std::wstring& first, const std::wstring& second)
{
    // `cost[row][column]` is the distance between the first `row` letters of `first` and the first
    // `column` letters of `second`. The first row and column are the distances to an empty text,
    // and the last cell is the answer.
    std::vector<std::vector<size_t>> cost(first.size() + 1, std::vector<size_t>(second.size() + 1));
    for (size_t row = 0; row <= first.size(); ++row)
        cost[row][0] = row;
    for (size_t column = 0; column <= second.size(); ++column)
        cost[0][column] = column;
    for (size_t row = 1; row <= first.size(); ++row) {
        for (size_t column = 1; column <= second.size(); ++column) {
            const size_t replace = first[row - 1] == second[column - 1] ? 0 : 1;
            cost[row][column] = std::min({cost[row - 1][column] + 1, cost[row][column - 1] + 1,
                                          cost[row - 1][column - 1] + replace});
            // Two neighbours in swapped order cost one step on top of the texts before them:
            // `Naem` against `Name` gives 1, where two replacements would give 2.
            if (row > 1 && column > 1 && first[row - 1] == second[column - 2] &&
                first[row - 2] == second[column - 1])
                cost[row][column] = std::min(cost[row][column], cost[row - 2][column - 2] + 1);
        }
    }
    return cost[first.size()][second.size()];
}

// Why `key`, which is none of the program's keys, is taken for `known`; empty when it is not.
std::wstring MisspellingOf(const std::wstring& key, const std::wstring& known)
{
    // Blanks and case are tested before the distance, because they give the exact reason and also
    // apply to known keys too short for the distance test.
    if (TrimBlanks(key) == known)
        return L"blanks around a key belong to it";
    if (SameTextIgnoringCase(key, known))
        return L"keys are case-sensitive";
    // Short keys would take unrelated words for misspellings.
    if (known.size() >= 6 && EditDistance(key, known) <= 2)
        return L"misspelt?";
    return std::wstring();
}

bool IsOneOf(const std::wstring& key, const std::vector<std::wstring>& keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

std::wstring MediumRelativeName(const std::wstring& medium, const std::wstring& path)
{
    const std::wstring full = NormalizePath(path);
    // The closing backslash keeps a neighbour such as `D:\Medium2\a.txt` from passing as a file
    // inside `D:\Medium`.
    const std::wstring root = NormalizePath(medium) + L"\\";
    // The drive and folder may differ in case: `d:\medium\start.exe` becomes `start.exe`. The
    // medium folder itself is not longer than the root and keeps its full path.
    if (full.size() > root.size() && SameTextIgnoringCase(full.substr(0, root.size()), root))
        return full.substr(root.size());
    return full.empty() ? path : full;
}

std::wstring SettingPath(const std::wstring& folder, std::wstring value)
{
    std::replace(value.begin(), value.end(), L'/', L'\\');
    return CombinePath(folder, value);
}

std::wstring Quoted(const std::wstring& text)
{
    return L"'" + text + L"'";
}

bool OpenCheckedFile(const std::wstring& path, const std::wstring& name, const ProgramContract& program,
                     CPropertiesSource& source, CCheckReport& report)
{
    if (!source.Open(path)) {
        report.Add(name, 0, Severity::Error, L"cannot be read: " + program.FailedLoad);
        return false;
    }
    // The encoding is reported before the test for readability, so a file held open by another
    // program still has its byte-order mark named. Only big-endian UTF-16 ends the check here.
    switch (source.Encoding()) {
    case TextEncoding::Utf16BigEndian:
        report.Add(name, 0, Severity::Error,
                   L"is UTF-16 big-endian (starts with FE FF), which the " + std::wstring(program.Name) +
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
    // Each such line is an error, yet the result stays true: the program does read the file, so
    // the caller can go on to check its other lines.
    for (const PropertiesLine& line : source.NotUtf8Lines())
        report.Add(name, line.Number, Severity::Error,
                   L"not UTF-8: saved as ANSI? The " + std::wstring(program.Name) + L" reads this line as " +
                       Quoted(TrimBlanks(line.Text)) + L"; save the file as UTF-8");
    return true;
}

void ReportMisspelledKeys(const CPropertiesSource& source, const std::wstring& name,
                          const std::vector<std::wstring>& keys, CCheckReport& report)
{
    for (const PropertiesLine& line : source.Lines()) {
        std::wstring key;
        std::wstring value;
        if (!ParsePropertiesLine(line.Text, key, value) || IsOneOf(key, keys))
            continue;
        for (const std::wstring& known : keys) {
            const std::wstring reason = MisspellingOf(key, known);
            if (!reason.empty()) {
                report.Add(name, line.Number, Severity::Warning, Quoted(key) + L" is not " + known + L": " + reason);
                // One warning per line is enough, for the first known key that resembles it.
                break;
            }
        }
    }
}

size_t MisspellingLine(const CPropertiesSource& source, const std::wstring& key,
                       const std::vector<std::wstring>& keys)
{
    for (const PropertiesLine& line : source.Lines()) {
        std::wstring found;
        std::wstring value;
        if (!ParsePropertiesLine(line.Text, found, value) || IsOneOf(found, keys))
            continue;
        for (const std::wstring& known : keys) {
            if (!MisspellingOf(found, known).empty()) {
                if (known == key)
                    return line.Number;
                // A misspelling counts only for the first known key it resembles, as in
                // ReportMisspelledKeys. With ManualName listed before ManualNames, `ManualNam` is
                // close to both but counts for ManualName, so a search for ManualNames passes over
                // this line.
                break;
            }
        }
    }
    return 0;
}

std::vector<std::wstring> PlainKeyNames(const ProgramContract& program)
{
    std::vector<std::wstring> names;
    for (const KeyDescription& key : program.Keys) {
        // A '<' marks a pattern with a placeholder, which is not a key that a file spells out.
        if (std::wstring(key.Name).find(L'<') == std::wstring::npos)
            names.push_back(key.Name);
    }
    return names;
}

void ReportRepeatedKeys(const CPropertiesSource& source, const std::wstring& name, CCheckReport& report)
{
    for (const PropertiesLine& line : source.Lines()) {
        std::wstring key;
        std::wstring value;
        if (ParsePropertiesLine(line.Text, key, value) && source.LineOf(key) != line.Number)
            report.Add(name, line.Number, Severity::Warning,
                       Quoted(key) + L" is given again on line " + std::to_wstring(source.LineOf(key)) +
                           L", which wins");
    }
}
