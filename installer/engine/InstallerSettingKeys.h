#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/KeyDescription.h"
#include "installer/engine/InstallerSettings.h"

// The size of the installer's side art, built in or from InstallArtFile and UninstallArtFile.
constexpr int kSideArtWidth = 200;
constexpr int kSideArtHeight = 400;

// What the installer takes a key's value for.
enum class SettingKind {
    Text,     // a name or path, as it reads
    Picture,  // a picture's path, used when the picture keeps to its rule
    WebLink,  // a web address of the entry in the list of installed programs
    Truth,    // true or false
    Number,   // a whole number
};

// The field of InstallerSettings a key fills.
using InstallerSettingField = std::variant<std::wstring InstallerSettings::*, bool InstallerSettings::*,
                                           int32_t InstallerSettings::*, uint64_t InstallerSettings::*>;

struct InstallerSettingKey {
    KeyDescription Description;
    SettingKind Kind;
    InstallerSettingField Field;
    // Why the installer refuses a text's value (InstallerPathRules.h); null when it takes any.
    std::wstring (*Problem)(const std::wstring& value);
};

// Every key of Leafset.properties, in the order the installer reads them.
const std::vector<InstallerSettingKey>& InstallerSettingKeys();
