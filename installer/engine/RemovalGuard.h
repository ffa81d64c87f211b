#pragma once

#include <string>
#include <vector>

#include "installer/engine/InstallerLocations.h"

// True when `manualFolder` may be removed with everything in it: it names a folder that is not a
// drive or share root, not `destinationDirectory` or one of its parents, and not one of
// `knownFolders` or one of their parents. Paths are compared in canonical form (CanonicalPath.h),
// as written and where they really are on the file system (FinalPath.h), ignoring case, so that
// neither another spelling nor a link gets a protected folder past the guard.
bool IsRemovableManualFolder(const std::wstring& manualFolder,
                             const std::wstring& destinationDirectory,
                             const std::vector<std::wstring>& knownFolders);

// The special folders the installer works in, for all users and for the current user, and the
// folders of the system and the user that no manual folder may hold: Windows, the user's profile
// and temporary folder.
std::vector<std::wstring> InstallerKnownFolders(const CInstallerLocations& locations);

// Where the existing manual folder (canonical) really is, when no folder on the way to it is a
// link: below `destinationDirectory` (canonical; it may itself be redirected) the real location
// must be the destination's followed by the same names; elsewhere it must be the folder itself.
// Empty text when the folder is a link, is no folder, or lies elsewhere than its path says.
std::wstring RealManualFolder(const std::wstring& manualFolder, const std::wstring& destinationDirectory);

// True when the deepest level of `folder` (canonical, at or below `base`) that exists is a plain
// folder at the place its path names, as RealManualFolder tells it: no level from `base` down is a
// link. True when nothing below `base` exists yet.
bool IsPlainFolderOnItsPath(const std::wstring& folder, const std::wstring& base);
