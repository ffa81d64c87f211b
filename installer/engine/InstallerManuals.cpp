/*
 * Keeps several manuals in one record file, each in a numbered section, and works out which of
 * them a run is about. ReadRecordedManuals fills m_recordedManuals and sets m_chosen, the index
 * that IsChosen and the removal methods go by. An installation merges its manual in with
 * RecordThisManual, and WriteRecordedManuals writes the sections. To remove one manual of several,
 * ChosenManualShortcuts must be asked before ForgetChosenManual, which drops the chosen manuals
 * and resets m_chosen.
 */
#include "installer/engine/Installer.h"

#include "common/SameTextIgnoringCase.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/IniFile.h"
#include "installer/engine/InstallerPathRules.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/UninstallEntry.h"

namespace {

const wchar_t kSectionPrefix[] = L"Manual";

// Index 0 gives "Manual1". Reader and writer both take the name from here, so a change would make
// existing records look as if they had no sections.
std::wstring SectionOf(size_t index)
{
    return kSectionPrefix + std::to_wstring(index + 1);
}

// Empty is valid: it means that no shortcut of that kind was recorded.
bool IsShortcutName(const std::wstring& name)
{
    return name.empty() || ShortcutNameProblem(name).empty();
}

}  // namespace

// m_installedList and the m_installed values must be loaded before this call, since a record
// without sections is filled in from them. After false, m_recordedManuals may hold the sections
// read before the bad one and m_chosen is -1.
bool CInstaller::ReadRecordedManuals(const std::wstring& file)
{
    m_recordedManuals.clear();
    m_chosen = -1;
    // The first section without a Folder ends the list, so the numbers must have no gap: with
    // Manual1 and Manual3 but no Manual2, only Manual1 is read.
    for (size_t index = 0;; ++index) {
        const std::wstring section = SectionOf(index);
        RecordedManual manual;
        manual.Folder = ReadIniString(section, L"Folder", std::wstring(), file);
        if (manual.Folder.empty())
            break;
        manual.ManualName = ReadIniString(section, L"ManualName", std::wstring(), file);
        manual.Version = ReadIniInt(section, L"Version", 0, file);
        manual.TotalSize = ReadIniUInt64(section, L"TotalSize", 0, file);
        manual.DesktopShortcut = ReadIniString(section, L"DesktopShortcut", std::wstring(), file);
        manual.StartMenuShortcut = ReadIniString(section, L"StartMenuShortcut", std::wstring(), file);
        manual.Entry = ReadIniInt(section, L"Entry", 0, file) != 0;
        // One bad section rejects the whole record. The defaults of 0 above make a missing Version
        // or TotalSize fail here just as a wrong one does.
        if (!InstallDirectoryProblem(manual.Folder).empty() || manual.ManualName.empty() || manual.Version <= 0 ||
            manual.TotalSize == 0 || !IsShortcutName(manual.DesktopShortcut) ||
            !IsShortcutName(manual.StartMenuShortcut)) {
            Log(L"The record's section " + section + L" is not valid: " + file);
            return false;
        }
        m_recordedManuals.push_back(manual);
    }
    m_manualsOfTheirOwn = !m_recordedManuals.empty();
    if (!m_manualsOfTheirOwn) {
        // An earlier installer kept one record for all: each manual of its list is taken as one of
        // that record's name, with every shortcut, so that a later installation keeps them apart.
        std::vector<std::wstring> folders;
        for (const InstalledManual& manual : m_installedList.Manuals)
            folders.push_back(manual.InstallDirectory);
        // A list that names no manual still belongs to a record, which is then taken as being
        // about this run's own folder.
        if (folders.empty())
            folders.push_back(m_settings.InstallDirectory);
        for (const std::wstring& folder : folders) {
            RecordedManual manual{folder, m_installedManualName, m_installedVersion, m_installedTotalSize,
                                  std::wstring(), std::wstring(), false};
            // Each manual gets the same names; of several shortcuts of one kind, the last in the
            // list counts.
            for (const InstalledEntry& shortcut : m_installedList.Shortcuts)
                (shortcut.Kind == InstalledKind::DesktopShortcut ? manual.DesktopShortcut : manual.StartMenuShortcut) =
                    shortcut.Path;
            m_recordedManuals.push_back(manual);
        }
    }
    // A manual chosen explicitly goes before the one in the settings. The first folder that
    // matches wins, and without a match m_chosen stays -1.
    const std::wstring wanted = m_chosenManual.empty() ? m_settings.InstallDirectory : m_chosenManual;
    for (size_t index = 0; index < m_recordedManuals.size() && m_chosen < 0; ++index) {
        if (SameTextIgnoringCase(m_recordedManuals[index].Folder, wanted))
            m_chosen = static_cast<int>(index);
    }
    // From here the m_installed values describe the chosen manual instead of the record as a
    // whole. If another manual is recorded with version 3 and this one is not, the version becomes
    // 0, and InstallSteps lets version 1 through.
    if (m_manualsOfTheirOwn) {
        if (m_chosen >= 0) {
            const RecordedManual& chosen = m_recordedManuals[static_cast<size_t>(m_chosen)];
            m_installedManualName = chosen.ManualName;
            m_installedVersion = chosen.Version;
            m_installedTotalSize = chosen.TotalSize;
        } else {
            // Another manual of the product is recorded, not this one: nothing of it to compare with.
            m_installedVersion = 0;
        }
    }
    return true;
}

// Needs m_totalSize and the shortcuts in m_justInstalled, so it must run after the copy and the
// shortcuts are made.
void CInstaller::RecordThisManual()
{
    RecordedManual manual{m_settings.InstallDirectory, m_settings.ManualName, m_settings.Version, m_totalSize,
                          std::wstring(), std::wstring(), m_settings.UninstallEntry && !m_settings.NotRegister};
    for (const InstalledEntry& shortcut : m_justInstalled.Shortcuts)
        (shortcut.Kind == InstalledKind::DesktopShortcut ? manual.DesktopShortcut : manual.StartMenuShortcut) =
            shortcut.Path;
    // Only a record this run found in a folder of ours holds manuals to keep.
    if (!m_installed)
        m_recordedManuals.clear();
    // A manual in the same folder is replaced where it stands, so the others keep their section
    // numbers; a new one goes to the end.
    for (RecordedManual& known : m_recordedManuals) {
        if (SameTextIgnoringCase(known.Folder, manual.Folder)) {
            known = manual;
            return;
        }
    }
    m_recordedManuals.push_back(manual);
}

// Sections are written but none is deleted. The file must not hold higher-numbered ones from a
// longer list, or ReadRecordedManuals would read them as manuals. Empty shortcut names are left
// out and read back as empty. After false, some sections may already be written.
bool CInstaller::WriteRecordedManuals(const std::wstring& file) const
{
    for (size_t index = 0; index < m_recordedManuals.size(); ++index) {
        const RecordedManual& manual = m_recordedManuals[index];
        const std::wstring section = SectionOf(index);
        if (!WriteIniString(section, L"Folder", manual.Folder, file) ||
            !WriteIniString(section, L"ManualName", manual.ManualName, file) ||
            !WriteIniInt(section, L"Version", manual.Version, file) ||
            !WriteIniUInt64(section, L"TotalSize", manual.TotalSize, file) ||
            (!manual.DesktopShortcut.empty() && !WriteIniString(section, L"DesktopShortcut", manual.DesktopShortcut, file)) ||
            (!manual.StartMenuShortcut.empty() &&
             !WriteIniString(section, L"StartMenuShortcut", manual.StartMenuShortcut, file)) ||
            !WriteIniInt(section, L"Entry", manual.Entry ? 1 : 0, file))
            return false;
    }
    return true;
}

// More than one index can be chosen: if the chosen manual is "Guide" in folder G2 and another
// "Guide" is recorded in G1, both are.
bool CInstaller::IsChosen(size_t index) const
{
    if (m_chosen < 0)
        return false;
    // Earlier versions of the chosen manual in other folders carry its name and go with it.
    return static_cast<int>(index) == m_chosen ||
           SameTextIgnoringCase(m_recordedManuals[index].ManualName, m_recordedManuals[static_cast<size_t>(m_chosen)].ManualName);
}

bool CInstaller::IsChosenFolder(const std::wstring& folder) const
{
    for (size_t index = 0; index < m_recordedManuals.size(); ++index) {
        if (IsChosen(index) && SameTextIgnoringCase(m_recordedManuals[index].Folder, folder))
            return true;
    }
    return false;
}

// True means that at least one manual stays, which ForgetChosenManual relies on. It is false when
// all recorded manuals share the chosen one's name, and for a record without sections, whose
// manuals all carry one name.
bool CInstaller::RemovesOneOfSeveral() const
{
    if (!m_manualsOfTheirOwn || m_chosen < 0)
        return false;
    for (size_t index = 0; index < m_recordedManuals.size(); ++index) {
        if (!IsChosen(index))
            return true;
    }
    return false;
}

std::wstring CInstaller::EntryKeyName(const std::wstring& folder) const
{
    return UninstallEntryKeyName(m_settings.CompanyName, m_settings.ProductName, m_settings.ModelName, folder);
}

// Requires a chosen manual and at least one that stays. Entries go first, then the list, then the
// record; a failure in the first two steps returns with m_recordedManuals and m_chosen unchanged,
// so the manual still counts as recorded.
InstallResult CInstaller::ForgetChosenManual(const std::vector<ShortcutPlace>& removedShortcuts)
{
    // Copied, because the vector it comes from is replaced before the last log line uses it.
    const std::wstring chosenName = m_recordedManuals[static_cast<size_t>(m_chosen)].ManualName;
    for (size_t index = 0; index < m_recordedManuals.size(); ++index) {
        if (!IsChosen(index) || !m_recordedManuals[index].Entry)
            continue;
        const std::wstring name = EntryKeyName(m_recordedManuals[index].Folder);
        const std::wstring key = UninstallEntryKeyPath(m_settings.Administrator, name);
        EntryRemoval removal = EntryRemoval::Absent;
        const InstallResult result = RetryUntilDone(
            [&] { return DeleteUninstallEntry(m_settings.Administrator, name, std::wstring(), removal); },
            InstallerText::kCanNotDelete, key);
        if (result != InstallResult::Completed)
            return result;
        if (removal != EntryRemoval::Absent)
            Log(L"Deleted the entry " + key);
    }

    // The list without the manual and the shortcuts that went; the record without its section.
    InstalledList list = m_installedList;
    // IsChosenFolder looks the folder up in m_recordedManuals, so this must happen before the
    // chosen manuals are taken out there.
    for (auto manual = list.Manuals.begin(); manual != list.Manuals.end();)
        manual = IsChosenFolder(manual->InstallDirectory) ? list.Manuals.erase(manual) : manual + 1;
    for (auto shortcut = list.Shortcuts.begin(); shortcut != list.Shortcuts.end();) {
        bool removed = false;
        // The kind must match as well: a desktop and a Start menu shortcut may share a name and
        // are separate entries.
        for (const ShortcutPlace& place : removedShortcuts)
            removed = removed || (place.Kind == shortcut->Kind && SameTextIgnoringCase(place.Name, shortcut->Path));
        shortcut = removed ? list.Shortcuts.erase(shortcut) : shortcut + 1;
    }
    const std::wstring listFile = InstalledListFile();
    InstallResult result = RetryUntilDone([&] { return WriteInstalledList(listFile, list); },
                                          InstallerText::kCanNotWrite, listFile);
    if (result != InstallResult::Completed)
        return result;
    // Taken over only after the file is written, so that memory does not run ahead of the disk.
    m_installedList = std::move(list);

    std::vector<RecordedManual> kept;
    for (size_t index = 0; index < m_recordedManuals.size(); ++index) {
        if (!IsChosen(index))
            kept.push_back(m_recordedManuals[index]);
    }
    m_recordedManuals = std::move(kept);
    // The old index no longer fits the shortened vector. From here IsChosen is false for every
    // manual.
    m_chosen = -1;
    // The record's own values name a manual that is still there.
    const RecordedManual& last = m_recordedManuals.back();
    m_installedManualName = last.ManualName;
    m_installedVersion = last.Version;
    m_installedTotalSize = last.TotalSize;
    const std::wstring file = RecordFile();
    result = RetryUntilDone(
        [&] { return WriteRecordFile(file, last.ManualName, last.Version, last.TotalSize) == InstallResult::Completed; },
        InstallerText::kCanNotWrite, file);
    if (result == InstallResult::Completed)
        Log(L"Removed '" + chosenName + L"' from the record; " + std::to_wstring(m_recordedManuals.size()) +
            L" manuals stay recorded.");
    return result;
}

// Lists each shortcut to remove once, even if several chosen manuals name it. If a chosen manual
// and one that stays both have a desktop shortcut "Help", it is left out; a Start menu shortcut
// "Help" is judged separately.
std::vector<CInstaller::ShortcutPlace> CInstaller::ChosenManualShortcuts() const
{
    std::vector<ShortcutPlace> places;
    for (const InstalledKind kind : {InstalledKind::DesktopShortcut, InstalledKind::StartMenuShortcut}) {
        const auto nameOf = [&](const RecordedManual& manual) -> const std::wstring& {
            return kind == InstalledKind::DesktopShortcut ? manual.DesktopShortcut : manual.StartMenuShortcut;
        };
        for (size_t index = 0; index < m_recordedManuals.size(); ++index) {
            const std::wstring& name = nameOf(m_recordedManuals[index]);
            bool keep = !IsChosen(index) || name.empty();
            // A shortcut of the same name that a manual which stays made is that manual's now.
            for (size_t other = 0; other < m_recordedManuals.size() && !keep; ++other)
                keep = !IsChosen(other) && SameTextIgnoringCase(name, nameOf(m_recordedManuals[other]));
            for (const ShortcutPlace& place : places)
                keep = keep || (place.Kind == kind && SameTextIgnoringCase(place.Name, name));
            if (!keep)
                places.push_back({kind, ShortcutFolder(kind), name});
        }
    }
    return places;
}
