/*
 * Uninstalls a manual in a fixed order: its files, the folders above them that this empties, its
 * shortcuts, and last its record. Nothing is deleted until the destination, the installed flag and
 * the guard on the manual's folder have passed. A listing, file, shortcut or record step that does
 * not complete ends the run with its own result, and this method puts nothing back.
 */
#include "installer/engine/Installer.h"

#include "common/PathHelpers.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/RemovalGuard.h"
#include "installer/engine/RemoveEmptiedFolders.h"

InstallResult CInstaller::Uninstall()
{
    m_callback->SetProgress(0);
    if (m_destinationDirectory.empty()) {
        ReportError(L"No destination.", {}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }
    if (!m_installed) {
        ReportError(L"Manual not found.", {}, MB_OK | MB_ICONERROR);
        return InstallResult::Cancelled;
    }

    const std::wstring manualFolder =
        JoinBelow(m_destinationDirectory, m_settings.InstallDirectory);
    if (!IsRemovableManualFolder(manualFolder, m_destinationDirectory,
                                 InstallerKnownFolders(m_locations))) {
        ReportError(L"No destination.", {}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }

    FileList list;
    // With the folder already gone the list stays empty, so the run can still go on to the
    // shortcuts and the record.
    if (IsDirectory(manualFolder)) {
        const InstallResult result = EnumerateTree(manualFolder, L".", list);
        if (result != InstallResult::Completed)
            return result;
    }
    m_callback->SetProgress(20);
    InstallResult result = DeleteTree(manualFolder, list);
    if (result != InstallResult::Completed)
        return result;
    RemoveEmptiedFolders(manualFolder, m_destinationDirectory);

    for (const ShortcutPlace& shortcut : ShortcutPlaces()) {
        result = RemoveShortcut(shortcut.Folder, shortcut.Name);
        if (result != InstallResult::Completed)
            return result;
    }

    // A run that a file or shortcut ended early returns before this line and leaves the record
    // alone.
    result = DeleteRecord();
    if (result != InstallResult::Completed)
        return result;
    m_callback->SetProgress(100);
    return InstallResult::Completed;
}
