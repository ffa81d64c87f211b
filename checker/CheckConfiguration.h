#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"
#include "launcher/engine/LanguageEntry.h"

// What one launcher configuration file gives.
struct ConfigurationFile {
    std::wstring Name;          // as the report names it
    bool Valid = false;         // the launcher would start with it
    std::wstring MessagesPath;  // full path; empty when MessagesFile is empty
    std::vector<LanguageEntry> Languages;
    std::vector<bool> Listed;   // per language: both label pictures load, so the list shows it
};

// Checks the launcher configuration `path` of the medium in `medium`: its validity, and per
// language the label pictures, the document and the installer.
ConfigurationFile CheckConfiguration(const std::wstring& medium, const std::wstring& path,
                                     CCheckReport& report);
