#pragma once

#include <string>
#include <vector>

// One language of a medium to assemble.
struct DescribedLanguage {
    std::wstring Name;           // the manual's folder below the manuals folder, and the key prefix
    std::wstring DisplayName;    // drawn into the label pictures
    std::wstring ManualName;
    std::wstring FolderName;     // the installed manual's folder below the user's Documents
    std::wstring ShortcutName;   // the desktop and Start-menu shortcut, ending in .lnk
    std::vector<std::wstring> Codes;  // three-letter codes whose users get the launcher in this language
};

// What leafcheck --assemble makes a medium from: a properties file of
//   CompanyName, ProductName, ModelName, Version, StartDocument (default index.html), Languages,
//   and for each listed name N: Languages_N.DisplayName (default N), Languages_N.ManualName,
//   Languages_N.FolderName, Languages_N.ShortcutName, Languages_N.Codes (optional, blank-separated),
//   and the optional branding pictures BackgroundFile, InstallArtFile, UninstallArtFile, relative
//   to the description's folder.
struct MediumDescription {
    std::wstring CompanyName;
    std::wstring ProductName;
    std::wstring ModelName;
    std::wstring Version;
    std::wstring StartDocument;
    std::vector<DescribedLanguage> Languages;
    std::wstring BackgroundFile;  // full paths; empty: the built-in art
    std::wstring InstallArtFile;
    std::wstring UninstallArtFile;
};

// Reads the description at `path`; false with the key and the reason in `problem` when a key is
// missing or wrong, such as a name that goes into a path (the language's own, FolderName,
// ShortcutName, StartDocument, CompanyName, ProductName, ModelName) but could leave its folder.
bool ReadMediumDescription(const std::wstring& path, MediumDescription& description, std::wstring& problem);
