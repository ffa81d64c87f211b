#include "checker/CheckInstalledDepth.h"

#include <windows.h>

#include "checker/CheckedFile.h"
#include "common/PathHelpers.h"
#include "installer/engine/InstallerFolders.h"
#include "installer/engine/InstallerLocations.h"
#include "installer/engine/InstallerPathRules.h"

namespace {

// The installer's path limit: its path helpers (common/PathHelpers.h) refuse a path of MAX_PATH
// characters or more, so a path it makes has at most MAX_PATH - 1 characters of text. The shell's
// limit for a shortcut's target is the same.
const size_t kLongestPath = MAX_PATH - 1;

// A Documents folder that OneDrive keeps for a company account is
// C:\Users\<first.last>\OneDrive - <Company Name>\Documents; with a long name and a long company
// name it has 110 characters (9 + 24 + 12 + 55 + 10):
// C:\Users\christopher.vandenberghe\OneDrive - Windrose Marine and Weather Instruments Luxembourg GmbH\Documents
const size_t kRedirectedDocuments = 110;

const wchar_t kShorten[] = L"shorten InstallDirectory or the manual's folder and file names";

// `name` below `folder` as the installer joins them, with its dots resolved; joined as it is where
// the result would be too long for the path helpers.
std::wstring JoinedBelow(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    const std::wstring joined = CombinePath(folder, name);
    return joined.empty() ? folder + L"\\" + name : joined;
}

std::wstring TooLong(size_t length)
{
    return L"has " + std::to_wstring(length) + L" characters, more than the installer's limit of " +
           std::to_wstring(kLongestPath) + L", so installing here stops before it copies anything";
}

// Each shortcut file, in its special folder on this PC.
void CheckShortcutFiles(const InstallerSettingsFile& file, CCheckReport& report)
{
    const InstallerSettings& settings = file.Settings;
    if (settings.ShortcutFile.empty())
        return;
    const struct {
        const wchar_t* Key;
        InstallerFolder Folder;
        const std::wstring& Name;
    } shortcuts[] = {
        {L"DesktopShortcutName", InstallerFolder::Desktop, settings.DesktopShortcutName},
        {L"StartMenuShortcutName", InstallerFolder::StartMenuPrograms, settings.StartMenuShortcutName},
    };
    for (const auto& shortcut : shortcuts) {
        if (shortcut.Name.empty() || !ShortcutNameProblem(shortcut.Name).empty())
            continue;
        const std::wstring path =
            SystemLocations().SpecialFolder(FolderCsidl(shortcut.Folder, settings.Administrator)) + L"\\" +
            shortcut.Name;
        if (path.size() > kLongestPath)
            report.Add(file.Name, file.KeyLines.at(shortcut.Key), Severity::Error,
                       std::wstring(shortcut.Key) + L" " + Quoted(shortcut.Name) + L" makes the shortcut " +
                           Quoted(path) + L", which " + TooLong(path.size()));
    }
}

}  // namespace

InstalledDepth CheckInstalledDepth(const InstallerSettingsFile& file, const std::wstring& destination,
                                   const std::wstring& below, CCheckReport& report)
{
    const InstallerSettings& settings = file.Settings;
    CheckShortcutFiles(file, report);
    std::wstring deepest = JoinedBelow(below, file.DeepestEntry);
    if (!settings.ShortcutFile.empty()) {
        const std::wstring target = JoinedBelow(below, settings.ShortcutFile);
        if (target.size() > deepest.size())
            deepest = target;
    }
    const size_t line = file.KeyLines.at(L"InstallDirectory");
    const std::wstring what = L"the deepest path of the installation, " + Quoted(deepest) + L", ";
    if (destination.empty()) {
        if (deepest.size() > kLongestPath)
            report.Add(file.Name, line, Severity::Error,
                       what + TooLong(deepest.size()) + L"; " + kShorten);
        return InstalledDepth();
    }

    InstalledDepth depth;
    depth.Base = settings.Administrator ? L"Program Files folder" : L"Documents folder";
    depth.Deepest = deepest.size();
    depth.LongestDestination = depth.Deepest + 1 < kLongestPath ? kLongestPath - 1 - depth.Deepest : 0;
    const std::wstring where =
        what + L"lies " + std::to_wstring(depth.Deepest) + L" characters below the " + depth.Base;
    // Program Files is no folder that OneDrive moves: it is C:\Program Files nearly everywhere, as on
    // this PC, so only the Documents folder is held against the length OneDrive gives it.
    if (destination.size() > depth.LongestDestination)
        report.Add(file.Name, line, Severity::Error,
                   where + L", which is " + Quoted(destination) + L" on this PC, where it " +
                       TooLong(destination.size() + 1 + depth.Deepest) + L"; " + kShorten);
    else if (!settings.Administrator && depth.LongestDestination < kRedirectedDocuments)
        report.Add(file.Name, line, Severity::Warning,
                   where + L", so the manual installs only where that folder has at most " +
                       std::to_wstring(depth.LongestDestination) +
                       L" characters; a Documents folder that OneDrive keeps for a company account "
                       L"(C:\\Users\\<first.last>\\OneDrive - <Company Name>\\Documents) often has up to " +
                       std::to_wstring(kRedirectedDocuments) + L": " + kShorten);
    return depth;
}
