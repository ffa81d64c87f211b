#include "installer/engine/Installer.h"

#include "common/FileNameOf.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/EnginePaths.h"
#include "installer/engine/InstallerPathRules.h"
#include "installer/engine/InstallerTexts.h"

namespace {

// The longest name that the volume holding the full path `path` keeps (the drive's, or that of a
// volume mounted in a folder on the way); 255, the common limit, where the volume does not tell.
size_t LongestNameOn(const std::wstring& path)
{
    wchar_t volume[MAX_PATH + 1] = {};
    DWORD longest = 0;
    if (path.empty() || !GetVolumePathNameW(path.c_str(), volume, MAX_PATH + 1) ||
        !GetVolumeInformationW(volume, nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) || longest == 0)
        return 255;
    return longest;
}

// The first name in `names` (separated by '\' or '/') that is longer than `longest`; empty text when
// none is.
std::wstring NameLongerThan(const std::wstring& names, size_t longest)
{
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find_first_of(L"\\/", start);
        if (end == std::wstring::npos)
            end = names.size();
        if (end - start > longest)
            return names.substr(start, end - start);
        start = end + 1;
    }
    return std::wstring();
}

// Why a path that the installer will make is refused, as a box's text and its values; no text when
// it is not.
struct PathRefusal {
    std::wstring Text;
    std::vector<FormatArgument> Arguments;
};

// `path` as the installer joined it (empty when it could not be joined) and `shown`, the same path
// as the user would read it.
PathRefusal RefusalOf(const std::wstring& path, const std::wstring& shown, size_t longestName, size_t longestPath)
{
    const std::wstring text = path.empty() ? shown : path;
    if (text.size() > longestPath)
        return {InstallerText::kPathTooLong,
                {text, std::to_wstring(text.size()), std::to_wstring(longestPath)}};
    const std::wstring name = NameLongerThan(text.substr(text.compare(0, 2, L"\\\\") == 0 ? 2 : 0), longestName);
    if (!name.empty())
        return {InstallerText::kNameTooLong,
                {text, name, std::to_wstring(name.size()), std::to_wstring(longestName)}};
    if (path.empty())
        return {InstallerText::kNameNotKept, {shown}};
    return {};
}

}  // namespace

InstallResult CInstaller::CheckPathsFit(const std::wstring& manualFolder, const FileList& list)
{
    const std::wstring folder =
        manualFolder.empty() ? m_destinationDirectory + L"\\" + m_settings.InstallDirectory : manualFolder;
    const size_t longestName = LongestNameOn(manualFolder.empty() ? CanonicalPath(m_destinationDirectory) : manualFolder);
    PathRefusal refusal = RefusalOf(manualFolder, folder, longestName, kLongestPath);
    for (auto entry = list.begin(); entry != list.end() && refusal.Text.empty(); ++entry) {
        // The folder's names are checked once; each entry adds its own name, and every folder on the
        // way is an entry of the list.
        const std::wstring path = JoinBelow(manualFolder, entry->RelativePath);
        const std::wstring shown = folder + L"\\" + entry->RelativePath;
        if (path.empty() || path.size() > kLongestPath)
            refusal = RefusalOf(path, shown, longestName, kLongestPath);
        else {
            const std::wstring own = FileNameOf(entry->RelativePath);
            if (own.size() > longestName)
                refusal = {InstallerText::kNameTooLong,
                           {path, own, std::to_wstring(own.size()), std::to_wstring(longestName)}};
        }
    }
    const std::wstring target = ShortcutTarget();
    for (const ShortcutPlace& shortcut : ShortcutPlaces()) {
        if (!refusal.Text.empty())
            break;
        const std::wstring link = JoinBelow(shortcut.Folder, shortcut.Name);
        refusal = RefusalOf(link, shortcut.Folder + L"\\" + shortcut.Name, longestName, kLongestShortcutPath);
        // A shortcut to a longer target would open nothing: said now rather than made broken.
        if (refusal.Text.empty() && (target.empty() || target.size() > kLongestShortcutPath))
            refusal = {InstallerText::kShortcutTargetTooLong,
                       {link, target.empty() ? folder + L"\\" + m_settings.ShortcutFile : target,
                        std::to_wstring(target.size()), std::to_wstring(kLongestShortcutPath)}};
    }
    if (refusal.Text.empty())
        return InstallResult::Completed;
    // A path the file system cannot take would stop the copy halfway, in a box that no retry mends:
    // found before the first file is written.
    ReportError(refusal.Text, refusal.Arguments, MB_OK | MB_ICONERROR);
    Log(L"Nothing is installed.");
    return InstallResult::Failed;
}
