/*
 * Compares a messages file, whose keys are the English texts themselves, with the texts a program
 * looks up. CheckMessages goes through it from both sides: first line by line, for unknown keys,
 * wrong placeholders and lost blanks, then text by text, for those the file does not set.
 * PlaceholdersOf reads key and translation by the same rules, so its two lists can be compared
 * directly.
 */
#include "checker/CheckMessages.h"

#include <windows.h>

#include <algorithm>

#include "checker/CheckTextFit.h"
#include "checker/CheckedFile.h"
#include "checker/PropertiesSource.h"
#include "common/SameTextIgnoringCase.h"

namespace {

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::wstring JoinPlaceholders(const std::vector<std::wstring>& placeholders)
{
    if (placeholders.empty())
        return L"none";
    std::wstring joined;
    for (const std::wstring& placeholder : placeholders)
        joined += (joined.empty() ? L"" : L" ") + placeholder;
    return joined;
}

// Why a key that no program looks up was probably meant as one of `texts`.
std::wstring LikelyMeant(const std::wstring& key, const std::vector<std::wstring>& texts)
{
    for (const std::wstring& text : texts) {
        if (text == key + L".")
            return L" (the full stop of " + Quoted(text) + L" is missing)";
        if (SameTextIgnoringCase(text, key))
            return L" (the case differs from " + Quoted(text) + L")";
    }
    return std::wstring();
}

// The translation was written with blanks at its end that the reader removed, because no ';'
// followed them.
bool DropsTrailingBlanks(const std::wstring& piece, const std::wstring& value)
{
    // A ';' protects the blanks before it, so nothing is lost on such a line. Otherwise the raw
    // text after '=' is compared with the parsed value: "Open=Start  " holds "Start  " where the
    // reader gives "Start".
    if (piece.find(L';') != std::wstring::npos || piece.find(L'\0') != std::wstring::npos)
        return false;
    std::wstring written = piece.substr(piece.find(L'=') + 1);
    // The carriage return belongs to the line's end and would otherwise make every line of a CR LF
    // file look changed.
    if (!written.empty() && written.back() == L'\r')
        written.pop_back();
    return written != value;
}

}  // namespace

std::vector<std::wstring> PlaceholdersOf(const std::wstring& text)
{
    std::vector<std::wstring> placeholders;
    for (size_t position = text.find(L'%'); position != std::wstring::npos;
         position = text.find(L'%', position)) {
        // "%%" must be tested first and skipped whole, or the second '%' of "%%s" would be read as
        // the start of a "%s". "%s of %%s is %.1f" thus gives "%s" and "%.1f".
        if (text.compare(position, 2, L"%%") == 0) {
            position += 2;
        } else if (text.compare(position, 2, L"%s") == 0) {
            placeholders.push_back(L"%s");
            position += 2;
        } else if (text.compare(position, 4, L"%.1f") == 0) {
            placeholders.push_back(L"%.1f");
            position += 4;
        } else {
            ++position;
        }
    }
    return placeholders;
}

void CheckMessages(const std::wstring& medium, const std::wstring& path, const ProgramContract& program,
                   CCheckReport& report)
{
    const std::vector<std::wstring>& texts = program.Texts;
    const std::wstring programName = program.Name;
    const std::wstring name = MediumRelativeName(medium, path);
    CPropertiesSource source;
    if (!OpenCheckedFile(path, name, program, source, report))
        return;

    ReportRepeatedKeys(source, name, report);
    CheckTextFit(source, name, program, report);
    for (const PropertiesLine& line : source.Lines()) {
        std::wstring key;
        std::wstring value;
        // Of a repeated key only the line that LineOf names is examined; ReportRepeatedKeys deals
        // with the repetition.
        if (!ParsePropertiesLine(line.Text, key, value) || source.LineOf(key) != line.Number)
            continue;
        if (!Contains(texts, key)) {
            report.Add(name, line.Number, Severity::Warning,
                       Quoted(key) + L" is not a text the " + programName + L" looks up" +
                           LikelyMeant(key, texts));
            continue;
        }
        const std::vector<std::wstring> expected = PlaceholdersOf(key);
        const std::vector<std::wstring> given = PlaceholdersOf(value);
        // The lists must agree in number and order: "%.1f" before "%s" is an error where the key
        // has them the other way round.
        if (given != expected)
            report.Add(name, line.Number, Severity::Error,
                       L"the translation of " + Quoted(key) + L" has " +
                           (given.empty() ? std::wstring(L"no placeholders") : L"the placeholders " + JoinPlaceholders(given)) +
                           L" where the text has " + JoinPlaceholders(expected) + L": the " + programName +
                           L" would show it wrongly filled");
        if (DropsTrailingBlanks(line.Text, value))
            report.Add(name, line.Number, Severity::Info,
                       L"the blanks at the end of the translation of " + Quoted(key) +
                           L" are dropped; end the line with ';' to keep them");
    }
    for (const std::wstring& text : texts) {
        if (source.LineOf(text) == 0)
            report.Add(name, 0, Severity::Info,
                       Quoted(text) + L" is not translated: the " + programName + L" shows it in English");
    }
}
