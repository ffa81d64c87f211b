#pragma once

// The special folders the installer works in; Administrator picks the all-users or the current
// user's one.
enum class InstallerFolder {
    RecordBase,          // holds CompanyName\ProductName\ModelName\Registry.ini
    DefaultDestination,  // where the manual goes when nothing is recorded
    Desktop,
    StartMenuPrograms,
};

// The CSIDL number of `folder`.
int FolderCsidl(InstallerFolder folder, bool administrator);
