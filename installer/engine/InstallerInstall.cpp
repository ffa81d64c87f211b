#include "installer/engine/Installer.h"

#include "common/PathHelpers.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerTexts.h"

namespace {

double Mebibytes(uint64_t bytes)
{
    return static_cast<double>(bytes) / 1048576.0;
}

}  // namespace

InstallResult CInstaller::Install()
{
    StartProgress();
    if (m_destinationDirectory.empty()) {
        ReportError(InstallerText::kNoDestination, {}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }
    if (m_settings.Version < m_installedVersion) {
        ReportError(InstallerText::kNewerVersionInstalled, {}, MB_OK | MB_ICONERROR);
        return InstallResult::Cancelled;
    }

    const wchar_t* const noSpace = InstallerText::kNotEnoughSpace;
    ULARGE_INTEGER available = {};
    if (!GetDiskFreeSpaceExW(m_destinationDirectory.c_str(), &available, nullptr, nullptr) ||
        available.QuadPart < m_settings.RequireSpace) {
        ReportError(noSpace, {Mebibytes(m_settings.RequireSpace)}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }

    const std::wstring source = JoinBelow(ParentPath(m_modulePath), m_settings.SourceDirectory);
    FileList list;
    InstallResult result = EnumerateTree(source, L".", list);
    if (result != InstallResult::Completed)
        return result;

    m_totalSize = 0;
    for (const FileEntry& entry : list)
        m_totalSize += entry.Size;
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
    ReportProgress(20);

    const std::wstring manualFolder =
        JoinBelow(m_destinationDirectory, m_settings.InstallDirectory);
    result = RetryUntilDone([&] { return EnsureFolder(manualFolder); }, InstallerText::kCanNotCreate,
                            manualFolder);
    if (result != InstallResult::Completed)
        return result;
    m_justInstalled = InstalledList();
    m_justInstalled.Manuals.push_back({m_settings.InstallDirectory, {}});
    result = CopyTree(source, list, manualFolder, m_justInstalled.Manuals.back().Entries);
    if (result != InstallResult::Completed)
        return result;
    // The record is written from what the copy made: the listing need not stay beside it.
    list = FileList();

    const std::wstring target = ShortcutTarget();
    for (const ShortcutPlace& shortcut : ShortcutPlaces()) {
        result = MakeShortcut(JoinBelow(shortcut.Folder, shortcut.Name), target);
        if (result != InstallResult::Completed)
            return result;
        m_justInstalled.Shortcuts.push_back({shortcut.Kind, shortcut.Name});
    }

    result = WriteRecord();
    if (result != InstallResult::Completed)
        return result;
    FinishProgress();
    return InstallResult::Completed;
}
