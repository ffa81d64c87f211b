#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "checker/CheckReport.h"
#include "installer/engine/InstallerSettings.h"

// What one installer settings file gives.
struct InstallerSettingsFile {
    std::wstring Name;          // as the report names it
    bool Valid = false;         // the installer would start with it
    InstallerSettings Settings;
    std::wstring Destination;   // the manual's folder as the report names it, such as the user's Documents\Maker\Manual
    std::wstring MessagesPath;  // full path; empty when MessagesFile is empty
    bool SourceListed = false;  // the source folder could be listed
    size_t FileCount = 0;
    uint64_t ManualSize = 0;    // bytes of the files to copy
    std::wstring DeepestEntry;  // the listed file or folder with the longest path below the source
    InstalledDepth Depth;       // how deep below its destination the installation goes
    std::map<std::wstring, size_t> KeyLines;  // the line that sets each key the installer reads

    // The line that sets `key`; 0 when the file does not set it or the installer reads no such key.
    size_t LineOf(const std::wstring& key) const
    {
        const auto found = KeyLines.find(key);
        return found == KeyLines.end() ? 0 : found->second;
    }
};

// Checks the settings files of the installer program `installerPath` (Leafset.properties and each
// Leafset_XXX.properties beside it): the validity of each value, the source tree, the shortcut
// target, the manual's folder (that it stays in its destination), the folder uninstalling would
// remove and the length of every path the installation makes.
std::vector<InstallerSettingsFile> CheckInstaller(const std::wstring& medium,
                                                  const std::wstring& installerPath,
                                                  CCheckReport& report);

// The names of the files in `folder` that match `pattern` (such as Leafset_*.properties), sorted.
std::vector<std::wstring> MatchingFiles(const std::wstring& folder, const std::wstring& pattern);
