#pragma once

#include <string>

#include "checker/CheckReport.h"

// Checks the medium whose root (the folder of start.exe) is `medium` with the rules the launcher
// and the installer apply, and sums up what each language would show and install.
void CheckMedium(const std::wstring& medium, CCheckReport& report);

// True when `folder` holds an installer's settings (Leafset.properties or a twin) and is no medium
// root, such as one Setup\<language> folder.
bool IsInstallerFolder(const std::wstring& folder);

// Checks the installer whose settings lie in `folder` alone: its settings files and their messages.
void CheckInstallerFolder(const std::wstring& folder, CCheckReport& report);
