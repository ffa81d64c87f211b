#pragma once

#include <cstdint>
#include <string>

#include "common/PropertyMap.h"

// The settings file beside the installer; its twins are Leafset_<ABBR>.properties. The copy beside
// a record keeps its settings under this name too.
inline constexpr wchar_t kSettingsFileName[] = L"Leafset.properties";

// The keys of Leafset.properties, as read and converted.
struct InstallerSettings {
    std::wstring CompanyName;
    std::wstring ProductName;
    std::wstring ModelName;
    bool Administrator = false;  // all-users folders instead of the current user's
    std::wstring MessagesFile;
    std::wstring SourceDirectory;
    std::wstring InstallDirectory;
    std::wstring ManualName;
    int32_t Version = 0;
    std::wstring ShortcutFile;
    std::wstring DesktopShortcutName;
    std::wstring StartMenuShortcutName;
    uint64_t RequireSpace = 0;
    bool NotRegister = false;  // no installation record
    // A copy of the installer beside the record and an entry in the system's list of installed
    // programs that runs it, so that the manual can be removed without the medium.
    bool UninstallEntry = false;
    std::wstring AboutLink;  // web addresses for the entry; empty: none
    std::wstring HelpLink;
    std::wstring InstallArtFile;    // optional pictures in place of the built-in side art
    std::wstring UninstallArtFile;
};

// Fills `settings` from the keys of `map`, an absent key reading as empty text. True when every
// required key is set, Version and RequireSpace are usable and the record names, InstallDirectory and the shortcut
// names keep to InstallerPathRules.h; `settings` holds what was read either way.
bool ReadInstallerSettings(const PropertyMap& map, InstallerSettings& settings);
