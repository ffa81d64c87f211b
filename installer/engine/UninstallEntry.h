#pragma once

#include <windows.h>

#include <string>

// The entry of an installed manual in the system's list of installed programs (Settings > Apps,
// Programs and Features): a key below Software\Microsoft\Windows\CurrentVersion\Uninstall of the
// current user's hive, or of the machine's for an all-users installation.

struct UninstallEntryValues {
    std::wstring DisplayName;
    std::wstring DisplayVersion;
    std::wstring Publisher;
    std::wstring InstallLocation;
    DWORD EstimatedSizeKilobytes = 0;
    std::wstring DisplayIcon;
    std::wstring UninstallString;
    std::wstring QuietUninstallString;
};

// The key's name, made from the three names of the record: never read back, so that nothing of the
// entry is taken as a path.
std::wstring UninstallEntryKeyName(const std::wstring& company, const std::wstring& product,
                                   const std::wstring& model);

// The key as messages name it: HKEY_CURRENT_USER\Software\...\<name> (HKEY_LOCAL_MACHINE for all users).
std::wstring UninstallEntryKeyPath(bool allUsers, const std::wstring& name);

// True when the key holds every value (NoModify and NoRepair 1 besides those given).
bool WriteUninstallEntry(bool allUsers, const std::wstring& name, const UninstallEntryValues& values);

// True when no key of that name is left; `existed` says whether there was one.
bool DeleteUninstallEntry(bool allUsers, const std::wstring& name, bool& existed);
