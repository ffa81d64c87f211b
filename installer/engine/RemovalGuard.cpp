/*
 * Decides whether a manual folder may be deleted with its contents and whether a path leads where
 * it says, without links. IsRemovableManualFolder compares paths as texts, both as written and as
 * resolved, against the destination and a list such as InstallerKnownFolders builds.
 * RealManualFolder asks the file system about one existing folder, and IsPlainFolderOnItsPath
 * applies it to the deepest level that exists.
 */
#include "installer/engine/RemovalGuard.h"

#include <windows.h>
#include <shlobj.h>

#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/FinalPath.h"
#include "installer/engine/InstallerFolders.h"
#include "installer/engine/LongPath.h"

namespace {

// A path as written and where it really is, both canonical; either may be empty.
std::vector<std::wstring> FormsOf(const std::wstring& path)
{
    const std::wstring canonical = CanonicalPath(path);
    return {canonical, FinalPathOf(canonical)};
}

}  // namespace

bool IsRemovableManualFolder(const std::wstring& manualFolder,
                             const std::wstring& destinationDirectory,
                             const std::vector<std::wstring>& knownFolders)
{
    // Element 0 is the path as written, element 1 the place it resolves to; either of them being a
    // root is enough to refuse.
    const std::vector<std::wstring> folder = FormsOf(manualFolder);
    if (folder[0].empty() || IsRootPath(folder[0]) || IsRootPath(folder[1]))
        return false;
    std::vector<std::wstring> kept = {destinationDirectory};
    kept.insert(kept.end(), knownFolders.begin(), knownFolders.end());
    for (const std::wstring& protectedFolder : kept) {
        if (protectedFolder.empty())
            continue;
        for (const std::wstring& protectedForm : FormsOf(protectedFolder)) {
            for (const std::wstring& form : folder) {
                // The protected folder is the one tested for lying below, so parents are refused
                // and children are not: with the destination C:\Data\App, C:\Data is refused,
                // while C:\Data\App\Manual passes this test.
                if (IsSameOrBelow(protectedForm, form))
                    return false;
            }
        }
    }
    return true;
}

std::vector<std::wstring> InstallerKnownFolders(const CInstallerLocations& locations)
{
    const InstallerFolder uses[] = {InstallerFolder::RecordBase,
                                    InstallerFolder::DefaultDestination, InstallerFolder::Desktop,
                                    InstallerFolder::StartMenuPrograms};
    // A folder the system does not know comes back as empty text from SystemLocations; the guard
    // skips such entries.
    std::vector<std::wstring> folders;
    for (const InstallerFolder use : uses) {
        folders.push_back(locations.SpecialFolder(FolderCsidl(use, true)));
        folders.push_back(locations.SpecialFolder(FolderCsidl(use, false)));
    }
    for (const int csidl : {CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_PROFILE, CSIDL_APPDATA})
        folders.push_back(locations.SpecialFolder(csidl));
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // A length above MAX_PATH is the size that would have been needed, not a path that was
    // written.
    if (length > 0 && length <= MAX_PATH)
        folders.push_back(temp);
    return folders;
}

std::wstring RealManualFolder(const std::wstring& manualFolder, const std::wstring& destinationDirectory)
{
    // Asked of the path, because Wine reports a link's target when it is opened.
    const DWORD attributes = GetFileAttributesW(LongPath(manualFolder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return std::wstring();
    const std::wstring real = FinalPathOf(manualFolder);
    std::wstring expected = manualFolder;
    // Strictly below the destination, only the names after it must match. With the destination
    // D:\App really at E:\Real, D:\App\Manual gives the names \Manual and must resolve to
    // E:\Real\Manual.
    if (IsSameOrBelow(manualFolder, destinationDirectory) && !IsSameOrBelow(destinationDirectory, manualFolder)) {
        std::wstring names = manualFolder.substr(destinationDirectory.size());
        // A destination that ends in a backslash, such as D:\, takes the separator with it when it
        // is cut off.
        if (names.front() != L'\\')
            names.insert(0, 1, L'\\');
        const std::wstring realDestination = FinalPathOf(destinationDirectory);
        if (realDestination.empty())
            return std::wstring();
        expected = (realDestination.back() == L'\\' ? realDestination.substr(0, realDestination.size() - 1)
                                                    : realDestination) + names;
    }
    return IsSamePath(real, expected) ? real : std::wstring();
}

bool IsPlainFolderOnItsPath(const std::wstring& folder, const std::wstring& base)
{
    if (folder.empty() || base.empty() || !IsSameOrBelow(folder, base))
        return false;
    // Climbs to the deepest level that exists: for D:\App\a\b with base D:\App and only a present,
    // it stops at D:\App\a. The check above that `folder` is at or below `base` is what makes the
    // climb end.
    std::wstring level = folder;
    while (!IsSamePath(level, base) && !FileExists(LongPath(level))) {
        const size_t slash = level.rfind(L'\\');
        level = level.substr(0, slash);
    }
    // Checking this one level covers those between it and `base`, since a link at any of them
    // would change the resolved path.
    return IsSamePath(level, base) || !RealManualFolder(level, base).empty();
}
