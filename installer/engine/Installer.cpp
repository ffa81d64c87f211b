/*
 * Loads what the engine works from and gives its procedures their way to the user and the log.
 * Loading goes from the program path to the settings, then to the messages file and the record,
 * both of which are found through the settings. Progress and error boxes go through the callback,
 * which must be set before either is used, while the log may be missing.
 */
#include "installer/engine/Installer.h"

#include "common/LocalizedPropertiesPath.h"
#include "common/PathHelpers.h"
#include "common/ReadPropertiesFile.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/TemporaryCopy.h"

CInstaller::CInstaller() : CInstaller(SystemLocations())
{
}

// Only a reference is kept, so `locations` must outlive the engine.
CInstaller::CInstaller(const CInstallerLocations& locations) : m_locations(locations)
{
}

bool CInstaller::Load()
{
    // The order matters: each step uses what the one before it stored, and the first failure keeps
    // the later ones from running.
    return LoadSettings() && LoadMessages() && ReadRecord();
}

bool CInstaller::LoadSettings()
{
    m_modulePath = m_locations.ModulePath();
    const std::wstring folder = ParentPath(m_modulePath);
    if (folder.empty())
        return false;
    // The copy beside a record, and a temporary copy of it, read only the settings file they were
    // given, by its one name: a twin put beside them later would decide what they remove. The copy
    // knows itself by those settings; on the medium the user's language picks the file.
    const std::wstring own = JoinBelow(folder, kSettingsFileName);
    bool readable = false;
    bool valid = false;
    if (IsTemporaryCopy(m_modulePath)) {
        // A temporary copy has no second choice: when its one file fails, loading fails.
        valid = ReadSettingsFile(own, readable);
    } else {
        // RunsFromUninstallCopy comes last because it needs the settings just read. On the medium
        // a file of this name may be read and valid, yet the program is not the copy, and the
        // language's file is taken below.
        valid = FileExists(own) && ReadSettingsFile(own, readable) && RunsFromUninstallCopy();
        if (!valid) {
            // Clears what the first file left, so that no value of it survives where the second
            // file has no such key.
            m_settings = InstallerSettings();
            valid = ReadSettingsFile(LocalizedPropertiesPath(folder, kSettingsFileName), readable);
        }
    }
    // m_settingsFile names the file tried last, and `readable` belongs to that same file.
    Log(!readable ? L"The settings file " + m_settingsFile + L" can not be read."
                  : (valid ? L"Settings read from " : L"The settings are not valid: ") + m_settingsFile);
    return valid;
}

bool CInstaller::ReadSettingsFile(const std::wstring& file, bool& readable)
{
    m_settingsFile = file;
    PropertyMap map;
    readable = ReadPropertiesFile(file, map);
    return readable && ReadInstallerSettings(map, m_settings);
}

bool CInstaller::LoadMessages()
{
    const std::wstring path = JoinBelow(ParentPath(m_modulePath), m_settings.MessagesFile);
    const bool loaded = !path.empty() && m_catalog.Load(path);
    Log((loaded ? L"Messages read from " : L"The messages file can not be read: ") + path);
    return loaded;
}

void CInstaller::SetCallback(CInstallerCallback* callback)
{
    m_callback = callback;
}

void CInstaller::SetLog(const CRunLog* log)
{
    m_log = log;
}

void CInstaller::Log(const std::wstring& line) const
{
    if (m_log)
        m_log->Write(line);
}

std::wstring CInstaller::Translate(const std::wstring& text) const
{
    return m_catalog.Translate(text);
}

std::wstring CInstaller::SpecialFolder(int csidl) const
{
    return m_locations.SpecialFolder(csidl);
}

std::wstring CInstaller::GetInstalledManualName() const
{
    return m_installedManualName;
}

uint64_t CInstaller::GetInstalledTotalSize() const
{
    return m_installedTotalSize;
}

std::wstring CInstaller::Folder(InstallerFolder folder) const
{
    return SpecialFolder(FolderCsidl(folder, m_settings.Administrator));
}

std::wstring CInstaller::ShortcutTarget() const
{
    return JoinBelow(JoinBelow(m_destinationDirectory, m_settings.InstallDirectory), m_settings.ShortcutFile);
}

void CInstaller::StartProgress()
{
    // The value -1 matches no percentage, so the 0 below is sent even when an earlier run stopped
    // at 0.
    m_reportedPercent = kNoProgressYet;
    ReportProgress(0);
}

void CInstaller::ReportProgress(int percent)
{
    if (percent == m_reportedPercent)
        return;
    m_reportedPercent = percent;
    m_callback->SetProgress(percent);
}

void CInstaller::FinishProgress()
{
    m_reportedPercent = 100;
    // Goes past the comparison in ReportProgress, so the final 100 is sent even when the steps had
    // already reached it.
    m_callback->SetProgress(100);
}

int CInstaller::ReportError(const std::wstring& format,
                            const std::vector<FormatArgument>& arguments, UINT type) const
{
    // The format is translated before the paths are filled in, because the catalog can only know
    // the text with its placeholders.
    const std::wstring text = FormatText(Translate(format), arguments);
    const int answer = m_callback->ShowMessage(text, Translate(InstallerText::kErrorCaption), type);
    // Any answer other than Retry or OK is logged as Cancel; the caller still gets the real value.
    Log(L"Message: " + text + (answer == IDRETRY ? L" Answer: Retry" : answer == IDOK ? L" Answer: OK" : L" Answer: Cancel"));
    return answer;
}
