#pragma once

#include <string>
#include <vector>

#include "common/KeyDescription.h"
#include "launcher/engine/LanguageEntry.h"

// The optional picture that replaces the launcher's built-in background.
inline constexpr wchar_t kBackgroundFileKey[] = L"BackgroundFile";
constexpr int kBackgroundWidth = 460;
constexpr int kBackgroundHeight = 345;

// A key of the configuration; a key of each language (Languages_<name>.LabelFile, <name> standing for
// the language's name) says which file of the language's entry it gives.
struct LauncherConfigurationKey {
    KeyDescription Description;
    std::wstring LanguageEntry::*LanguageFile;  // null for a key of the file itself
};

// What stands for the language's name in the name of a language's key.
inline constexpr wchar_t kLanguageNameMark[] = L"<name>";

// The name `key` has for the language `name`: Languages_Deutsch.LabelFile for
// Languages_<name>.LabelFile; a key of the file itself keeps its name.
std::wstring LanguageKeyName(const LauncherConfigurationKey& key, const std::wstring& name);

// Every key of Configuration\Leafrun.properties, in the order the launcher reads them; <name>
// stands for each name that Languages lists.
const std::vector<LauncherConfigurationKey>& LauncherConfigurationKeys();
