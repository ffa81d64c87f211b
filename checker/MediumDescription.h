#pragma once

#include <string>
#include <vector>

#include "checker/CheckReport.h"

// One language of a medium to assemble.
struct DescribedLanguage {
    std::wstring Name;           // the manual's folder below the manuals folder, and the key prefix
    std::wstring DisplayName;    // drawn into the label pictures
    std::wstring ManualName;
    std::wstring FolderName;     // the installed manual's folder below the user's Documents
    std::wstring ShortcutName;   // the desktop and Start-menu shortcut, ending in .lnk
    std::vector<std::wstring> Codes;  // three-letter codes whose users get the launcher in this language
    std::wstring LauncherMessagesFile;   // full paths of the translated texts; empty: the English template
    std::wstring InstallerMessagesFile;
};

// What leafcheck --assemble makes a medium from: a properties file of
//   CompanyName, ProductName, ModelName, Version, StartDocument (default index.html), Languages,
//   and for each listed name N: Languages_N.DisplayName (default N), Languages_N.ManualName,
//   Languages_N.FolderName, Languages_N.ShortcutName, Languages_N.Codes (optional, blank-separated),
//   Languages_N.LauncherMessagesFile and Languages_N.InstallerMessagesFile (optional messages files
//   of the translated texts), and the optional branding pictures BackgroundFile, InstallArtFile,
//   UninstallArtFile; files relative to the description's folder.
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
    size_t LanguagesLine = 0;      // the lines of those keys; 0 when not given
    size_t StartDocumentLine = 0;
};

// Reads the description at `path` and reports to `report`, under `name` and at the line of the key,
// each key that is missing or wrong, such as a line not saved as UTF-8, a name that goes into a path
// (the language's own, FolderName, ShortcutName, StartDocument, CompanyName, ProductName, ModelName)
// but could leave its folder, a display name that the labels cannot show whole, and a code that no
// locale reads, that two languages share or that another language's users read. True when it has
// no error.
bool ReadMediumDescription(const std::wstring& path, const std::wstring& name, MediumDescription& description,
                           CCheckReport& report);
