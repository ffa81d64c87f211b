/*
 * Checks one launcher configuration file and reports what the launcher would make of it.
 * CheckConfiguration opens the source, reads it with the launcher's own ReadLauncherConfiguration,
 * then reports key and picture problems for the whole file before going through the languages one
 * by one. CConfigurationCheck does the language part: it explains a refused file, warns of keys
 * that belong to no listed language, and tests each language's labels, document and installer. The
 * key names come from the launcher's own tables, so checker and launcher agree on them. Findings
 * go to the shared report with the line they concern, and the returned record says which languages
 * the list would show.
 */
#include "checker/CheckConfiguration.h"

#include <windows.h>

#include "checker/CheckPicture.h"
#include "checker/CheckedFile.h"
#include "checker/ProgramFileCheck.h"
#include "checker/PropertiesSource.h"
#include "checker/TwinCode.h"
#include "common/PathHelpers.h"
#include "launcher/contract/LauncherContract.h"
#include "launcher/contract/LauncherGeometry.h"
#include "launcher/engine/LauncherConfiguration.h"
#include "launcher/engine/LauncherConfigurationKeys.h"
#include "launcher/engine/LauncherTexts.h"
#include "window/GdiObject.h"
#include "window/PictureFile.h"

namespace {

const std::vector<std::wstring>& ConfigurationKeys()
{
    static const std::vector<std::wstring> names = PlainKeyNames(LauncherContract());
    return names;
}

// A key of each language, as the launcher's list names it (Languages_<name>.LabelFile).
struct LanguageFile {
    // Null, like Field, in the empty entry that FileOf returns for an unknown field; KeyOf and
    // CheckLabel test for it.
    const LauncherConfigurationKey* Key;
    std::wstring Prefix;  // before the language's name
    // Pointer to member: `entry.*Field` picks this file's value out of any language, so one loop
    // can serve all the files.
    std::wstring LanguageEntry::*Field;
};

const std::vector<LanguageFile>& LanguageFiles()
{
    // Built once, at first use. The entries point into the launcher's key list, which has to stay
    // in place as long as this table.
    static const std::vector<LanguageFile> files = [] {
        std::vector<LanguageFile> found;
        for (const LauncherConfigurationKey& key : LauncherConfigurationKeys()) {
            const std::wstring name = key.Description.Name;
            // Only keys with a place for the language's name are taken. Languages_<name>.LabelFile
            // leaves the prefix Languages_, by which IsLanguageKey later knows such keys.
            const size_t mark = name.find(kLanguageNameMark);
            if (key.LanguageFile != nullptr && mark != std::wstring::npos)
                found.push_back({&key, name.substr(0, mark), key.LanguageFile});
        }
        return found;
    }();
    return files;
}

// The key of the language's file in `field`; the launcher's list names every one.
const LanguageFile& FileOf(std::wstring LanguageEntry::*field)
{
    for (const LanguageFile& file : LanguageFiles()) {
        if (file.Field == field)
            return file;
    }
    // Value-initialised, so both pointers are null. A static, because the function returns a
    // reference.
    static const LanguageFile unnamed{};
    return unnamed;
}

// Holds references to the medium, the source, the name and the report, so it must not outlive
// them; CheckConfiguration keeps all of them alive around it.
class CConfigurationCheck {
public:
    CConfigurationCheck(const std::wstring& medium, const CPropertiesSource& source,
                        const std::wstring& name, CCheckReport& report)
        : m_medium(medium), m_source(source), m_name(name), m_report(report)
    {
    }

    // Says which value made ReadLauncherConfiguration refuse the file.
    void ExplainInvalid(const ConfigurationFile& file)
    {
        if (file.MessagesPath.empty())
            Missing(L"MessagesFile", 0);
        // With the key absent the generic message fits; with the key there but no name in it, the
        // error goes to the line of Languages itself.
        if (file.Languages.empty()) {
            if (m_source.LineOf(L"Languages") == 0)
                Missing(L"Languages", 0);
            else
                Error(m_source.LineOf(L"Languages"),
                      L"Languages lists no language: the launcher would close without a word");
        }
        // A file missing for a language is reported at the Languages line, since that is where the
        // language is asked for and the missing key has no line of its own.
        for (const LanguageEntry& entry : file.Languages) {
            for (const LanguageFile& key : LanguageFiles()) {
                if ((entry.*key.Field).empty())
                    Missing(KeyOf(entry, key), m_source.LineOf(L"Languages"));
            }
        }
    }

    void ReportUnlistedKeys(const std::vector<LanguageEntry>& languages)
    {
        // Goes through the lines, not the map, so that every ignored line gets its own warning.
        // With Languages=en, a line for Languages_de.LabelFile is warned of, and so is
        // Languages_en.Label, whose name matches none of the keys exactly.
        for (const PropertiesLine& line : m_source.Lines()) {
            std::wstring key;
            std::wstring value;
            if (!ParsePropertiesLine(line.Text, key, value) || !IsLanguageKey(key))
                continue;
            bool listed = false;
            for (const LanguageEntry& entry : languages) {
                for (const LanguageFile& file : LanguageFiles())
                    listed = listed || key == KeyOf(entry, file);
            }
            if (!listed)
                Add(line.Number, Severity::Warning,
                    Quoted(key) + L" is ignored: it is none of the four files of a language that "
                                  L"Languages lists");
        }
    }

    // True when both label pictures load, so the launcher's list shows the language.
    bool CheckLanguage(const LanguageEntry& entry)
    {
        // Both labels are checked before the results are combined: an && of the two calls would
        // skip the second and leave its problems unreported.
        const bool label = CheckLabel(entry, FileOf(&LanguageEntry::LabelFile));
        const bool selected = CheckLabel(entry, FileOf(&LanguageEntry::SelectedLabelFile));
        CheckDocument(entry);
        CheckInstaller(entry);
        return label && selected;
    }

private:
    static std::wstring KeyOf(const LanguageEntry& entry, const LanguageFile& file)
    {
        // The empty entry of FileOf has no key to build a name from, so it gives an empty one.
        return file.Key == nullptr ? std::wstring() : LanguageKeyName(*file.Key, entry.Name);
    }

    static bool IsLanguageKey(const std::wstring& key)
    {
        for (const LanguageFile& file : LanguageFiles()) {
            // rfind from position 0 can match only at the start, so this is a test for the prefix.
            if (key.rfind(file.Prefix, 0) == 0)
                return true;
        }
        return false;
    }

    // True when the picture loads. A wrong size or an alpha problem is reported but does not
    // change the answer, since neither keeps the language out of the list.
    bool CheckLabel(const LanguageEntry& entry, const LanguageFile& file)
    {
        if (file.Field == nullptr)
            return false;
        const std::wstring& value = entry.*file.Field;
        // An empty value only counts as not loaded here; ExplainInvalid is what reports it.
        if (value.empty())
            return false;
        const size_t line = m_source.LineOf(KeyOf(entry, file));
        const std::wstring path = SettingPath(m_medium, value);
        // Read as the programs read it, so that the verdict is what they draw.
        CBitmap bitmap = LoadPictureFile(path);
        if (!bitmap) {
            Error(line, Quoted(value) + (FileExists(path) ? L" is not a bitmap the launcher can load"
                                                          : L" does not exist") +
                            L": the launcher leaves " + entry.Name + L" out of its list");
            return false;
        }
        BITMAP size = {};
        GetObjectW(bitmap.Get(), sizeof size, &size);
        // The size is information, not an error: a label of another size is still shown, drawn at
        // the launcher's size.
        const SIZE drawn = LauncherGeometry::kLabelSize;
        if (size.bmWidth != drawn.cx || size.bmHeight != drawn.cy)
            Add(line, Severity::Info,
                Quoted(value) + L" is " + std::to_wstring(size.bmWidth) + L" x " + std::to_wstring(size.bmHeight) +
                    L" pixels; the list draws " + std::to_wstring(drawn.cx) + L" x " + std::to_wstring(drawn.cy));
        const std::wstring alpha = AlphaProblem(path);
        if (!alpha.empty())
            Add(line, Severity::Warning, Quoted(value) + L" " + alpha);
        return true;
    }

    void CheckDocument(const LanguageEntry& entry)
    {
        // No message for an empty value, which ExplainInvalid covers; the same holds in
        // CheckInstaller.
        if (entry.DocumentFile.empty())
            return;
        const std::wstring path = SettingPath(m_medium, entry.DocumentFile);
        // A folder of that name is no document, so it is reported like a missing file. The path
        // can also be empty when the setting yields none.
        if (path.empty() || !FileExists(path) || IsDirectory(path))
            Error(m_source.LineOf(KeyOf(entry, FileOf(&LanguageEntry::DocumentFile))),
                  Quoted(entry.DocumentFile) + L" does not exist: Open would say \"" +
                      LauncherText::kDocumentNotFound + L"\"");
    }

    void CheckInstaller(const LanguageEntry& entry)
    {
        if (entry.InstallerFile.empty())
            return;
        const size_t line = m_source.LineOf(KeyOf(entry, FileOf(&LanguageEntry::InstallerFile)));
        const std::wstring path = SettingPath(m_medium, entry.InstallerFile);
        if (path.empty() || !FileExists(path) || IsDirectory(path)) {
            Error(line, Quoted(entry.InstallerFile) + L" does not exist: Install would say \"" +
                            LauncherText::kInstallerNotFound + L"\"");
            return;
        }
        // Reached only for an existing file. A program for another platform gets a text of its
        // own; any other problem is described by the message the launcher would show on Install.
        const ProgramFileCheck program = CheckProgramFile(path);
        if (!program.Problem.empty())
            Error(line, Quoted(entry.InstallerFile) + L" " + program.Problem +
                            (program.OtherPlatform
                                 ? L": it is no build of this system's installer, which is made for 64-bit x64 Windows"
                                 : L": Install would say \"" + std::wstring(LauncherText::kInstallerNotLaunched) +
                                       L"\""));
    }

    // A missing key is reported at `absentLine`, the line that asks for it.
    void Missing(const std::wstring& key, size_t absentLine)
    {
        // LineOf gives 0 for a key that is not in the file. So there are three cases: absent with
        // a similar key elsewhere, reported at that key's line; absent altogether, reported at
        // `absentLine`, where 0 stands for the file as a whole; and present but without a value,
        // reported at its own line.
        const size_t line = m_source.LineOf(key);
        const size_t misspelt = MisspellingLine(m_source, key, ConfigurationKeys());
        if (line == 0 && misspelt != 0)
            Error(misspelt, key + L" is missing (this line's key is not it): " + LauncherContract().FailedLoad);
        else if (line == 0)
            Error(absentLine, key + L" is missing: the launcher would close without a word");
        else
            Error(line, key + L" is empty: the launcher would close without a word");
    }

    void Error(size_t line, const std::wstring& text) { Add(line, Severity::Error, text); }
    void Add(size_t line, Severity level, const std::wstring& text)
    {
        m_report.Add(m_name, line, level, text);
    }

    const std::wstring& m_medium;
    const CPropertiesSource& m_source;
    const std::wstring& m_name;
    CCheckReport& m_report;
};

}  // namespace

ConfigurationFile CheckConfiguration(const std::wstring& medium, const std::wstring& path,
                                     CCheckReport& report)
{
    ConfigurationFile file;
    file.Name = MediumRelativeName(medium, path);
    // Judged by the file's name alone, so it comes before the opening and is reported even for a
    // file that cannot be read.
    ReportTwinCode(file.Name, report);
    CPropertiesSource source;
    const ProgramContract& launcher = LauncherContract();
    if (!OpenCheckedFile(path, file.Name, launcher, source, report))
        return file;

    std::wstring messagesFile;
    // `Languages` is used even when the answer is false: ExplainInvalid and the loop at the end
    // work on whatever was read.
    file.Valid = ReadLauncherConfiguration(source.Map(), messagesFile, file.Languages);
    if (!messagesFile.empty())
        file.MessagesPath = SettingPath(medium, messagesFile);

    ReportMisspelledKeys(source, file.Name, ConfigurationKeys(), report);
    ReportRepeatedKeys(source, file.Name, report);
    for (const PictureRule& picture : launcher.Pictures)
        CheckPictureKey(source, file.Name, medium, picture, report);
    CheckHeadingContrast(source, file.Name, medium, report);
    CConfigurationCheck check(medium, source, file.Name, report);
    // The explanation of a refusal does not end the check, so the publisher sees the other
    // problems in the same run.
    if (!file.Valid)
        check.ExplainInvalid(file);
    check.ReportUnlistedKeys(file.Languages);
    // One answer for each language in the same order, so Listed[i] belongs to Languages[i].
    for (const LanguageEntry& entry : file.Languages)
        file.Listed.push_back(check.CheckLanguage(entry));
    return file;
}
