/*
 * Works out where the shortcuts belong, and creates or removes them one at a time. ShortcutPlaces
 * pairs each name with its folder. MakeShortcut takes the joined path, while RemoveShortcut takes
 * folder and name apart, because it checks the name and passes the folder on as the bound for
 * clearing up. Creating and deleting run through RetryUntilDone, and a result other than Completed
 * goes straight back to the caller.
 */
#include "installer/engine/Installer.h"

#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/FinalPath.h"
#include "installer/engine/InstallerPathRules.h"
#include "installer/engine/InstallerTexts.h"
#include "installer/engine/RemoveEmptiedFolders.h"
#include "installer/engine/VerifiedRemoval.h"

std::wstring CInstaller::ShortcutFolder(InstalledKind kind) const
{
    return Folder(kind == InstalledKind::DesktopShortcut ? InstallerFolder::Desktop
                                                         : InstallerFolder::StartMenuPrograms);
}

std::vector<CInstaller::ShortcutPlace> CInstaller::ShortcutPlaces() const
{
    std::vector<ShortcutPlace> places;
    if (m_settings.ShortcutFile.empty())
        return places;
    // Points at the settings' own strings; a name is copied only into a place that is returned.
    const std::pair<InstalledKind, const std::wstring*> names[] = {
        {InstalledKind::DesktopShortcut, &m_settings.DesktopShortcutName},
        {InstalledKind::StartMenuShortcut, &m_settings.StartMenuShortcutName},
    };
    for (const auto& name : names) {
        // An empty name leaves out that one shortcut.
        if (!name.second->empty())
            places.push_back({name.first, ShortcutFolder(name.first), *name.second});
    }
    return places;
}

InstallResult CInstaller::MakeShortcut(const std::wstring& link, const std::wstring& target)
{
    const std::wstring folder = ParentPath(link);
    const InstallResult result =
        RetryUntilDone([&] { return EnsureFolder(folder); }, InstallerText::kCanNotCreate, folder);
    if (result != InstallResult::Completed)
        return result;
    return RetryUntilDone([&] { return SUCCEEDED(m_callback->CreateShortcut(target, link)); },
                          InstallerText::kCanNotCreate, link);
}

// A refused name counts as Completed, because the uninstall stops at any other result.
InstallResult CInstaller::RemoveShortcut(const std::wstring& folder, const std::wstring& name)
{
    // A name that could leave its folder is never joined to it.
    if (!ShortcutNameProblem(name).empty())
        return InstallResult::Completed;
    const std::wstring path = JoinBelow(folder, name);
    const std::wstring root = CanonicalPath(folder);
    const std::wstring realRoot = FinalPathOf(root);
    // Any outcome but Failed counts as done.
    const InstallResult result = RetryUntilDone(
        [&] { return RemoveVerified(root, realRoot, name, RemovalKind::ShellLink) != RemovalOutcome::Failed; },
        InstallerText::kCanNotDelete, path);
    if (result != InstallResult::Completed)
        return result;
    // For the name Docs\Manual.lnk the clearing up starts at Docs.
    RemoveEmptiedFolders(ParentPath(path), folder);
    return InstallResult::Completed;
}
