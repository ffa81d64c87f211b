#include "checker/CheckInstalledDepth.h"

#include <windows.h>

#include <algorithm>

#include "checker/CheckedFile.h"
#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/InstallerFolders.h"
#include "installer/engine/InstallerLocations.h"
#include "installer/engine/InstallerPathRules.h"

namespace {

// A Documents folder that OneDrive keeps for a company account is
// C:\Users\<first.last>\OneDrive - <Company Name>\Documents; with a long name and a long company
// name it has 110 characters (9 + 24 + 12 + 55 + 10):
// C:\Users\christopher.vandenberghe\OneDrive - Windrose Marine and Weather Instruments Luxembourg GmbH\Documents
const size_t kRedirectedDocuments = 110;

const wchar_t kShorten[] = L"shorten InstallDirectory or the manual's folder and file names";
const wchar_t kShortenTarget[] = L"shorten InstallDirectory or ShortcutFile, or put the start page higher up";

// `name` below `folder` as the installer joins them, with its dots resolved; joined as it is where
// the result would be too long for the path helpers.
std::wstring JoinedBelow(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    const std::wstring joined = CombinePath(folder, name);
    return joined.empty() ? folder + L"\\" + name : joined;
}

// The installer stops before it copies anything where a path does not fit its limit.
std::wstring TooLong(size_t length, size_t limit, const wchar_t* what)
{
    return L"has " + std::to_wstring(length) + L" characters, more than the " + std::to_wstring(limit) + L" " + what +
           L", so installing here stops before it copies anything";
}

const wchar_t kShortcutHolds[] = L"that a shortcut holds";
const wchar_t kPathsTake[] = L"that file paths take";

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
        if (path.size() > kLongestShortcutPath)
            report.Add(file.Name, file.LineOf(shortcut.Key), Severity::Error,
                       std::wstring(shortcut.Key) + L" " + Quoted(shortcut.Name) + L" makes the shortcut " +
                           Quoted(path) + L", which " + TooLong(path.size(), kLongestShortcutPath, kShortcutHolds));
    }
}

// Whether the shortcuts' target or a path of the manual leaves the less room.
bool ShortcutLimits(size_t deepestPath, size_t target, bool shortcuts)
{
    return shortcuts && (kLongestShortcutPath - std::min(target, kLongestShortcutPath) <
                         kLongestPath - std::min(deepestPath, kLongestPath));
}

}  // namespace

InstalledDepth CheckInstalledDepth(const InstallerSettingsFile& file, const std::wstring& destination,
                                   const std::wstring& below, CCheckReport& report)
{
    const InstallerSettings& settings = file.Settings;
    CheckShortcutFiles(file, report);
    // Paths of the manual may be as long as the long form takes; the shortcuts' target only as long
    // as a shortcut holds.
    const bool shortcuts = !settings.ShortcutFile.empty() &&
                           (!settings.DesktopShortcutName.empty() || !settings.StartMenuShortcutName.empty());
    const std::wstring deepestPath = JoinedBelow(below, file.DeepestEntry);
    const std::wstring target = shortcuts ? JoinedBelow(below, settings.ShortcutFile) : std::wstring();
    const bool byShortcut = ShortcutLimits(deepestPath.size(), target.size(), shortcuts);
    const std::wstring& limiting = byShortcut ? target : deepestPath;
    const size_t limit = byShortcut ? kLongestShortcutPath : kLongestPath;
    const wchar_t* const limitName = byShortcut ? kShortcutHolds : kPathsTake;
    const wchar_t* const shorten = byShortcut ? kShortenTarget : kShorten;
    const size_t line = file.LineOf(L"InstallDirectory");
    const std::wstring what = byShortcut ? L"the shortcuts' target, " + Quoted(limiting) + L", "
                                         : L"the deepest path of the installation, " + Quoted(limiting) + L", ";
    if (destination.empty()) {
        if (limiting.size() > limit)
            report.Add(file.Name, line, Severity::Error,
                       what + TooLong(limiting.size(), limit, limitName) + L"; " + shorten);
        return InstalledDepth();
    }

    InstalledDepth depth;
    depth.Base = settings.Administrator ? L"Program Files folder" : L"Documents folder";
    depth.Deepest = std::max(deepestPath.size(), target.size());
    depth.LongestDestination = limiting.size() + 1 < limit ? limit - 1 - limiting.size() : 0;
    const std::wstring where =
        what + L"lies " + std::to_wstring(limiting.size()) + L" characters below the " + depth.Base;
    // Program Files is no folder that OneDrive moves: it is C:\Program Files nearly everywhere, as on
    // this PC, so only the Documents folder is held against the length OneDrive gives it.
    if (destination.size() > depth.LongestDestination)
        report.Add(file.Name, line, Severity::Error,
                   where + L", which is " + Quoted(destination) + L" on this PC, where it " +
                       TooLong(destination.size() + 1 + limiting.size(), limit, limitName) + L"; " + shorten);
    else if (!settings.Administrator && depth.LongestDestination < kRedirectedDocuments)
        report.Add(file.Name, line, Severity::Warning,
                   where + L", so the manual installs only where that folder has at most " +
                       std::to_wstring(depth.LongestDestination) +
                       L" characters; a Documents folder that OneDrive keeps for a company account "
                       L"(C:\\Users\\<first.last>\\OneDrive - <Company Name>\\Documents) often has up to " +
                       std::to_wstring(kRedirectedDocuments) + L": " + shorten);
    return depth;
}
