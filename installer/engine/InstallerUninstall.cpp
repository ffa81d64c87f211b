#include "installer/engine/Installer.h"

#include <algorithm>

#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/RemovalGuard.h"
#include "installer/engine/RemoveEmptiedFolders.h"
#include "installer/engine/LongPath.h"

namespace {

size_t Depth(const std::wstring& relative)
{
    return static_cast<size_t>(std::count(relative.begin(), relative.end(), L'\\'));
}

}  // namespace

std::vector<const InstalledEntry*> CInstaller::DeletionOrder(const std::vector<InstalledEntry>& entries)
{
    // However the list was merged, a folder comes before what it holds; each path stays where the
    // list holds it.
    std::vector<const InstalledEntry*> order;
    order.reserve(entries.size());
    for (const InstalledEntry& entry : entries)
        order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(), [](const InstalledEntry* first, const InstalledEntry* second) {
        return Depth(first->Path) < Depth(second->Path);
    });
    return order;
}

InstallResult CInstaller::PlanRemoval(std::vector<ManualRemoval>& plan) const
{
    const std::wstring destination = CanonicalPath(m_destinationDirectory);
    std::vector<const InstalledManual*> manuals;
    if (m_hasInstalledList) {
        for (const InstalledManual& manual : m_installedList.Manuals) {
            if (!RemovesOneOfSeveral() || IsChosenFolder(manual.InstallDirectory))
                manuals.push_back(&manual);
        }
    } else
        manuals.push_back(nullptr);
    const std::vector<std::wstring> known = InstallerKnownFolders(m_locations);
    for (const InstalledManual* manual : manuals) {
        ManualRemoval removal;
        removal.Folder = CanonicalPath(
            JoinBelow(m_destinationDirectory, manual ? manual->InstallDirectory : m_settings.InstallDirectory));
        removal.Recorded = manual;
        // Whatever is at the manual folder's place must be the plain folder that its path names.
        const bool refused = destination.empty() || !IsRemovableManualFolder(removal.Folder, destination, known) ||
                             (FileExists(LongPath(removal.Folder)) && RealManualFolder(removal.Folder, destination).empty());
        if (refused) {
            ReportError(InstallerText::kNoDestination, {}, MB_OK | MB_ICONERROR);
            return InstallResult::Failed;
        }
        plan.push_back(removal);
    }
    return InstallResult::Completed;
}

InstallResult CInstaller::Uninstall()
{
    const InstallResult result = UninstallSteps();
    Log(std::wstring(L"Removal ") + InstallResultWord(result) + L".");
    return result;
}

InstallResult CInstaller::UninstallSteps()
{
    StartProgress();
    if (m_destinationDirectory.empty()) {
        ReportError(InstallerText::kNoDestination, {}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }
    // With a section per manual, only the chosen one is removed: another language's is not the
    // user's choice.
    if (!m_installed || (m_manualsOfTheirOwn && m_chosen < 0)) {
        ReportError(InstallerText::kManualNotFound, {}, MB_OK | MB_ICONERROR);
        return InstallResult::Cancelled;
    }
    // A running program cannot delete its own file: run from the copy beside the record (the
    // hand-over to a temporary copy failed), the removal would leave the copy with nothing listing
    // what else is left. It stops before anything goes, so that it can be run again.
    if (RunsFromUninstallCopy()) {
        Log(L"The removal runs from the copy beside the record, which it can not delete: nothing is removed.");
        ReportError(InstallerText::kCanNotDelete, {m_modulePath}, MB_OK | MB_ICONERROR);
        return InstallResult::Failed;
    }

    // Every manual folder is checked before anything is deleted.
    std::vector<ManualRemoval> plan;
    InstallResult result = PlanRemoval(plan);
    if (result != InstallResult::Completed)
        return result;
    for (ManualRemoval& removal : plan) {
        if (!removal.Recorded && IsDirectory(LongPath(removal.Folder))) {
            FileList listing;
            result = EnumerateTree(removal.Folder, L".", listing);
            if (result != InstallResult::Completed)
                return result;
            for (FileEntry& entry : listing)
                removal.Listed.push_back({entry.IsFolder() ? InstalledKind::Folder : InstalledKind::File,
                                          std::move(entry.RelativePath)});
        }
    }
    ReportProgress(20);
    const std::wstring destination = CanonicalPath(m_destinationDirectory);
    for (const ManualRemoval& removal : plan) {
        const std::vector<const InstalledEntry*> entries =
            DeletionOrder(removal.Recorded ? removal.Recorded->Entries : removal.Listed);
        Log(L"Removing " + std::to_wstring(entries.size()) + L" entries of '" + m_installedManualName + L"' from " +
            removal.Folder);
        result = DeleteTree(removal.Folder, entries);
        if (result != InstallResult::Completed)
            return result;
        RemoveEmptiedFolders(removal.Folder, destination);
    }

    std::vector<ShortcutPlace> shortcuts;
    if (RemovesOneOfSeveral()) {
        shortcuts = ChosenManualShortcuts();
    } else if (m_hasInstalledList) {
        for (const InstalledEntry& shortcut : m_installedList.Shortcuts)
            shortcuts.push_back({shortcut.Kind, ShortcutFolder(shortcut.Kind), shortcut.Path});
    } else {
        shortcuts = ShortcutPlaces();
    }
    for (const ShortcutPlace& shortcut : shortcuts) {
        result = RemoveShortcut(shortcut.Folder, shortcut.Name);
        if (result != InstallResult::Completed)
            return result;
    }
    Log(L"Removed the manual and " + std::to_wstring(shortcuts.size()) + L" shortcuts.");

    result = RemovesOneOfSeveral() ? ForgetChosenManual(shortcuts) : RemoveRecordEntryAndCopy();
    if (result != InstallResult::Completed)
        return result;
    FinishProgress();
    return InstallResult::Completed;
}
