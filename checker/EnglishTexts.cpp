/*
 * Keeps one map from the programs' text constants to plain English and answers from it what a
 * key's English is and whether there is an entry at all. Both lookups go through Table() and match
 * the key exactly, case and punctuation included. The entries name the constants instead of
 * repeating their wording, so a reworded constant stays a key of the table, while its English on
 * the right has to be adapted by hand.
 */
#include "checker/EnglishTexts.h"

#include <map>

#include "installer/engine/InstallerTexts.h"
#include "launcher/engine/LauncherTexts.h"

namespace {

// Built at the first call and not changed afterwards. The map holds one entry for equal keys, so
// constants of the launcher and the installer that have the same text must be given the same
// English here. An English text needs the placeholders of its key in the same order, since it is
// written out as a translation of that key.
const std::map<std::wstring, std::wstring>& Table()
{
    // A text whose wording is plain already is its own English.
    static const std::map<std::wstring, std::wstring> table = {
        {LauncherText::kSelectLanguage, L"Choose the language of the manual"},
        {LauncherText::kInstallButton, LauncherText::kInstallButton},
        {LauncherText::kOpenButton, LauncherText::kOpenButton},
        {LauncherText::kQuitButton, LauncherText::kQuitButton},
        {LauncherText::kErrorCaption, LauncherText::kErrorCaption},
        {LauncherText::kInstallerNotFound, L"The installer was not found."},
        {LauncherText::kInstallerNotLaunched, L"The installer could not be started."},
        {LauncherText::kInformationCaption, LauncherText::kInformationCaption},
        {LauncherText::kInstallCompleted, L"The manual is installed."},
        {LauncherText::kDocumentNotFound, L"The document was not found."},
        {LauncherText::kDocumentNotOpened, L"The document could not be opened."},
        {InstallerText::kErrorCaption, InstallerText::kErrorCaption},
        {InstallerText::kCanNotCopy, L"Cannot copy \"%s\" to \"%s\"."},
        {InstallerText::kCanNotCreate, L"Cannot create \"%s\"."},
        {InstallerText::kCanNotDelete, L"Cannot delete \"%s\"."},
        {InstallerText::kCanNotRead, L"Cannot read \"%s\"."},
        {InstallerText::kCanNotWrite, L"Cannot write \"%s\"."},
        {InstallerText::kNotEnoughSpace, L"There is not enough space on the drive: %.1f MB are needed."},
        {InstallerText::kNewerVersionInstalled, L"A newer version of this manual is already installed."},
        {InstallerText::kNoDestination, L"No folder to install into is set."},
        {InstallerText::kManualNotFound, L"The manual was not found."},
        {InstallerText::kInstallTitle, L"Install the HTML Manual"},
        {InstallerText::kInstalling, L"Installing the manual."},
        {InstallerText::kWaitForAWhile, L"Please wait."},
        {InstallerText::kUninstallTitle, L"Remove the HTML Manual"},
        {InstallerText::kStartUninstalling, L"This manual will be removed from this computer:"},
        {InstallerText::kManualAndSize, L"%s (%.1f MB)"},
        {InstallerText::kUninstallButton, InstallerText::kUninstallButton},
        {InstallerText::kCancelButton, InstallerText::kCancelButton},
        {InstallerText::kUninstalling, L"Removing the manual."},
        {InstallerText::kUninstallCompleted, L"The manual has been removed."},
        {InstallerText::kOkButton, InstallerText::kOkButton},
        {InstallerText::kPathTooLong, L"Cannot create \"%s\": the path is %s characters long, and at most %s fit."},
        {InstallerText::kNameTooLong,
         L"Cannot create \"%s\": the name \"%s\" is %s characters long, and the drive allows at most %s."},
        {InstallerText::kNameNotKept, L"Cannot create \"%s\": the drive cannot keep a name in it as it is written."},
        {InstallerText::kShortcutTargetTooLong,
         L"Cannot create the shortcut \"%s\": its target \"%s\" is %s characters long, and a shortcut holds at most "
         L"%s."},
    };
    return table;
}

}  // namespace

// A key without an entry comes back unchanged, just as one that is its own English does;
// HasEnglishText tells the two apart.
std::wstring EnglishText(const std::wstring& key)
{
    // Table() returns the same map at each call, so this iterator may be compared with the end()
    // of the next call.
    const auto found = Table().find(key);
    return found == Table().end() ? key : found->second;
}

// True also for a key whose English equals it, which comparing EnglishText(key) with key would
// miss.
bool HasEnglishText(const std::wstring& key)
{
    return Table().count(key) != 0;
}
