#pragma once

#include <string>

#include "checker/CheckInstaller.h"
#include "checker/CheckReport.h"

// Counts the paths the installation of `file` makes on this PC against the installer's limits: each
// installed file and folder (as long as the long form takes), the shortcuts' target and each
// shortcut file (as long as a shortcut holds), joined below `destination` (empty for a full-path
// InstallDirectory) as `below` (the manual's folder below it) and the entry's path. Reports a path
// that does not fit here as an error and, below the user's Documents, a depth that a Documents
// folder kept by OneDrive would not fit as a warning. The depth below the destination, not counted
// when `destination` is empty.
InstalledDepth CheckInstalledDepth(const InstallerSettingsFile& file, const std::wstring& destination,
                                   const std::wstring& below, CCheckReport& report);
