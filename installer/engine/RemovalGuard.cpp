#include "installer/engine/RemovalGuard.h"

#include <windows.h>
#include <shlwapi.h>

#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerFolders.h"

bool IsRemovableManualFolder(const std::wstring& manualFolder,
                             const std::wstring& destinationDirectory,
                             const std::vector<std::wstring>& knownFolders)
{
    const std::wstring folder = ResolvedPath(manualFolder);
    if (folder.empty() || PathIsRootW(folder.c_str()) || PathIsRootW((folder + L"\\").c_str()))
        return false;
    if (!destinationDirectory.empty() && IsSameOrParentPath(folder, destinationDirectory))
        return false;
    for (const std::wstring& known : knownFolders) {
        if (!known.empty() && IsSameOrParentPath(folder, known))
            return false;
    }
    return true;
}

std::vector<std::wstring> InstallerKnownFolders(const CInstallerLocations& locations)
{
    const InstallerFolder uses[] = {InstallerFolder::RecordBase,
                                    InstallerFolder::DefaultDestination, InstallerFolder::Desktop,
                                    InstallerFolder::StartMenuPrograms};
    std::vector<std::wstring> folders;
    for (const InstallerFolder use : uses) {
        folders.push_back(locations.SpecialFolder(FolderCsidl(use, true)));
        folders.push_back(locations.SpecialFolder(FolderCsidl(use, false)));
    }
    return folders;
}
