#pragma once

#include <string>

// One language of the manual, as the launcher's configuration lists it. The four files are
// relative to the launcher's folder and kept as written; they are joined to it when used.
struct LanguageEntry {
    std::wstring Name;
    std::wstring LabelFile;
    std::wstring SelectedLabelFile;
    std::wstring DocumentFile;
    std::wstring InstallerFile;
};
