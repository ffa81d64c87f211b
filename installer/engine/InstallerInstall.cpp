/*
 * Runs an installation as a fixed chain of steps in which the first result other than Completed
 * ends the run. The checks of version, links, space and path lengths come first, so a refusal
 * there leaves no manual folder behind. Copying and making shortcuts then fill m_justInstalled,
 * from which the record is made, so the record has to follow them. The uninstall copy and the
 * entry come last.
 */
#include "installer/engine/Installer.h"

#include "common/PathHelpers.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerTexts.h"

namespace {

// For the texts about missing space: 1572864 bytes give 1.5.
double Mebibytes(uint64_t bytes)
{
    return static_cast<double>(bytes) / 1048576.0;
}

}  // namespace

// InstallSteps returns from many places; wrapping it gives every outcome one closing log line.
InstallResult CInstaller::Install()
{
    const InstallResult result = InstallSteps();
    Log(std::wstring(L"Installation ") + InstallResultWord(result) + L".");
    return result;
}

InstallResult CInstaller::InstallSteps()
{
    StartProgress();
    if (m_destinationDirectory.empty()) {
        ReportError(InstallerText::kNoDestination, {}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }
    // An equal version passes, so the same manual can be installed again. ReadRecordedManuals sets
    // m_installedVersion to 0 when the record holds only other manuals, and their versions then do
    // not block this one.
    if (m_settings.Version < m_installedVersion) {
        ReportError(InstallerText::kNewerVersionInstalled, {}, MB_OK | MB_ICONERROR);
        return InstallResult::Cancelled;
    }

    // A record folder that is a link would have the record, its list and the copy written wherever
    // it points: found now, before anything is copied.
    if (!m_settings.NotRegister) {
        for (const std::wstring& folder : {RecordFolder(), UninstallCopyFolder()}) {
            const InstallResult place = RetryUntilDone([&] { return IsPlainBelowRecordBase(folder); },
                                                       InstallerText::kCanNotCreate, folder);
            if (place != InstallResult::Completed)
                return place;
        }
    }

    const wchar_t* const noSpace = InstallerText::kNotEnoughSpace;
    ULARGE_INTEGER available = {};
    // The first output is the space available to the calling user, which a quota can make smaller
    // than the free space of the drive. The value is kept and compared again with the real total
    // once the tree is listed.
    if (!GetDiskFreeSpaceExW(m_destinationDirectory.c_str(), &available, nullptr, nullptr) ||
        available.QuadPart < m_settings.RequireSpace) {
        ReportError(noSpace, {Mebibytes(m_settings.RequireSpace)}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }

    // The source lies relative to the program's own folder, not to the current directory. The "."
    // stands for the root itself: EnumerateTree leaves it out of the paths, so a page is listed as
    // a\b.htm and not as .\a\b.htm.
    const std::wstring source = JoinBelow(ParentPath(m_modulePath), m_settings.SourceDirectory);
    FileList list;
    InstallResult result = EnumerateTree(source, L".", list);
    if (result != InstallResult::Completed)
        return result;

    // Kept in a member because RecordThisManual stores it later as the manual's TotalSize.
    m_totalSize = 0;
    for (const FileEntry& entry : list)
        m_totalSize += entry.Size;
    Log(L"Listed " + std::to_wstring(list.size()) + L" entries of " + std::to_wstring(m_totalSize) +
        L" bytes in " + source);
    // A record of no bytes is one that no later run would accept: the manual could be neither
    // removed nor installed again.
    if (m_totalSize == 0) {
        ReportError(InstallerText::kCanNotRead, {source}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }
    if (available.QuadPart < m_totalSize) {
        ReportError(noSpace, {Mebibytes(m_totalSize)}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }
    const std::wstring manualFolder =
        JoinBelow(m_destinationDirectory, m_settings.InstallDirectory);
    result = CheckPathsFit(manualFolder, list);
    if (result != InstallResult::Completed)
        return result;
    ReportProgress(20);

    Log(L"Installing '" + m_settings.ManualName + L"' version " + std::to_wstring(m_settings.Version) + L" into " +
        manualFolder);
    // EnsureFolder makes missing parents too, while CopyTree makes just one level per entry and so
    // needs this root to exist.
    result = RetryUntilDone([&] { return EnsureFolder(manualFolder); }, InstallerText::kCanNotCreate,
                            manualFolder);
    if (result != InstallResult::Completed)
        return result;
    m_justInstalled = InstalledList();
    m_justInstalled.Manuals.push_back({m_settings.InstallDirectory, {}});
    // Taken before the move below, which gives the list away.
    const size_t listed = list.size();
    // The record is written from what the copy made: the listing need not stay beside it.
    result = CopyTree(source, std::move(list), manualFolder, m_justInstalled.Manuals.back().Entries);
    Log(L"Copied " + std::to_wstring(m_justInstalled.Manuals.back().Entries.size()) + L" of " +
        std::to_wstring(listed) + L" entries.");
    if (result != InstallResult::Completed)
        return result;

    const std::wstring target = ShortcutTarget();
    for (const ShortcutPlace& shortcut : ShortcutPlaces()) {
        result = MakeShortcut(JoinBelow(shortcut.Folder, shortcut.Name), target);
        if (result != InstallResult::Completed)
            return result;
        // Added only once the shortcut is made; RecordThisManual takes the names from here.
        m_justInstalled.Shortcuts.push_back({shortcut.Kind, shortcut.Name});
    }
    Log(L"Made " + std::to_wstring(m_justInstalled.Shortcuts.size()) + L" shortcuts.");

    // The entry only with a record: it runs a removal, which finds what to remove by the record.
    const bool entry = m_settings.UninstallEntry && !m_settings.NotRegister;
    const std::vector<CopiedFile> copy = entry ? UninstallCopyFiles() : std::vector<CopiedFile>();
    for (const CopiedFile& file : copy)
        m_justInstalled.UninstallCopy.push_back(file.Name);
    result = WriteRecord();
    if (result != InstallResult::Completed)
        return result;
    // The copy precedes the entry, so that a failed copy does not leave a newly written entry
    // without the files it runs.
    if (entry) {
        result = WriteUninstallCopy(copy);
        if (result == InstallResult::Completed)
            result = WriteEntry();
        if (result != InstallResult::Completed)
            return result;
    }
    FinishProgress();
    return InstallResult::Completed;
}
