/*
 * Reads a medium's properties file into a MediumDescription and reports the faults it finds along
 * the way. Once the file is open, a fault does not stop the reading: CDescriptionReader adds it to
 * the report and hands back what it has, so one run can show several faults. The record names and
 * the start document come first, then one DescribedLanguage for each distinct word of the
 * Languages key. The checks of codes and of key names follow, because both walk the finished list
 * of languages. The result is judged by the number of errors added to the shared report.
 */
#include "checker/MediumDescription.h"

#include <windows.h>

#include <map>
#include <set>

#include "checker/CheckedFile.h"
#include "checker/LabelPicture.h"
#include "checker/LanguageNames.h"
#include "checker/LocaleCodes.h"
#include "checker/PlainNameProblem.h"
#include "checker/PropertiesSource.h"
#include "common/NumberConversion.h"
#include "common/PathHelpers.h"
#include "common/SameTextIgnoringCase.h"
#include "installer/engine/InstallerPathRules.h"

namespace {

// The medium's description is leafcheck's own file: only its name and its failure are a program's.
const ProgramContract& Assembler()
{
    // Made on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const ProgramContract assembler = {
        L"assembler", L"the assembler would close without a word", {}, {}, {}, PointFontShape{0, 0}, {}};
    return assembler;
}

// Each suffix is put after "Languages_" and a listed name. Together with kKeys this must match the
// keys that ReadMediumDescription takes: a key that is read there but left out here would be
// unknown to the check for misspelled keys.
const wchar_t* const kLanguageKeys[] = {L".DisplayName",  L".ManualName", L".FolderName",
                                        L".ShortcutName", L".Codes",      L".LauncherMessagesFile",
                                        L".InstallerMessagesFile"};
const wchar_t* const kKeys[] = {L"CompanyName",    L"ProductName",    L"ModelName",       L"Version",
                                L"StartDocument",  L"Languages",      L"BackgroundFile",  L"InstallArtFile",
                                L"UninstallArtFile"};

// Splits at blanks alone, so a tab stays part of a word. Runs of blanks and blanks at either end
// give no empty words: " English  German " starts at 1, ends at 8, starts again at 10 and yields
// "English" and "German". Empty text gives an empty list.
std::vector<std::wstring> Words(const std::wstring& text)
{
    std::vector<std::wstring> words;
    size_t start = text.find_first_not_of(L' ');
    while (start != std::wstring::npos) {
        const size_t end = text.find(L' ', start);
        // For the last word `end` may be npos; the length is then larger than what is left, and
        // substr cuts it at the end of the text.
        words.push_back(text.substr(start, end - start));
        start = end == std::wstring::npos ? end : text.find_first_not_of(L' ', end);
    }
    return words;
}

// Upper-cases the text so that it can serve as a key that ignores case: "German" and "german" fold
// to the same text. The folded form is only compared, while messages and fields keep the spelling
// of the file.
std::wstring Folded(std::wstring text)
{
    // CharUpperBuffW changes the characters in place and needs the address of the first one, hence
    // the test for empty text.
    if (!text.empty())
        CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// The shell opens a shortcut only by its .lnk, and the installer adds no extension.
std::wstring WithLinkExtension(const std::wstring& name)
{
    // "Manual" becomes "Manual.lnk" and "Manual.LNK" stays as it is. "Manual 2.0" becomes "Manual
    // 2.0.lnk", because only .lnk counts as the extension wanted here.
    const std::wstring extension = ExtensionOf(name);
    return SameTextIgnoringCase(extension, L".lnk") ? name : name + L".lnk";
}

// The set is sorted, so the same names always give the same text, such as "English, German".
std::wstring Joined(const std::set<std::wstring>& names)
{
    std::wstring text;
    for (const std::wstring& name : names)
        text += (text.empty() ? L"" : L", ") + name;
    return text;
}

// Takes values out of the opened source and turns what is wrong with them into errors under the
// description's name. It keeps references only, so the source, the name and the report must
// outlive it; the name must not be a temporary. No method stops the reading: each returns a value,
// possibly empty, and the caller goes on.
class CDescriptionReader {
public:
    CDescriptionReader(const CPropertiesSource& source, const std::wstring& name, CCheckReport& report)
        : m_source(source), m_name(name), m_report(report)
    {
    }

    // The key's value; a missing or empty one is an error when it is required and has no fallback,
    // reported at `absentLine` when the key has no line of its own.
    std::wstring Take(const std::wstring& key, const std::wstring& fallback = std::wstring(), bool required = true,
                      size_t absentLine = 0)
    {
        // A key that is missing and a key with an empty value both come back empty and are treated
        // alike.
        const std::wstring value = m_source.Map().Get(key);
        if (!value.empty())
            return value;
        // A fallback makes `required` irrelevant: StartDocument falls back to index.html and so is
        // never reported as missing.
        if (required && fallback.empty())
            Fail(key, key + L" is missing or empty", absentLine);
        return fallback;
    }

    // The full path of the optional file that `key` names relative to `folder`; a file that is not
    // there is an error.
    std::wstring TakeFile(const std::wstring& key, const std::wstring& folder)
    {
        // Taken as not required, so a key that is not given returns empty text without an error.
        const std::wstring value = Take(key, std::wstring(), false);
        if (value.empty())
            return value;
        const std::wstring path = CombinePath(folder, value);
        // A folder of that name does not count as the file. The path is returned even after the
        // error, since the error alone makes the whole reading fail.
        if (path.empty() || !FileExists(path) || IsDirectory(path))
            Fail(key, key + L" '" + value + L"' does not exist");
        return path;
    }

    size_t LineOf(const std::wstring& key) const { return m_source.LineOf(key); }

    // An error at the line of `key`, or at `absentLine` when no line gives it.
    void Fail(const std::wstring& key, const std::wstring& problem, size_t absentLine = 0)
    {
        const size_t line = LineOf(key);
        m_report.Add(m_name, line != 0 ? line : absentLine, Severity::Error, problem);
    }

    // Fails with `key`, its value and `problem` when `problem` is not empty.
    void FailIf(const std::wstring& key, const std::wstring& value, const std::wstring& problem,
                const std::wstring& role, size_t absentLine = 0)
    {
        // An empty value is passed over because Take has already dealt with it; a second error
        // would only say that it is empty. StartDocument '..\index.html' gives "StartDocument
        // '..\index.html' has the name '..', which climbs out of its folder: it names a file in
        // each manual's folder".
        if (!value.empty() && !problem.empty())
            Fail(key, key + L" '" + value + L"' " + problem + L": " + role, absentLine);
    }

private:
    const CPropertiesSource& m_source;
    const std::wstring& m_name;
    CCheckReport& m_report;
};

// The language a described language is in, by its name or its display name; empty when neither names one.
std::wstring LanguageOf(const DescribedLanguage& language)
{
    // The name is tried first, but it is free text chosen as a folder name, so the display name
    // gets a second chance. With an empty result CheckCodes leaves out the comparison with the
    // code's readers.
    const std::wstring named = LanguageNamed(language.Name);
    return named.empty() ? LanguageNamed(language.DisplayName) : named;
}

// The launcher of a language is written into one Leafrun_XXX.properties per code: each code is one
// language's, and a code that another language's users read gives them this language's launcher.
void CheckCodes(const MediumDescription& description, CDescriptionReader& reader)
{
    // Each code passes three checks in turn: some locale reports it, no earlier language has it,
    // and its readers include this language. A code that fails one of the first two skips the
    // rest, so it gets one error at most.
    const auto codes = LocaleCodes();
    std::map<std::wstring, std::wstring> owners;  // folded code -> language
    for (const DescribedLanguage& language : description.Languages) {
        const std::wstring key = L"Languages_" + language.Name + L".Codes";
        const std::wstring own = LanguageOf(language);
        for (const std::wstring& code : language.Codes) {
            const CodeReaders* readers = ReadersOfCode(codes, code);
            if (readers == nullptr) {
                reader.Fail(key, key + L": '" + code + L"' is not a code any locale of this system reports (see "
                                   L"docs/keys.md)");
                continue;
            }
            // emplace keeps an entry that is already there, so the owner is the first language
            // that listed the code. If German lists DEU and Austrian lists deu, both fold to DEU,
            // the owner stays German, and Austrian gets the error. A code listed twice by one
            // language finds itself as owner and passes.
            const auto owner = owners.emplace(Folded(code), language.Name).first;
            if (owner->second != language.Name) {
                reader.Fail(key, key + L": '" + code + L"' is also a code of " + owner->second +
                                     L": both languages would write Configuration\\Leafrun_" + code +
                                     L".properties, and the last one's would win");
                continue;
            }
            const std::set<std::wstring> readersLanguages = LanguagesOfReaders(*readers);
            // A code may have readers of several languages; it is enough that this one is among
            // them. When the language could not be told, there is nothing to compare and the code
            // passes.
            if (!own.empty() && !readersLanguages.count(own))
                reader.Fail(key, key + L": '" + code + L"' is read by users of " + Joined(readersLanguages) +
                                     L", not of " + own + L": they would get the launcher worded for " +
                                     language.Name);
        }
    }
}

// Every key the description may give, for the warning of a near miss.
std::vector<std::wstring> KnownKeys(const MediumDescription& description)
{
    // One listed language gives 9 + 7 = 16 keys, two give 23. The languages must have been read
    // before, or their keys would be missing from the list.
    std::vector<std::wstring> keys(std::begin(kKeys), std::end(kKeys));
    for (const DescribedLanguage& language : description.Languages) {
        for (const wchar_t* suffix : kLanguageKeys)
            keys.push_back(L"Languages_" + language.Name + suffix);
    }
    return keys;
}

}  // namespace

bool ReadMediumDescription(const std::wstring& path, const std::wstring& name, MediumDescription& description,
                           CCheckReport& report)
{
    // The report may already hold errors from other checks, so success is measured against this
    // count and not against zero.
    const size_t errorsBefore = report.Count(Severity::Error);
    CPropertiesSource source;
    if (!FileExists(path) || IsDirectory(path)) {
        report.Add(name, 0, Severity::Error, L"cannot be read");
        return false;
    }
    if (!OpenCheckedFile(path, name, Assembler(), source, report))
        return false;
    // Every name below goes into a path, on the medium or on the user's PC: each must stay in its
    // folder, so that neither the assembly nor the installation writes or reads elsewhere.
    CDescriptionReader reader(source, name, report);
    const std::wstring folder = ParentPath(path);
    // Each row ties a key to a reference to its field, so the loop below writes straight into the
    // description.
    const struct {
        const wchar_t* Key;
        std::wstring& Value;
    } recordNames[] = {{L"CompanyName", description.CompanyName},
                       {L"ProductName", description.ProductName},
                       {L"ModelName", description.ModelName}};
    for (const auto& recordName : recordNames) {
        recordName.Value = reader.Take(recordName.Key);
        reader.FailIf(recordName.Key, recordName.Value, RecordNameProblem(recordName.Value),
                      L"the installer refuses it");
    }
    description.Version = reader.Take(L"Version");
    // An empty Version has been reported by Take already. The number serves this check alone; the
    // description keeps the text.
    if (!description.Version.empty() && ParseInt(description.Version, 0) <= 0)
        reader.Fail(L"Version", L"Version is not a whole number greater than 0: '" + description.Version + L"'");
    description.StartDocument = reader.Take(L"StartDocument", L"index.html");
    // Stays 0 when index.html is only the default, which tells it apart from a document the file
    // names.
    description.StartDocumentLine = reader.LineOf(L"StartDocument");
    reader.FailIf(L"StartDocument", description.StartDocument, PlainRelativePathProblem(description.StartDocument),
                  L"it names a file in each manual's folder");
    description.LanguagesLine = reader.LineOf(L"Languages");
    const size_t listed = description.LanguagesLine;
    std::set<std::wstring> names;
    for (const std::wstring& language : Words(reader.Take(L"Languages"))) {
        // "Languages: the language" is wording for the message and not a key, so it has no line of
        // its own. `listed`, the line of Languages, is passed to give the error its place.
        reader.FailIf(L"Languages: the language", language, PlainNameProblem(language),
                      L"a language's name is the name of its folders and files on the medium, such as "
                      L"Manual\\<name>",
                      listed);
        // Windows folder names ignore case, so "German" and "german" would share one folder. The
        // repeated one is not added to the description.
        if (!names.insert(Folded(language)).second) {
            reader.Fail(L"Languages", L"Languages: the language '" + language +
                                          L"' is listed twice: its folders and files on the medium are one");
            continue;
        }
        const std::wstring prefix = L"Languages_" + language;
        DescribedLanguage described;
        described.Name = language;
        // The listed name is the fallback, so a missing display name is no error, but the name
        // must then fit the label too.
        described.DisplayName = reader.Take(prefix + L".DisplayName", language);
        const std::wstring label = LabelTextProblem(described.DisplayName);
        if (!label.empty())
            reader.Fail(prefix + L".DisplayName", prefix + L".DisplayName '" + described.DisplayName + L"' " + label,
                        listed);
        described.ManualName = reader.Take(prefix + L".ManualName", std::wstring(), true, listed);
        described.FolderName = reader.Take(prefix + L".FolderName", std::wstring(), true, listed);
        reader.FailIf(prefix + L".FolderName", described.FolderName, PlainRelativePathProblem(described.FolderName),
                      L"it is the installed manual's folder below the user's Documents");
        // The extension is added before the check, so that the check sees the name the shortcut
        // will really have.
        described.ShortcutName = WithLinkExtension(reader.Take(prefix + L".ShortcutName", std::wstring(), true, listed));
        reader.FailIf(prefix + L".ShortcutName", described.ShortcutName, ShortcutNameProblem(described.ShortcutName),
                      L"the installer refuses it");
        described.Codes = Words(reader.Take(prefix + L".Codes", std::wstring(), false));
        described.LauncherMessagesFile = reader.TakeFile(prefix + L".LauncherMessagesFile", folder);
        described.InstallerMessagesFile = reader.TakeFile(prefix + L".InstallerMessagesFile", folder);
        // Added even when some of its fields failed, so that its codes and its keys are still
        // checked below.
        description.Languages.push_back(described);
    }
    // A missing or empty Languages was reported by Take. This catches a value that is not empty
    // yet holds no word, such as one of blanks alone.
    if (!source.Map().Get(L"Languages").empty() && names.empty())
        reader.Fail(L"Languages", L"Languages lists no language");
    CheckCodes(description, reader);
    const std::vector<std::wstring> keys = KnownKeys(description);
    ReportMisspelledKeys(source, name, keys, report);
    ReportRepeatedKeys(source, name, report);

    description.BackgroundFile = reader.TakeFile(L"BackgroundFile", folder);
    description.InstallArtFile = reader.TakeFile(L"InstallArtFile", folder);
    description.UninstallArtFile = reader.TakeFile(L"UninstallArtFile", folder);
    // Only errors count; warnings leave the result true. After a false result the description may
    // be partly filled.
    return report.Count(Severity::Error) == errorsBefore;
}
