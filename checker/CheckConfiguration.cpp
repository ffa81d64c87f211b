#include "checker/CheckConfiguration.h"

#include <windows.h>

#include "checker/CheckPicture.h"
#include "checker/CheckedFile.h"
#include "checker/ProgramFileCheck.h"
#include "checker/PropertiesSource.h"
#include "checker/TwinCode.h"
#include "common/PathHelpers.h"
#include "launcher/engine/LauncherConfiguration.h"
#include "launcher/engine/LauncherConfigurationKeys.h"
#include "window/GdiObject.h"
#include "window/PictureFile.h"

namespace {

const std::wstring kConfigurationKeys[] = {L"MessagesFile", L"Languages", kBackgroundFileKey};
const size_t kConfigurationKeyCount = sizeof kConfigurationKeys / sizeof kConfigurationKeys[0];

const int kLabelWidth = 200;
const int kLabelHeight = 20;

struct LanguageFile {
    const wchar_t* Suffix;
    std::wstring LanguageEntry::*Field;
};

const LanguageFile kLanguageFiles[] = {
    {L".LabelFile", &LanguageEntry::LabelFile},
    {L".SelectedLabelFile", &LanguageEntry::SelectedLabelFile},
    {L".DocumentFile", &LanguageEntry::DocumentFile},
    {L".InstallerFile", &LanguageEntry::InstallerFile},
};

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
        if (file.Languages.empty()) {
            if (m_source.LineOf(L"Languages") == 0)
                Missing(L"Languages", 0);
            else
                Error(m_source.LineOf(L"Languages"),
                      L"Languages lists no language: the launcher would close without a word");
        }
        for (const LanguageEntry& entry : file.Languages) {
            for (const LanguageFile& key : kLanguageFiles) {
                if ((entry.*key.Field).empty())
                    Missing(KeyOf(entry, key), m_source.LineOf(L"Languages"));
            }
        }
    }

    void ReportUnlistedKeys(const std::vector<LanguageEntry>& languages)
    {
        for (const PropertiesLine& line : m_source.Lines()) {
            std::wstring key;
            std::wstring value;
            if (!ParsePropertiesLine(line.Text, key, value) || key.rfind(L"Languages_", 0) != 0)
                continue;
            bool listed = false;
            for (const LanguageEntry& entry : languages) {
                for (const LanguageFile& file : kLanguageFiles)
                    listed = listed || key == L"Languages_" + entry.Name + file.Suffix;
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
        const bool label = CheckLabel(entry, kLanguageFiles[0]);
        const bool selected = CheckLabel(entry, kLanguageFiles[1]);
        CheckDocument(entry);
        CheckInstaller(entry);
        return label && selected;
    }

private:
    std::wstring KeyOf(const LanguageEntry& entry, const LanguageFile& file) const
    {
        return L"Languages_" + entry.Name + file.Suffix;
    }

    bool CheckLabel(const LanguageEntry& entry, const LanguageFile& file)
    {
        const std::wstring& value = entry.*file.Field;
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
        if (size.bmWidth != kLabelWidth || size.bmHeight != kLabelHeight)
            Add(line, Severity::Info,
                Quoted(value) + L" is " + std::to_wstring(size.bmWidth) + L" x " +
                    std::to_wstring(size.bmHeight) + L" pixels; the list draws 200 x 20");
        const std::wstring alpha = AlphaProblem(path);
        if (!alpha.empty())
            Add(line, Severity::Warning, Quoted(value) + L" " + alpha);
        return true;
    }

    void CheckDocument(const LanguageEntry& entry)
    {
        if (entry.DocumentFile.empty())
            return;
        const std::wstring path = SettingPath(m_medium, entry.DocumentFile);
        if (path.empty() || !FileExists(path) || IsDirectory(path))
            Error(m_source.LineOf(KeyOf(entry, kLanguageFiles[2])),
                  Quoted(entry.DocumentFile) + L" does not exist: Open would say \"Document not found.\"");
    }

    void CheckInstaller(const LanguageEntry& entry)
    {
        if (entry.InstallerFile.empty())
            return;
        const size_t line = m_source.LineOf(KeyOf(entry, kLanguageFiles[3]));
        const std::wstring path = SettingPath(m_medium, entry.InstallerFile);
        if (path.empty() || !FileExists(path) || IsDirectory(path)) {
            Error(line, Quoted(entry.InstallerFile) +
                            L" does not exist: Install would say \"Installer not found.\"");
            return;
        }
        const ProgramFileCheck program = CheckProgramFile(path);
        if (!program.Problem.empty())
            Error(line, Quoted(entry.InstallerFile) + L" " + program.Problem +
                            (program.OtherPlatform
                                 ? L": it is no build of this system's installer, which is made for 64-bit x64 Windows"
                                 : L": Install would say \"Installer not launched.\""));
    }

    // A missing key is reported at `absentLine`, the line that asks for it.
    void Missing(const std::wstring& key, size_t absentLine)
    {
        const size_t line = m_source.LineOf(key);
        const size_t misspelt = MisspellingLine(m_source, key, kConfigurationKeys, kConfigurationKeyCount);
        if (line == 0 && misspelt != 0)
            Error(misspelt, key + L" is missing (this line's key is not it): " + LoadFailure(L"launcher"));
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
    ReportTwinCode(file.Name, report);
    CPropertiesSource source;
    if (!OpenCheckedFile(path, file.Name, L"launcher", source, report))
        return file;

    std::wstring messagesFile;
    file.Valid = ReadLauncherConfiguration(source.Map(), messagesFile, file.Languages);
    if (!messagesFile.empty())
        file.MessagesPath = SettingPath(medium, messagesFile);

    ReportMisspelledKeys(source, file.Name, kConfigurationKeys, kConfigurationKeyCount, report);
    ReportRepeatedKeys(source, file.Name, report);
    CheckPictureKey(source, file.Name, medium, kBackgroundFileKey, kBackgroundWidth, kBackgroundHeight,
                    L"the launcher shows its built-in background", report);
    CheckHeadingContrast(source, file.Name, medium, report);
    CConfigurationCheck check(medium, source, file.Name, report);
    if (!file.Valid)
        check.ExplainInvalid(file);
    check.ReportUnlistedKeys(file.Languages);
    for (const LanguageEntry& entry : file.Languages)
        file.Listed.push_back(check.CheckLanguage(entry));
    return file;
}
