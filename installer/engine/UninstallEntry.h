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
    std::wstring InstallDate;  // yyyymmdd
    std::wstring AboutLink;    // URLInfoAbout; empty: not written
    std::wstring HelpLink;
};

// The key's name, made from the three names of the record and the manual's InstallDirectory (each
// manual of a product has an entry of its own): never read back, so that nothing of the entry is
// taken as a path. The names are plain names (InstallerPathRules.h) and no folder name holds '|':
// joined with it, two different manuals never make the same key. The folder's '\' become '/', as a
// '\' would make further key levels; a name too long for a key ends in a number made from the
// folder instead of the folder.
std::wstring UninstallEntryKeyName(const std::wstring& company, const std::wstring& product,
                                   const std::wstring& model, const std::wstring& folder);

// The name installers before this one gave the key: the names joined with blanks.
std::wstring EarlierUninstallEntryKeyName(const std::wstring& company, const std::wstring& product,
                                          const std::wstring& model);

// The key as messages name it: HKEY_CURRENT_USER\Software\...\<name> (HKEY_LOCAL_MACHINE for all users).
std::wstring UninstallEntryKeyPath(bool allUsers, const std::wstring& name);

// True when the key holds every value (NoModify and NoRepair 1 besides those given).
bool WriteUninstallEntry(bool allUsers, const std::wstring& name, const UninstallEntryValues& values);

enum class EntryRemoval {
    Absent,         // no key of that name, or one that runs another program
    Deleted,        // the key went
    ValuesDeleted,  // the values this installer writes went; the key stays for the keys below it,
                    // which this installer never makes (the list shows no entry without its name)
};

// Deletes the entry's values and then its key when nothing is below it. With `requiredUninstallString`
// not empty, a key whose UninstallString differs is none of this installation's and stays. False
// when something that should go could not be deleted.
bool DeleteUninstallEntry(bool allUsers, const std::wstring& name, const std::wstring& requiredUninstallString,
                          EntryRemoval& removal);
