/*
 * Holds the installer's shortcut steps: which shortcuts the settings ask for, making one and
 * removing one. File system work that can fail runs inside RetryUntilDone, and a result other than
 * Completed ends the step at once and goes to the caller.
 */
#include "installer/engine/Installer.h"

#include <shellapi.h>

#include "common/PathHelpers.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/RemoveEmptiedFolders.h"

namespace {

// Deletes the file for good: no recycle bin, confirmation, progress or error box of the shell.
bool DeleteWithShell(const std::wstring& path)
{
    // The limit matches the buffer: a path of MAX_PATH characters still leaves the two closing
    // zeros of the zero-filled array.
    if (path.empty() || path.size() > MAX_PATH)
        return false;
    // The operation takes a list of names, each ended by a zero, the list by a second zero.
    wchar_t from[MAX_PATH + 2] = {};
    path.copy(from, path.size());

    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from;
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    return SHFileOperationW(&operation) == 0;
}

}  // namespace

// Without a file to point to there are no places; otherwise each shortcut is included only if its
// name is set.
std::vector<CInstaller::ShortcutPlace> CInstaller::ShortcutPlaces() const
{
    std::vector<ShortcutPlace> places;
    if (m_settings.ShortcutFile.empty())
        return places;
    if (!m_settings.DesktopShortcutName.empty())
        places.push_back({Folder(InstallerFolder::Desktop), m_settings.DesktopShortcutName});
    if (!m_settings.StartMenuShortcutName.empty())
        places.push_back(
            {Folder(InstallerFolder::StartMenuPrograms), m_settings.StartMenuShortcutName});
    return places;
}

// The folder comes first because the link is saved as a file inside it.
InstallResult CInstaller::MakeShortcut(const std::wstring& link, const std::wstring& target)
{
    const std::wstring folder = ParentPath(link);
    const InstallResult result =
        RetryUntilDone([&] { return EnsureFolder(folder); }, L"Can not create \"%s\".", {folder});
    if (result != InstallResult::Completed)
        return result;
    return RetryUntilDone([&] { return SUCCEEDED(m_callback->CreateShortcut(target, link)); },
                          L"Can not create \"%s\".", {link});
}

InstallResult CInstaller::RemoveShortcut(const std::wstring& folder, const std::wstring& name)
{
    const std::wstring path = JoinBelow(folder, name);
    // A link that is already gone counts as removed, and the folders are still tidied.
    if (FileExists(path)) {
        const InstallResult result = RetryUntilDone([&] { return DeleteWithShell(path); },
                                                    L"Can not delete \"%s\".", {path});
        if (result != InstallResult::Completed)
            return result;
    }
    // A name may bring its own subfolder: for Tools\App.lnk, Tools is removed if it is now empty,
    // while `folder` itself stays.
    RemoveEmptiedFolders(ParentPath(path), folder);
    return InstallResult::Completed;
}
