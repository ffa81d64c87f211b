#pragma once

#include <string>
#include <vector>

#include "installer/engine/InstallerLocations.h"

// True when `manualFolder` may be removed with everything in it: it names a folder that is not a
// drive root, not `destinationDirectory` or one of its parents, and not one of `knownFolders` or
// one of their parents. Paths are compared as the file system resolves them, ignoring case.
bool IsRemovableManualFolder(const std::wstring& manualFolder,
                             const std::wstring& destinationDirectory,
                             const std::vector<std::wstring>& knownFolders);

// The special folders the installer works in, for all users and for the current user.
std::vector<std::wstring> InstallerKnownFolders(const CInstallerLocations& locations);
